#pragma once

#include <cstdint>

#include "app_model_ids.h"

namespace tarvix::shell {

// Registers the application models the shell serves itself with the module service: the
// configuration model (517) and the account model (504, signed in unless "account.signed_in" is
// false; a sign-in takes sign_in_delay_ms).
void RegisterApplicationModels(int64_t sign_in_delay_ms = kSimulatedSignInDelayMs);
void UnregisterApplicationModels();

}  // namespace tarvix::shell
