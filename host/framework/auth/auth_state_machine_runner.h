#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {
class ViewModel;
}

namespace tarvix {

// Runs one action behind the authorisation state machine for a view model:
//   1 "check_auth_state"  decides whether authorisation is needed
//   2 "do_auth_state"     authorises through the account model and waits for its event
//   5 end state           leaving it hands the params to the done callback
//   7 failed, 8 cancelled
// Transitions: 1 -> 2 by default, 1 -> 5 on end_event, 1 -> 8 on event 2, 2 -> 5 on end_event
// with 7 as the failure target. When the owner is also a state-machine delegate, it is told of
// every state entered and left and of an abort.
class HOST_API AuthStateMachineRunner {
 public:
  using DoneCallback = std::function<void(const base::variant::Variant& params)>;

  explicit AuthStateMachineRunner(framework::ViewModel* owner);
  ~AuthStateMachineRunner();
  AuthStateMachineRunner(const AuthStateMachineRunner&) = delete;
  AuthStateMachineRunner& operator=(const AuthStateMachineRunner&) = delete;

  // Aborts a machine that is still running, then starts a new one. done runs (at most once,
  // only while the owner lives) when the machine leaves its end state.
  bool Run(int32_t auth_type, uint32_t end_event, const base::variant::Variant& params, DoneCallback done);
  bool IsRunning() const;
  void Abort();
  // Aborts a running machine and releases it.
  void Release();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvix
