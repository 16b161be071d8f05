#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/host_api.h"
#include "base/statemachine/state.h"
#include "base/variant/variant.h"
#include "framework/model/model_impl.h"

namespace tarvix {

// Parameters both authorisation states read (the machine's start parameters):
//   "auth_type" (int32): the authorisation the action needs (1 user, 2 visitor)
//   "end_state_transition_event" (uint32): the event that leads to the machine's end state
//   "end_state_params": handed to the end state
constexpr base::statemachine::EventId kAuthCancelledEvent = 2;

// Decides whether authorisation is needed: already authorised with the expected type finishes
// with the end event (and the end parameters); otherwise it finishes without an event so the
// machine takes its default next state (the authorising state) with the same parameters.
// Without an account model it finishes with kAuthCancelledEvent.
class HOST_API StateMachineCheckAuthState : public base::statemachine::State {
 public:
  explicit StateMachineCheckAuthState(base::statemachine::StateId id = 1, std::string name = "check_auth_state");
  ~StateMachineCheckAuthState() override;

 protected:
  std::optional<base::statemachine::StateResult> OnStart(const base::variant::Variant& params) override;
};

// Authorises through the account model and waits for its auth-state event. Authorised with the
// expected type: finishes with the end event. Sign-in refused or failed: finishes failed with
// the end event (the machine's failure target). Offline because of the network: tries again
// after kReconnectDelayMs.
class HOST_API StateMachineAuthState : public base::statemachine::State,
                                       public std::enable_shared_from_this<StateMachineAuthState> {
 public:
  static constexpr int64_t kReconnectDelayMs = 3000;

  explicit StateMachineAuthState(base::statemachine::StateId id = 2, std::string name = "do_auth_state");
  ~StateMachineAuthState() override;

 protected:
  std::optional<base::statemachine::StateResult> OnStart(const base::variant::Variant& params) override;
  void OnAbort() override;

 private:
  // False when the attempt could not be started.
  bool Authorize();
  void OnEventAuthorizeStateUpdate(const base::variant::Variant& data);
  void StopWaiting();
  base::statemachine::StateResult EndResult(bool failed) const;

  int32_t expected_type_ = 0;
  base::statemachine::EventId end_event_ = 0;
  base::variant::Variant end_params_;
  bool waiting_ = false;
  std::weak_ptr<framework::ModelImpl> account_;
  uint64_t attempt_ = 0;
};

// Reads the account model: the auth state (call 10) and the auth type (call 3). False without the model.
HOST_API bool QueryAuthState(int32_t* auth_state, int32_t* auth_type);

}  // namespace tarvix
