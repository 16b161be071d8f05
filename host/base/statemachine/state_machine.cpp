/*
 * Drives State objects through a configured graph. Start enters the initial state through Run,
 * which loops over states that finish synchronously. A state that finishes later calls Finish,
 * which reaches OnStateFinished. That leaves the state and either resumes Run or posts the next
 * step with Continue. Leave picks the target through PickNext and ends the run when there is none.
 * A generation counter, bumped on start, abort and end, lets each step notice that a callback
 * aborted or restarted the machine, and stop.
 */
#include "base/statemachine/state_machine.h"

#include "base/log/log.h"
#include "base/threading/looper_thread.h"

namespace base::statemachine {

StateMachine::Delegate::~Delegate() = default;

// The Passkey makes the constructor unusable outside the class, so every machine lives in a
// shared_ptr and shared_from_this works in Run.
std::shared_ptr<StateMachine> StateMachine::Create(std::string name, Delegate* delegate, bool async_transitions) {
  return std::make_shared<StateMachine>(Passkey(), std::move(name), delegate, async_transitions);
}

StateMachine::StateMachine(Passkey, std::string name, Delegate* delegate, bool async_transitions)
    : name_(std::move(name)), delegate_(delegate), async_transitions_(async_transitions) {}

// Deliberately silent: a destroyed machine calls neither its delegate nor its states.
// An active state's Finish turns into a no-op because its weak reference expires.
StateMachine::~StateMachine() = default;

bool StateMachine::CanEdit(const char* what) const {
  // The graph is frozen while running, because Run and PickNext read it between steps.
  if (running_) {
    TLOG(1) << "[" << name_ << "] " << what << " refused while running";
    return false;
  }
  return true;
}

bool StateMachine::AddState(std::shared_ptr<State> state) {
  if (!CanEdit("AddState")) return false;
  if (!state) {
    TLOG(1) << "[" << name_ << "] AddState: null state";
    return false;
  }
  // On a duplicate id, emplace keeps the first state and the new one is refused.
  if (!states_.emplace(state->id(), state).second) {
    TLOG(1) << "[" << name_ << "] AddState: duplicate state id " << state->id();
    return false;
  }
  return true;
}

bool StateMachine::SetInitialState(StateId state_id) {
  if (!CanEdit("SetInitialState")) return false;
  initial_ = state_id;
  return true;
}

bool StateMachine::AddDefaultNextState(StateId from, StateId to) {
  if (!CanEdit("AddDefaultNextState")) return false;
  // A later call for the same source replaces the earlier target.
  default_next_[from] = to;
  return true;
}

bool StateMachine::AddTransition(StateId from, EventId event, StateId to) {
  if (!CanEdit("AddTransition")) return false;
  // Replaces any transition already set for the same state and event, including its failure
  // target.
  transitions_[{from, event}] = Transition{to, std::nullopt};
  return true;
}

bool StateMachine::AddTransition(StateId from, EventId event, StateId to, StateId failure_target) {
  if (!CanEdit("AddTransition")) return false;
  transitions_[{from, event}] = Transition{to, failure_target};
  return true;
}

std::optional<StateId> StateMachine::CurrentStateId() const {
  if (!running_ || !current_) return std::nullopt;
  return current_->id();
}

std::shared_ptr<State> StateMachine::GetState(StateId state_id) const {
  auto it = states_.find(state_id);
  return it == states_.end() ? nullptr : it->second;
}

bool StateMachine::Start(const base::variant::Variant& params) {
  if (running_) {
    TLOG(1) << "[" << name_ << "] Start refused: already running";
    return false;
  }
  // The initial id is checked only here: an unset id, or one with no added state, refuses the
  // start.
  std::shared_ptr<State> initial = initial_ ? GetState(*initial_) : nullptr;
  if (!initial) {
    TLOG(1) << "[" << name_ << "] Start refused: no initial state";
    return false;
  }
  running_ = true;
  // Tasks posted by Continue for an earlier run compare this counter and do nothing.
  ++generation_;
  TLOG(6) << "[" << name_ << "] start at state " << initial->id() << " (" << initial->name() << ")";
  Run(std::move(initial), params);
  return true;
}

void StateMachine::Abort() {
  if (!running_) return;
  // Keeps the machine alive in case WillAbort drops its last owner.
  std::shared_ptr<StateMachine> keep_alive = weak_from_this().lock();
  // Everything is cleared before any callback, so a delegate that calls Start from WillAbort sees
  // the machine stopped.
  std::shared_ptr<State> state = std::move(current_);
  running_ = false;
  ++generation_;
  in_on_start_ = false;
  early_result_.reset();
  if (!state) return;
  // Not active when aborted from WillExitState: it has already finished its work.
  const bool active = !state->machine_.expired();
  // Reset so that a later Finish from this state is ignored.
  state->machine_.reset();
  TLOG(6) << "[" << name_ << "] abort at state " << state->id() << " (" << state->name() << ")";
  if (delegate_) delegate_->WillAbort(state->id());
  if (active) state->OnAbort();
}

void StateMachine::Run(std::shared_ptr<State> state, base::variant::Variant params) {
  std::shared_ptr<StateMachine> self = shared_from_this();  // a delegate may drop the last owner
  // Captured once. Every callback below may call Abort or Start, and a changed generation means
  // this loop must stop touching the machine.
  const uint64_t generation = generation_;
  while (state) {
    current_ = state;
    if (delegate_) delegate_->WillEnterState(state->id());
    if (generation != generation_) return;  // aborted or restarted by the delegate

    // Setting machine_ makes IsActive true and gives Finish a way back to this machine.
    state->machine_ = self;
    state->entry_ = ++entry_counter_;
    in_on_start_ = true;
    early_result_.reset();
    std::optional<StateResult> result = state->OnStart(params);
    // If OnStart aborted or restarted the machine, return without touching flags that now belong
    // to that run.
    if (generation != generation_) return;
    in_on_start_ = false;
    // A Finish called inside OnStart was parked in early_result_. A result returned by OnStart
    // wins over it.
    if (!result) result = std::move(early_result_);
    early_result_.reset();
    if (!result) return;  // pending: Finish resumes the run

    std::optional<Next> next = Leave(state, std::move(*result));
    if (!next || generation != generation_) return;
    // With async transitions, each posted task runs a single step: the loop returns here and the
    // task calls Run for the next state.
    if (async_transitions_) {
      Continue(std::move(next));
      return;
    }
    state = std::move(next->state);
    params = std::move(next->params);
  }
}

void StateMachine::OnStateFinished(State* state, uint64_t entry, StateResult result) {
  // Drops results when stopped or when the state is not the current one.
  if (!running_ || current_.get() != state || state->entry_ != entry) return;
  // Only the first Finish during one OnStart is kept; later ones are dropped.
  if (in_on_start_) {
    // Picked up by Run once OnStart returns; keeps the run iterative.
    if (!early_result_) early_result_ = std::move(result);
    return;
  }
  // Keeps the machine alive across Leave and Run, because the delegate may drop the last owner.
  std::shared_ptr<StateMachine> self = shared_from_this();
  const uint64_t generation = generation_;
  std::optional<Next> next = Leave(current_, std::move(result));
  if (!next || generation != generation_) return;
  if (async_transitions_) {
    Continue(std::move(next));
  } else {
    Run(std::move(next->state), std::move(next->params));
  }
}

void StateMachine::Continue(std::optional<Next> next) {
  std::weak_ptr<StateMachine> weak = weak_from_this();
  const uint64_t generation = generation_;
  // Posts to the calling thread's looper. The task holds only a weak reference, so a destroyed
  // machine is skipped, and a run aborted or restarted meanwhile fails the generation check.
  base::threading::LooperThread::CurrentLooper()->PostTask([weak, generation, next = std::move(next)]() mutable {
    std::shared_ptr<StateMachine> machine = weak.lock();
    if (!machine || machine->generation_ != generation) return;
    machine->Run(std::move(next->state), std::move(next->params));
  });
}

std::optional<StateId> StateMachine::PickNext(StateId from, const StateResult& result) const {
  // A failure first tries the failure target of the exact (state, event) pair, then any failure
  // target of the state, in ascending event order. Example: with (2,5)->3 without a failure target
  // and (2,7)->4 with failure target 9, a failed result on event 5 goes to 9.
  if (result.failed) {
    auto it = transitions_.find({from, result.event});
    if (it != transitions_.end() && it->second.failure_target) return it->second.failure_target;
    // A failure reported with another event still goes to the state's failure target.
    for (const auto& [key, transition] : transitions_) {
      if (key.first == from && transition.failure_target) return transition.failure_target;
    }
    TLOG(3) << "[" << name_ << "] state " << from << " failed and has no failure target";
    return std::nullopt;
  }
  // On success, an exact transition wins, then the default next state. kNoEvent skips the lookup
  // and follows only the default. With no target, the run ends.
  if (result.event != kNoEvent) {
    auto it = transitions_.find({from, result.event});
    if (it != transitions_.end()) return it->second.to;
  }
  auto it = default_next_.find(from);
  if (it != default_next_.end()) return it->second;
  if (result.event != kNoEvent) {
    TLOG(6) << "[" << name_ << "] no transition from state " << from << " on event " << result.event;
  }
  return std::nullopt;
}

std::optional<StateMachine::Next> StateMachine::Leave(const std::shared_ptr<State>& state, StateResult result) {
  state->machine_.reset();
  std::optional<StateId> target_id = PickNext(state->id(), result);
  std::shared_ptr<State> target = target_id ? GetState(*target_id) : nullptr;
  // An unknown target id is treated as no target, so the run ends after this log.
  if (target_id && !target) TLOG(1) << "[" << name_ << "] transition to unknown state " << *target_id;

  if (!target) {
    // Stopped before WillExitState, so the delegate sees the machine no longer running on the last
    // exit.
    running_ = false;
    current_ = nullptr;
    ++generation_;
    TLOG(6) << "[" << name_ << "] end at state " << state->id() << " (" << state->name() << ")";
    if (delegate_) delegate_->WillExitState(state->id());
    return std::nullopt;
  }
  TLOG(6) << "[" << name_ << "] state " << state->id() << " (" << state->name() << ") -> " << target->id() << " ("
          << target->name() << ") on event " << result.event << (result.failed ? ", failed" : "");
  const uint64_t generation = generation_;
  if (delegate_) delegate_->WillExitState(state->id());
  // The delegate may have aborted or restarted the machine inside WillExitState; if so, no next
  // state is returned.
  if (generation != generation_) return std::nullopt;
  return Next{std::move(target), std::move(result.data)};
}

std::shared_ptr<StateMachine> CreateStateMachine(const std::string& name, StateMachine::Delegate* delegate,
                                                 bool async_transitions) {
  return StateMachine::Create(name, delegate, async_transitions);
}

}  // namespace base::statemachine
