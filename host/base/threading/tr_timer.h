#pragma once

#include <memory>

#include "base/host_api.h"
#include "base/threading/timer.h"

// The name the common utilities give the host timer.
namespace tarvix_common::utils::timer {

using TRTimer = base::threading::Timer;

HOST_API std::unique_ptr<TRTimer> CreateTimer();

}  // namespace tarvix_common::utils::timer
