#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/host_api.h"
#include "base/statemachine/state.h"
#include "base/variant/variant.h"

namespace base::statemachine {

// Runs states one after another on the UI thread. A state that finishes picks the next
// one by its event; when no transition follows, the machine ends. The delegate hears of
// each entry and exit; after Abort (WillAbort) or destruction it hears nothing more.
class HOST_API StateMachine : public std::enable_shared_from_this<StateMachine> {
 public:
  class HOST_API Delegate {
   public:
    virtual ~Delegate();
    virtual void WillEnterState(StateId state_id) = 0;
    // Also fires for the last state, after which the machine is no longer running.
    virtual void WillExitState(StateId state_id) = 0;
    virtual void WillAbort(StateId state_id) = 0;
  };

  class Passkey {
    friend class StateMachine;
    Passkey() = default;
  };
  // Machines are always owned by a shared_ptr (pending states hold weak references):
  // create them with CreateStateMachine.
  static std::shared_ptr<StateMachine> Create(std::string name, Delegate* delegate, bool async_transitions);
  StateMachine(Passkey, std::string name, Delegate* delegate, bool async_transitions);
  ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const std::string& name() const { return name_; }
  // The delegate is borrowed: it must outlive the machine, or be reset here first.
  void SetDelegate(Delegate* delegate) { delegate_ = delegate; }

  // Set-up. Each returns false (and logs) for a null state, a duplicate id, or while running.
  bool AddState(std::shared_ptr<State> state);
  bool SetInitialState(StateId state_id);
  // Taken when `from` finishes without an event, or with an event that has no transition.
  bool AddDefaultNextState(StateId from, StateId to);
  bool AddTransition(StateId from, EventId event, StateId to);
  // As above; a failed result with this event goes to `failure_target` instead.
  bool AddTransition(StateId from, EventId event, StateId to, StateId failure_target);

  // Enters the initial state with `params`. False when running or not set up.
  bool Start(const base::variant::Variant& params = base::variant::Variant());
  // Stops at the current state: WillAbort fires, then the state's OnAbort; nothing after.
  void Abort();
  bool IsRunning() const { return running_; }
  // The active state's id, when running.
  std::optional<StateId> CurrentStateId() const;
  std::shared_ptr<State> GetState(StateId state_id) const;

 private:
  friend class State;
  struct Transition {
    StateId to;
    std::optional<StateId> failure_target;
  };
  struct Next {
    std::shared_ptr<State> state;
    base::variant::Variant params;
  };

  void OnStateFinished(State* state, uint64_t entry, StateResult result);
  // Enters `state` and follows states that finish synchronously.
  void Run(std::shared_ptr<State> state, base::variant::Variant params);
  // Exits the current state; returns the state to enter next, if the run goes on.
  std::optional<Next> Leave(const std::shared_ptr<State>& state, StateResult result);
  std::optional<StateId> PickNext(StateId from, const StateResult& result) const;
  void Continue(std::optional<Next> next);
  bool CanEdit(const char* what) const;

  const std::string name_;
  Delegate* delegate_;
  const bool async_transitions_;
  std::map<StateId, std::shared_ptr<State>> states_;
  std::optional<StateId> initial_;
  std::map<StateId, StateId> default_next_;
  std::map<std::pair<StateId, EventId>, Transition> transitions_;

  bool running_ = false;
  // Bumped by Start, Abort and the end: work of an older run checks it and stops.
  uint64_t generation_ = 0;
  uint64_t entry_counter_ = 0;
  std::shared_ptr<State> current_;
  // A result given through Finish while the state's OnStart is still on the stack.
  bool in_on_start_ = false;
  std::optional<StateResult> early_result_;
};

// `async_transitions`: enter each next state from a task posted to the current looper
// instead of at once, so long chains of synchronous states unwind between steps.
HOST_API std::shared_ptr<StateMachine> CreateStateMachine(const std::string& name, StateMachine::Delegate* delegate,
                                                          bool async_transitions);

}  // namespace base::statemachine
