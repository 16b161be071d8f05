/*
 * Implements the two authorisation states and the account-model query they share. The check state
 * reads the current auth state and type and chooses the end event with the end params when it is
 * already authorised as expected, kNoEvent to move on, or kAuthCancelledEvent without an account
 * model. The authorising state stores the end event and params from its start parameters. It
 * finishes at once when it can; otherwise it subscribes to the model's auth-state event, asks the
 * model to authorise, and finishes later from that event or from a delayed reconnect. waiting_,
 * account_ and attempt_ tie the subscription, reconnect timers and StopWaiting together.
 */
#include "framework/auth/auth_states.h"

#include "base/log/log.h"
#include "base/threading/looper_thread.h"
#include "sdk/common/account_model_ids.h"
#include "framework/module/module_service.h"

namespace tarvix {

using base::statemachine::MakeStateResult;
using base::statemachine::StateResult;
using base::variant::Variant;
namespace auth = framework::auth;

// Either out pointer may be null. Missing keys in the call results fall back to
// kAuthStateUnauthorized and type 0.
bool QueryAuthState(int32_t* auth_state, int32_t* auth_type) {
  std::shared_ptr<framework::ModelImpl> account = framework::module::GetAppModuleModel(auth::kAccountModelId);
  if (!account) return false;
  Variant state;
  account->Call(auth::kAccountCallGetAuthState, Variant(), &state);
  Variant info;
  account->Call(auth::kAccountCallGetAccountInfo, Variant(), &info);
  if (auth_state) *auth_state = state.Get("auth_state").GetInt32(auth::kAuthStateUnauthorized);
  if (auth_type) *auth_type = info.Get("auth_type").GetInt32(0);
  return true;
}

StateMachineCheckAuthState::StateMachineCheckAuthState(base::statemachine::StateId id, std::string name)
    : State(id, std::move(name)) {}

StateMachineCheckAuthState::~StateMachineCheckAuthState() = default;

std::optional<StateResult> StateMachineCheckAuthState::OnStart(const Variant& params) {
  const int32_t expected = params.Get("auth_type").GetInt32();
  const auto end_event = params.Get("end_state_transition_event").GetUint32();
  int32_t state = 0;
  int32_t type = 0;
  if (!QueryAuthState(&state, &type)) {
    TLOG(4) << "account model is missing, auth cancelled";
    return MakeStateResult(kAuthCancelledEvent, params);
  }
  TLOG(6) << "check auth state: " << state << ", auth_type: " << type << ", expect: " << expected;
  // Authorised with another type counts as not authorised and goes on to the authorising state.
  if (state == auth::kAuthStateAuthorized && type == expected) {
    // Only end_state_params travel on, and that is what the end state and the done callback
    // receive.
    return MakeStateResult(end_event, params.Get("end_state_params"));
  }
  // The full params go on so the authorising state reads the same keys.
  return MakeStateResult(base::statemachine::kNoEvent, params);
}

StateMachineAuthState::StateMachineAuthState(base::statemachine::StateId id, std::string name)
    : State(id, std::move(name)) {}

StateMachineAuthState::~StateMachineAuthState() { StopWaiting(); }

StateResult StateMachineAuthState::EndResult(bool failed) const {
  // A failed result carries null params and is marked failed, so the machine takes the failure
  // target.
  return MakeStateResult(end_event_, failed ? Variant() : end_params_, failed);
}

std::optional<StateResult> StateMachineAuthState::OnStart(const Variant& params) {
  TLOG(6) << "auth state do work";
  expected_type_ = params.Get("auth_type").GetInt32();
  end_event_ = params.Get("end_state_transition_event").GetUint32();
  end_params_ = params.Get("end_state_params");
  TLOG(6) << "auth type param: " << expected_type_ << ", end state id: " << end_event_
          << ", end state param: " << end_params_.ToSafeString();
  int32_t state = 0;
  int32_t type = 0;
  if (!QueryAuthState(&state, &type)) {
    TLOG(4) << "account model is missing";
    return EndResult(true);
  }
  TLOG(6) << "auth state: " << state << ",auth_type:" << type;
  // Already authorised as expected: the state finishes synchronously without subscribing.
  if (state == auth::kAuthStateAuthorized && type == expected_type_) return EndResult(false);
  if (state == auth::kAuthStateAuthorized) TLOG(6) << "expect type: " << expected_type_ << "actual type: " << type;
  if (!Authorize()) return EndResult(true);
  TLOG(6) << "do nothing but waiting for auth result";
  // nullopt leaves the state active; Finish from the event handler or a reconnect task ends it.
  return std::nullopt;
}

bool StateMachineAuthState::Authorize() {
  // Only the user and visitor types can be requested; any other value fails the state.
  if (expected_type_ == auth::kAuthTypeUser) {
    TLOG(6) << "authorize as user";
  } else if (expected_type_ == auth::kAuthTypeVisitor) {
    TLOG(6) << "authorize as visitor";
  } else {
    TLOG(1) << "somethins is wrong if comes here";
    return false;
  }
  std::shared_ptr<framework::ModelImpl> account = framework::module::GetAppModuleModel(auth::kAccountModelId);
  if (!account) {
    TLOG(4) << "account model is missing";
    return false;
  }
  // Subscribes once per wait, so a retry after a type mismatch or a reconnect reuses it. The
  // handler holds a weak pointer, so events after destruction do nothing.
  if (!waiting_) {
    std::weak_ptr<StateMachineAuthState> weak = weak_from_this();
    account->Subscribe(auth::kAccountEventAuthStateChanged, this, [weak](const Variant& data) {
      if (std::shared_ptr<StateMachineAuthState> self = weak.lock()) self->OnEventAuthorizeStateUpdate(data);
    });
    waiting_ = true;
    account_ = account;
  }
  Variant input = Variant::MakeMap();
  input.Set("auth_type", Variant(expected_type_));
  // A refused call also drops the subscription, since no event will follow.
  if (!account->Call(auth::kAccountCallAuthorize, input, nullptr)) {
    TLOG(3) << "account model refused to authorize as " << expected_type_;
    StopWaiting();
    return false;
  }
  return true;
}

void StateMachineAuthState::OnEventAuthorizeStateUpdate(const Variant& data) {
  // Drops events arriving after StopWaiting or once the state is no longer active.
  if (!waiting_ || !IsActive()) return;
  const int32_t state = data.Get("auth_state").GetInt32(auth::kAuthStateUnauthorized);
  const int32_t type = data.Get("auth_type").GetInt32();
  TLOG(6) << "auth_state_machine state: " << state << ", auth_type: " << type;
  // Still in progress: keep waiting for the next event.
  if (state == auth::kAuthStateAuthorizing) return;
  if (state == auth::kAuthStateAuthorized) {
    // Signed in with the wrong type: ask again and keep the subscription.
    if (type != expected_type_) {
      TLOG(6) << "expect type: " << expected_type_ << "actual type: " << type;
      if (!Authorize()) {
        StopWaiting();
        Finish(EndResult(true));
      }
      return;
    }
    StopWaiting();
    Finish(EndResult(false));
    return;
  }
  const int32_t reason = data.Get("offline_reason").GetInt32(auth::kOfflineReasonNone);
  if (state == auth::kAuthStateOffline && reason == auth::kOfflineReasonNetwork) {
    TLOG(6) << "should reconnect, result is: " << state;
    TLOG(6) << "start reconnect timer only offline cause by network";
    // Each reconnect gets a number. With attempt_ at 4, this task captures 5; a second offline
    // event makes it 6, so the first task finds 6 != 5 and returns. Only the newest timer acts.
    const uint64_t attempt = ++attempt_;
    std::weak_ptr<StateMachineAuthState> weak = weak_from_this();
    base::threading::LooperThread::MainLooper()->PostDelayedTask(
        [weak, attempt]() {
          std::shared_ptr<StateMachineAuthState> self = weak.lock();
          if (!self || !self->waiting_ || !self->IsActive() || self->attempt_ != attempt) return;
          if (!self->Authorize()) {
            self->StopWaiting();
            self->Finish(self->EndResult(true));
          }
        },
        kReconnectDelayMs);
    return;
  }
  // Any other outcome, including offline for a reason other than the network, ends the state as
  // failed.
  TLOG(3) << "authorization failed, state: " << state << ", offline_reason: " << reason;
  StopWaiting();
  Finish(EndResult(true));
}

void StateMachineAuthState::OnAbort() { StopWaiting(); }

void StateMachineAuthState::StopWaiting() {
  // Bumped even when not waiting, so any reconnect task already posted sees a different number and
  // returns.
  ++attempt_;  // a pending reconnect does nothing
  if (!waiting_) return;
  waiting_ = false;
  // Unsubscribes only while the model still exists.
  if (std::shared_ptr<framework::ModelImpl> account = account_.lock()) {
    account->Unsubscribe(auth::kAccountEventAuthStateChanged, this);
  }
  account_.reset();
}

}  // namespace tarvix
