/*
 * Tests the state machine from the outside by building it from scripted states and checking what a
 * recording delegate was told, in order. ScriptedState runs a per-state script on entry and either
 * returns a result at once or stays pending until its Finish is called. StateMachineTest::Build
 * wires the same five-state graph for most tests, and each test drives it with Start, Abort,
 * Finish or a delegate hook. Most runs are synchronous, so the whole path is recorded before Start
 * returns. Pending, posted and async steps need the main looper's event loop to be spun with
 * QTest::qWaitFor, QTest::qWait or processEvents.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "base/statemachine/state_machine.h"
#include "base/threading/looper_thread.h"
#include "support/log_capture.h"

namespace {

using base::statemachine::CreateStateMachine;
using base::statemachine::EventId;
using base::statemachine::MakeStateResult;
using base::statemachine::State;
using base::statemachine::StateId;
using base::statemachine::StateMachine;
using base::statemachine::StateResult;
using base::variant::Variant;

// A state whose entry runs a script; without one it finishes at once without an event
// and hands its parameters on.
class ScriptedState : public State {
 public:
  using Script = std::function<std::optional<StateResult>(ScriptedState&, const Variant&)>;
  // The name is "state_" plus the id, so state 2 is "state_2", the text the log lines in
  // PendingStateFinishesLaterFromTheEventLoop expect.
  ScriptedState(StateId id, Script script = nullptr) : State(id, "state_" + std::to_string(id)), script_(script) {}

  using State::Finish;
  // Holds one entry for every time OnStart ran, so an empty vector shows the entry never ran.
  std::vector<Variant> params_seen;
  // Counts OnAbort calls, which tell a state that was stopped while active apart from one that had
  // already finished.
  int aborts = 0;

 protected:
  // Parameters are recorded before the script runs, so every entry is seen, pending ones included.
  // Returning std::nullopt leaves the state pending. A state with no script returns kNoEvent with
  // its own parameters, which the machine then resolves through the default next state or by
  // ending the run.
  std::optional<StateResult> OnStart(const Variant& params) override {
    params_seen.push_back(params);
    if (!script_) return MakeStateResult(base::statemachine::kNoEvent, params);
    return script_(*this, params);
  }
  void OnAbort() override { ++aborts; }

 private:
  Script script_;
};

// Finishes at once with the given event, hands the incoming parameters on unchanged and marks the
// result failed when asked.
ScriptedState::Script FinishWith(EventId event, bool failed = false) {
  return [event, failed](ScriptedState&, const Variant& params) { return MakeStateResult(event, params, failed); };
}
// Returning std::nullopt keeps the state active until someone calls Finish on it.
ScriptedState::Script StayPending() {
  return [](ScriptedState&, const Variant&) { return std::nullopt; };
}

// Turns every delegate callback into a "what:id" string such as "enter:2". An optional hook per
// callback lets a test abort, restart or release the machine from inside the callback.
class RecordingDelegate : public StateMachine::Delegate {
 public:
  void WillEnterState(StateId id) override { Record("enter", id, on_enter); }
  void WillExitState(StateId id) override { Record("exit", id, on_exit); }
  void WillAbort(StateId id) override { Record("abort", id, on_abort); }

  std::vector<std::string> calls;
  std::function<void(StateId)> on_enter, on_exit, on_abort;

 private:
  // The call is recorded before the hook runs, so anything the hook causes shows up after the
  // callback that triggered it.
  void Record(const char* what, StateId id, const std::function<void(StateId)>& hook) {
    calls.push_back(std::string(what) + ":" + std::to_string(id));
    if (hook) hook(id);
  }
};

using Calls = std::vector<std::string>;

// The authorisation machine shape used by the meeting list: check(1) -> auth(2) by default,
// 1 -> end(5) on 1005, 1 -> cancelled(8) on 2, 2 -> end(5) on 1005 with failed(7).
class StateMachineTest : public testing::Test {
 protected:
  // ASSERT_TRUE inside this void helper only returns from Build, so a failed step leaves a
  // half-built machine for the rest of the test. States 5, 7 and 8 have no script and no outgoing
  // transitions, so a run that enters any of them ends right after its exit.
  void Build(ScriptedState::Script check, ScriptedState::Script auth, bool async = false) {
    machine_ = CreateStateMachine("test_sm", &delegate_, async);
    check_ = std::make_shared<ScriptedState>(1, check);
    auth_ = std::make_shared<ScriptedState>(2, auth);
    end_ = std::make_shared<ScriptedState>(5);
    ASSERT_TRUE(machine_->AddState(check_));
    ASSERT_TRUE(machine_->AddState(auth_));
    ASSERT_TRUE(machine_->AddState(std::make_shared<ScriptedState>(7)));
    ASSERT_TRUE(machine_->AddState(end_));
    ASSERT_TRUE(machine_->AddState(std::make_shared<ScriptedState>(8)));
    ASSERT_TRUE(machine_->SetInitialState(1));
    // The default next state is used when state 1 finishes with an event that has no transition,
    // such as 0 or 77.
    ASSERT_TRUE(machine_->AddDefaultNextState(1, 2));
    ASSERT_TRUE(machine_->AddTransition(1, 1005, 5));
    ASSERT_TRUE(machine_->AddTransition(1, 2, 8));
    // The fourth argument is the target used when the result is marked failed. The
    // FailureWithOtherEventStillFails case shows that a failed result goes to 7 even with event 9.
    ASSERT_TRUE(machine_->AddTransition(2, 1005, 5, 7));
  }

  // Members are destroyed in reverse order, so machine_ goes before the delegate it points to.
  RecordingDelegate delegate_;
  std::shared_ptr<StateMachine> machine_;
  std::shared_ptr<ScriptedState> check_, auth_, end_;
};

struct PathCase {
  const char* name;
  EventId check_event;
  EventId auth_event;
  bool auth_failed;
  Calls expected;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class StateMachinePathTest : public StateMachineTest, public testing::WithParamInterface<PathCase> {};

// Because every state here finishes inside its entry, the whole path runs inside Start. Afterwards
// the machine is stopped and has no current state.
TEST_P(StateMachinePathTest, FollowsTransitionsToTheEnd) {
  const PathCase& c = GetParam();
  Build(FinishWith(c.check_event), FinishWith(c.auth_event, c.auth_failed));
  EXPECT_TRUE(machine_->Start(Variant("p")));
  EXPECT_EQ(delegate_.calls, c.expected);
  EXPECT_FALSE(machine_->IsRunning());
  EXPECT_FALSE(machine_->CurrentStateId());
}

// Traced example for NoTransitionEnds: check finishes with 0 and the default takes it to 2. Auth
// finishes with 0, which has no transition from 2, and 2 has no default next state, so the run
// ends after exit:2. In CancelEvent, event 2 from state 1 goes to 8, which ends the run.
INSTANTIATE_TEST_SUITE_P(
    Paths, StateMachinePathTest,
    testing::Values(
        PathCase{"DefaultNextThenEvent", 0, 1005, false, {"enter:1", "exit:1", "enter:2", "exit:2", "enter:5", "exit:5"}},
        PathCase{"EventSkipsAuth", 1005, 0, false, {"enter:1", "exit:1", "enter:5", "exit:5"}},
        PathCase{"CancelEvent", 2, 0, false, {"enter:1", "exit:1", "enter:8", "exit:8"}},
        PathCase{"UnknownEventTakesDefault", 77, 1005, false,
                 {"enter:1", "exit:1", "enter:2", "exit:2", "enter:5", "exit:5"}},
        PathCase{"FailureTarget", 0, 1005, true, {"enter:1", "exit:1", "enter:2", "exit:2", "enter:7", "exit:7"}},
        PathCase{"FailureWithOtherEventStillFails", 0, 9, true,
                 {"enter:1", "exit:1", "enter:2", "exit:2", "enter:7", "exit:7"}},
        PathCase{"NoTransitionEnds", 0, 0, false, {"enter:1", "exit:1", "enter:2", "exit:2"}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Start parameters reach check unchanged, check passes them on, and auth's edited copy, with
// "authorised" added, reaches end through event 1005.
TEST_F(StateMachineTest, ParametersFlowFromStartThroughResults) {
  Build(FinishWith(0), [](ScriptedState&, const Variant& params) {
    Variant data = params;
    data.Set("authorised", true);
    return MakeStateResult(1005, data);
  });
  Variant params = Variant::MakeMap();
  params.Set("auth_type", 1);
  // The 1005u literal is stored as unsigned, and end reads it back with GetUint32.
  params.Set("end_state_transition_event", 1005u);
  ASSERT_TRUE(machine_->Start(params));
  ASSERT_EQ(check_->params_seen.size(), 1u);
  EXPECT_EQ(check_->params_seen[0], params);
  ASSERT_EQ(auth_->params_seen.size(), 1u);
  EXPECT_EQ(auth_->params_seen[0].Get("auth_type").GetInt32(), 1);
  ASSERT_EQ(end_->params_seen.size(), 1u);
  EXPECT_TRUE(end_->params_seen[0].Get("authorised").GetBoolean());
  EXPECT_EQ(end_->params_seen[0].Get("end_state_transition_event").GetUint32(), 1005u);
}

TEST_F(StateMachineTest, PendingStateFinishesLaterFromTheEventLoop) {
  tarvix_test::LogCapture log(6);
  Build(FinishWith(0), StayPending());
  ASSERT_TRUE(machine_->Start());
  EXPECT_TRUE(machine_->IsRunning());
  EXPECT_EQ(machine_->CurrentStateId(), std::optional<StateId>(2));
  EXPECT_TRUE(auth_->IsActive());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2"}));

  bool posted = false;
  // The task runs from the event loop, not inside Start. The second Finish arrives after state 2
  // has been left and must change nothing, so end only ever sees "done".
  base::threading::LooperThread::MainLooper()->PostTask([this, &posted] {
    auth_->Finish(MakeStateResult(1005, Variant("done")));
    auth_->Finish(MakeStateResult(1005, Variant("again")));  // already left: ignored
    posted = true;
  });
  // qWaitFor spins the event loop for up to 5000 ms. The machine is synchronous, so the 2 -> 5
  // transition completes inside the posted task.
  ASSERT_TRUE(QTest::qWaitFor([&] { return posted; }, 5000));
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "exit:2", "enter:5", "exit:5"}));
  EXPECT_EQ(end_->params_seen.at(0), Variant("done"));
  EXPECT_FALSE(machine_->IsRunning());
  EXPECT_FALSE(auth_->IsActive());
  EXPECT_TRUE(log.Contains("[test_sm] start at state 1 (state_1)", 6)) << log.Dump();
  EXPECT_TRUE(log.Contains("[test_sm] state 2 (state_2) -> 5 (state_5) on event 1005", 6)) << log.Dump();
  EXPECT_TRUE(log.Contains("[test_sm] end at state 5 (state_5)", 6)) << log.Dump();
}

// Finish called during OnStart takes effect once OnStart returns. The std::nullopt returned
// afterwards does not keep state 1 pending, and the run goes straight to 5 through 1005.
TEST_F(StateMachineTest, FinishInsideOnStartIsTakenAfterItReturns) {
  Build(
      [](ScriptedState& self, const Variant& params) {
        self.Finish(MakeStateResult(1005, params));
        return std::nullopt;
      },
      StayPending());
  ASSERT_TRUE(machine_->Start(Variant(3)));
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:5", "exit:5"}));
  EXPECT_EQ(end_->params_seen.at(0), Variant(3));
}

// Abort reports abort:2 instead of exit:2 and calls OnAbort exactly once.
TEST_F(StateMachineTest, AbortStopsAPendingStateAndSilencesEverything) {
  Build(FinishWith(0), StayPending());
  ASSERT_TRUE(machine_->Start());
  machine_->Abort();
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "abort:2"}));
  EXPECT_EQ(auth_->aborts, 1);
  EXPECT_FALSE(machine_->IsRunning());
  EXPECT_FALSE(auth_->IsActive());

  // After the abort, a late Finish and a second Abort must add no call. processEvents flushes
  // anything either might have posted.
  auth_->Finish(MakeStateResult(1005));
  machine_->Abort();
  QCoreApplication::processEvents();
  EXPECT_EQ(delegate_.calls.size(), 4u);
  EXPECT_EQ(auth_->aborts, 1);

  // The same machine runs again after an abort.
  delegate_.calls.clear();
  // The aborted machine starts a fresh run from state 1, and auth stays pending again until the
  // Finish below ends the run.
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2"}));
  auth_->Finish(MakeStateResult(1005));
  EXPECT_FALSE(machine_->IsRunning());
}

// Once machine_ is reset, finishing the pending state reaches no delegate and calls no OnAbort,
// yet the state still reports itself inactive.
TEST_F(StateMachineTest, DestroyedMachineNeverCallsBack) {
  Build(FinishWith(0), StayPending());
  ASSERT_TRUE(machine_->Start());
  const size_t calls = delegate_.calls.size();
  machine_.reset();
  auth_->Finish(MakeStateResult(1005));
  EXPECT_EQ(delegate_.calls.size(), calls);
  EXPECT_EQ(auth_->aborts, 0);
  EXPECT_FALSE(auth_->IsActive());
}

// The machine must outlive its own delegate call that drops the last shared_ptr to it. The
// weak_ptr shows it was destroyed once Start returned.
TEST_F(StateMachineTest, DelegateMayReleaseTheMachineWhenTheLastStateExits) {
  Build(FinishWith(1005), StayPending());
  delegate_.on_exit = [this](StateId id) {
    if (id == 5) machine_.reset();
  };
  std::weak_ptr<StateMachine> weak = machine_;
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:5", "exit:5"}));
  EXPECT_TRUE(weak.expired());
}

// An abort from the enter callback of 2 happens before auth's OnStart, so auth's params_seen stays
// empty.
TEST_F(StateMachineTest, DelegateMayAbortOrRestartFromItsCallbacks) {
  Build(FinishWith(0), FinishWith(1005));
  delegate_.on_enter = [this](StateId id) {
    if (id == 2) machine_->Abort();
  };
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "abort:2"}));
  EXPECT_TRUE(auth_->params_seen.empty()) << "aborted before its entry ran";

  // Aborted while a finished state exits: no next state, and the finished state is not told.
  delegate_.calls.clear();
  delegate_.on_enter = nullptr;
  // State 1 has already finished when its exit callback aborts, so the delegate gets abort:1 but
  // check's OnAbort is not called, and no next state is entered.
  delegate_.on_exit = [this](StateId id) {
    if (id == 1) machine_->Abort();
  };
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "abort:1"}));
  EXPECT_EQ(check_->aborts, 0);
  EXPECT_FALSE(machine_->IsRunning());

  // Restarting from the exit of the last state starts a fresh run.
  delegate_.calls.clear();
  delegate_.on_enter = nullptr;
  int restarts = 0;
  delegate_.on_exit = [&](StateId id) {
    // The post-increment makes only the first exit of 5 restart. The restarted run then plays out
    // fully inside the callback, before the outer Start returns.
    if (id == 5 && restarts++ == 0) {
      EXPECT_TRUE(machine_->Start());
    }
  };
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "exit:2", "enter:5", "exit:5", "enter:1",
                                    "exit:1", "enter:2", "exit:2", "enter:5", "exit:5"}));
  EXPECT_FALSE(machine_->IsRunning());
}

// With async set, Start runs state 1 and reports its exit, but each next state is entered from a
// task posted to the looper.
TEST_F(StateMachineTest, AsyncTransitionsEnterTheNextStateFromTheLooper) {
  Build(FinishWith(0), FinishWith(1005), /*async=*/true);
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1"}));
  EXPECT_TRUE(machine_->IsRunning());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !machine_->IsRunning(); }, 5000));
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "exit:2", "enter:5", "exit:5"}));

  // Aborted between two steps: the posted step is dropped.
  delegate_.calls.clear();
  ASSERT_TRUE(machine_->Start());
  // The abort lands between exit:1 and the posted entry of 2. Waiting 10 ms lets the looper reach
  // the posted step, which must then be dropped.
  machine_->Abort();
  QTest::qWait(10);
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "abort:1"}));
}

// This machine has a null delegate, so every refusal shows up only as a false return or a log
// line.
TEST_F(StateMachineTest, RefusesBadSetUpAndDoubleStart) {
  tarvix_test::LogCapture log(1);
  auto machine = CreateStateMachine("bad_sm", nullptr, false);
  EXPECT_FALSE(machine->Start()) << "no initial state";
  EXPECT_FALSE(machine->AddState(nullptr));
  EXPECT_TRUE(machine->AddState(std::make_shared<ScriptedState>(1, StayPending())));
  EXPECT_FALSE(machine->AddState(std::make_shared<ScriptedState>(1)));
  // SetInitialState accepts an id that was never added. The check happens only in Start, which
  // refuses it.
  EXPECT_TRUE(machine->SetInitialState(3));
  EXPECT_FALSE(machine->Start()) << "initial state not added";
  EXPECT_TRUE(machine->SetInitialState(1));
  EXPECT_TRUE(machine->Start());
  EXPECT_FALSE(machine->Start());
  // Refused while the machine is running and neither state 5 nor state 2 has been added.
  EXPECT_FALSE(machine->AddTransition(1, 5, 2));
  EXPECT_TRUE(log.Contains("[bad_sm] Start refused: already running", 1)) << log.Dump();
  EXPECT_TRUE(log.Contains("duplicate state id 1", 1));
  machine->Abort();  // no delegate: nothing to call
  EXPECT_FALSE(machine->IsRunning());
}

// AddDefaultNextState accepts the unknown target 42. The run then stops after exit:2 instead of
// entering anything, and logs the bad transition.
TEST_F(StateMachineTest, TransitionToAMissingStateEndsTheRun) {
  tarvix_test::LogCapture log(1);
  Build(FinishWith(0), FinishWith(0));
  ASSERT_TRUE(machine_->AddDefaultNextState(2, 42));
  ASSERT_TRUE(machine_->Start());
  EXPECT_EQ(delegate_.calls, (Calls{"enter:1", "exit:1", "enter:2", "exit:2"}));
  EXPECT_FALSE(machine_->IsRunning());
  EXPECT_TRUE(log.Contains("transition to unknown state 42", 1));
}

}  // namespace
