#pragma once

// The application models the shell itself serves (the account model's numbers live in
// sdk/common/account_model_ids.h, shared with the authorisation machine).
namespace tarvix::shell {

// Configuration values by key, over the host's configuration service.
inline constexpr int kConfigureModelId = 517;
// Call 3: input {"key": string, "def_value": any}; output the stored value, or def_value when the
// key is unset. Answers false for a malformed input.
inline constexpr int kConfigureCallRead = 3;
// Call 4: input {"key": string, "value": any}, or a map of key -> value pairs ({"schedule.meeting.type": 0});
// output true when every value was stored. Answers false for a malformed input or a refused value.
inline constexpr int kConfigureCallWrite = 4;

// How long the simulated sign-in takes before the account model reports the outcome.
inline constexpr int kSimulatedSignInDelayMs = 600;

}  // namespace tarvix::shell
