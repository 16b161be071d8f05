/*
 * Forwards the common utilities' timer factory to the host one.
 */
#include "base/threading/tr_timer.h"

namespace tarvix_common::utils::timer {

std::unique_ptr<TRTimer> CreateTimer() { return base::threading::CreateTimer(); }

}  // namespace tarvix_common::utils::timer
