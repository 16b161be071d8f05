#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace base::statemachine {

class StateMachine;

using StateId = int32_t;
using EventId = uint32_t;
// The event of a state that finishes without one: the machine takes the default next state.
constexpr EventId kNoEvent = 0;

// How a state finished: the event picks the transition, `data` becomes the next state's
// parameters, and `failed` sends the machine to the transition's failure target.
struct StateResult {
  EventId event = kNoEvent;
  base::variant::Variant data;
  bool failed = false;
};

HOST_API StateResult MakeStateResult(EventId event, base::variant::Variant data = base::variant::Variant(),
                                     bool failed = false);

// One step of a state machine. A state finishes either by returning a result from
// OnStart, or later (after a callback, a timer...) by calling Finish. Once its machine
// left it, was aborted or destroyed, Finish does nothing.
class HOST_API State {
 public:
  State(StateId id, std::string name);
  virtual ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  StateId id() const { return id_; }
  const std::string& name() const { return name_; }
  // True between entry and finish (or abort).
  bool IsActive() const;

 protected:
  // Entered with the previous state's result data (the start parameters for the first state).
  // Return a result to leave at once, or std::nullopt to finish later with Finish.
  virtual std::optional<StateResult> OnStart(const base::variant::Variant& params) = 0;
  // The machine was aborted while this state was active: stop pending work.
  virtual void OnAbort();
  // Finishes an active state; ignored otherwise. May be called from inside OnStart.
  void Finish(StateResult result);

 private:
  friend class StateMachine;

  const StateId id_;
  const std::string name_;
  // Set while active: the machine that entered this state and which entry it was.
  std::weak_ptr<StateMachine> machine_;
  uint64_t entry_ = 0;
};

}  // namespace base::statemachine
