/*
 * Builds a fresh authorisation state machine on each Run and drives it through Impl, which is the
 * machine's delegate. Impl forwards every enter, exit and abort to the owner when the owner is
 * also a delegate. On leaving the end state, Impl takes the done callback out and calls it with
 * the data the end MarkerState was entered with. Run adds the states and transitions, swaps the
 * new machine in, then starts it with a map of auth_type, the end event and the end params. Abort,
 * Release and the destructor clear done and the delegate links, so a machine that is going away
 * reaches neither the callback nor the owner.
 */
#include "framework/auth/auth_state_machine_runner.h"

#include "base/log/log.h"
#include "base/statemachine/state_machine.h"
#include "framework/auth/auth_states.h"
#include "framework/viewmodel/view_model.h"

namespace tarvix {

using base::statemachine::StateId;
using base::statemachine::StateMachine;
using base::statemachine::StateResult;
using base::variant::Variant;

namespace {

// Ids 1 and 2 equal the default ids the check and authorising states declare; 5, 7 and 8 are the
// marker states Run adds.
constexpr StateId kCheckAuthState = 1;
constexpr StateId kDoAuthState = 2;
constexpr StateId kEndState = 5;
constexpr StateId kFailedState = 7;
constexpr StateId kCancelledState = 8;

// A state that only marks where the machine ended; it keeps the data it was entered with.
class MarkerState : public base::statemachine::State {
 public:
  MarkerState(StateId id, std::string name) : State(id, std::move(name)) {}
  const Variant& data() const { return data_; }

 protected:
  // Keeps params so WillExitState can pass the end state's input to done, then finishes at once
  // with kNoEvent.
  std::optional<StateResult> OnStart(const Variant& params) override {
    data_ = params;
    return base::statemachine::MakeStateResult(base::statemachine::kNoEvent, params);
  }

 private:
  Variant data_;
};

}  // namespace

struct AuthStateMachineRunner::Impl : public StateMachine::Delegate {
  explicit Impl(framework::ViewModel* owner_in) : owner(owner_in) {}

  void WillEnterState(StateId state_id) override {
    // Keeps the machine alive while the owner runs, since the owner may call Run or Release and
    // replace impl's machine inside this callback.
    std::shared_ptr<StateMachine> keep = machine;
    if (owner_delegate) owner_delegate->WillEnterState(state_id);
  }

  void WillExitState(StateId state_id) override {
    std::shared_ptr<StateMachine> keep = machine;
    // Copied for the same reason: a Run or Release inside the owner's callback resets end_state.
    std::shared_ptr<MarkerState> end = end_state;
    if (owner_delegate) owner_delegate->WillExitState(state_id);
    if (state_id == kEndState && end) {
      // done is moved out and cleared before the call, so it runs at most once, and a done
      // installed by a Run inside the callback is not wiped afterwards.
      DoneCallback callback = std::move(done);
      done = nullptr;
      if (callback) callback(end->data());
    } else if (state_id == kFailedState || state_id == kCancelledState) {
      // Failed and cancelled exits drop done without calling it.
      TLOG(6) << "auth state machine ended at state " << state_id;
      done = nullptr;
    }
  }

  void WillAbort(StateId state_id) override {
    if (owner_delegate) owner_delegate->WillAbort(state_id);
  }

  framework::ViewModel* owner;
  // Looked up when a run starts: while the owner is being constructed it is not a delegate yet.
  StateMachine::Delegate* owner_delegate = nullptr;
  std::shared_ptr<StateMachine> machine;
  std::shared_ptr<MarkerState> end_state;
  DoneCallback done;
};

AuthStateMachineRunner::AuthStateMachineRunner(framework::ViewModel* owner) : impl_(std::make_unique<Impl>(owner)) {}

// The owner's derived parts are gone by now: tell no one.
AuthStateMachineRunner::~AuthStateMachineRunner() {
  // Cleared before Release, so the abort Release performs is not forwarded to the owner.
  impl_->owner_delegate = nullptr;
  if (impl_->machine) impl_->machine->SetDelegate(nullptr);
  Release();
}

bool AuthStateMachineRunner::Run(int32_t auth_type, uint32_t end_event, const Variant& params, DoneCallback done) {
  // Abort also clears the old done, so the replaced action never completes.
  if (IsRunning()) {
    TLOG(6) << "same machine is running, abort it";
    Abort();
  }
  // A new machine each run: the end state's transitions depend on end_event.
  std::shared_ptr<StateMachine> machine = base::statemachine::CreateStateMachine("auth_state_machine", impl_.get(), false);
  auto end_state = std::make_shared<MarkerState>(kEndState, "auth_end_state");
  machine->AddState(std::make_shared<StateMachineCheckAuthState>(kCheckAuthState, "check_auth_state"));
  machine->AddState(std::make_shared<StateMachineAuthState>(kDoAuthState, "do_auth_state"));
  machine->AddState(end_state);
  machine->AddState(std::make_shared<MarkerState>(kFailedState, "auth_failed_state"));
  machine->AddState(std::make_shared<MarkerState>(kCancelledState, "auth_cancelled_state"));
  machine->SetInitialState(kCheckAuthState);
  // The check state finishes with kNoEvent when authorisation is needed, which takes this default
  // edge to the authorising state.
  machine->AddDefaultNextState(kCheckAuthState, kDoAuthState);
  machine->AddTransition(kCheckAuthState, end_event, kEndState);
  machine->AddTransition(kCheckAuthState, kAuthCancelledEvent, kCancelledState);
  // The last argument is the failure target a failed result from the authorising state goes to.
  machine->AddTransition(kDoAuthState, end_event, kEndState, kFailedState);

  // Replace the old machine only now: Run may be called from inside the old machine's callbacks.
  std::shared_ptr<StateMachine> previous = std::move(impl_->machine);
  // The old machine's late callbacks must not reach Impl, which now tracks the new machine.
  if (previous) previous->SetDelegate(nullptr);
  impl_->owner_delegate = dynamic_cast<StateMachine::Delegate*>(impl_->owner);
  impl_->machine = machine;
  impl_->end_state = end_state;
  impl_->done = std::move(done);

  // The keys both auth states read from their start parameters.
  Variant start = Variant::MakeMap();
  start.Set("auth_type", Variant(auth_type));
  start.Set("end_state_transition_event", Variant(end_event));
  start.Set("end_state_params", params);
  return machine->Start(start);
}

// False when no machine was ever started or it was released.
bool AuthStateMachineRunner::IsRunning() const { return impl_->machine && impl_->machine->IsRunning(); }

void AuthStateMachineRunner::Abort() {
  std::shared_ptr<StateMachine> machine = impl_->machine;
  if (machine && machine->IsRunning()) machine->Abort();
  // done is cleared even when nothing was running.
  impl_->done = nullptr;
}

// Order matters: Abort while the delegate is still set, then detach and drop machine and end
// state.
void AuthStateMachineRunner::Release() {
  Abort();
  if (impl_->machine) impl_->machine->SetDelegate(nullptr);
  impl_->machine.reset();
  impl_->end_state.reset();
}

}  // namespace tarvix
