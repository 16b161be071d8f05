/*
 * A state counts as active while its weak machine_ reference is set. Finish forwards the result to
 * that machine together with the entry number recorded when the state was entered.
 */
#include "base/statemachine/state.h"

#include "base/log/log.h"
#include "base/statemachine/state_machine.h"

namespace base::statemachine {

StateResult MakeStateResult(EventId event, base::variant::Variant data, bool failed) {
  return StateResult{event, std::move(data), failed};
}

State::State(StateId id, std::string name) : id_(id), name_(std::move(name)) {}

State::~State() = default;

bool State::IsActive() const { return !machine_.expired(); }

void State::OnAbort() {}

void State::Finish(StateResult result) {
  std::shared_ptr<StateMachine> machine = machine_.lock();
  // The reference expires once the machine left this state, was aborted or was destroyed, so the
  // result is dropped with a trace.
  if (!machine) {
    TLOG(6) << "state " << id_ << " (" << name_ << ") finished while inactive, ignored";
    return;
  }
  machine->OnStateFinished(this, entry_, std::move(result));
}

}  // namespace base::statemachine
