#pragma once

#include <cstdint>
#include <utility>

#include "base/variant/variant.h"
#include "framework/auth/auth_state_machine_runner.h"

namespace tarvix {

// A view model base T with the authorisation state machine in front of actions that need a
// signed-in user.
template <typename T>
class AuthorizeViewModelT : public T {
 public:
  template <typename... Args>
  explicit AuthorizeViewModelT(Args&&... args) : T(std::forward<Args>(args)...), auth_runner_(this) {}
  // The runner ends a running machine silently when it is destroyed.
  ~AuthorizeViewModelT() override = default;

  // Runs the machine for an action that needs authorisation of auth_type (1 user, 2 visitor);
  // once authorised, the machine ends with end_event and done receives params.
  bool HandleActionWithAuthStateMachine(int32_t auth_type, uint32_t end_event, const base::variant::Variant& params,
                                        AuthStateMachineRunner::DoneCallback done) {
    return auth_runner_.Run(auth_type, end_event, params, std::move(done));
  }
  bool IsAuthStateMachineRunning() const { return auth_runner_.IsRunning(); }
  // Aborts a running machine (the delegate hears WillAbort) and releases it. Call it from the
  // derived destructor when the delegate must hear of it.
  void ReleaseAuthStateMachine() { auth_runner_.Release(); }

 private:
  AuthStateMachineRunner auth_runner_;
};

}  // namespace tarvix
