/*
 * Drives HandleActionWithAuthStateMachine through a view model that records every state-machine
 * delegate callback as a string and the params of every completed action. Each test scripts the
 * account model installed under kAccountModelId with replies for the auth-state, account-info and
 * authorize calls, then calls Run. It may then fire auth-state-changed events. It checks the trace
 * of state ids, how often authorize was called, whether the machine still runs and how many
 * account subscriptions remain. SetUp starts signed out with authorize succeeding, so a test
 * overrides only what its case needs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/statemachine/state_machine.h"
#include "sdk/common/account_model_ids.h"
#include "framework/auth/authorize_view_model.h"
#include "framework/tarvix/extension_view_model.h"
#include "support/fake_app_model.h"
#include "support/recording_host.h"

namespace {

using base::variant::Variant;
namespace auth = framework::auth;

// Handed to HandleActionWithAuthStateMachine as its end event argument; no test reads it back.
constexpr uint32_t kEndEvent = 1102;

// The delegate callbacks append "enter N", "exit N" or "abort N" to trace, so a test can compare
// the exact order of state changes as plain strings.
class AuthViewModel : public tarvix::AuthorizeViewModelT<tarvix::ExtensionViewModel>,
                      public base::statemachine::StateMachine::Delegate {
 public:
  void WillEnterState(base::statemachine::StateId id) override { trace.push_back("enter " + std::to_string(id)); }
  void WillExitState(base::statemachine::StateId id) override { trace.push_back("exit " + std::to_string(id)); }
  void WillAbort(base::statemachine::StateId id) override { trace.push_back("abort " + std::to_string(id)); }

  // Asks for user-type authorisation. The callback runs only when the action may proceed and keeps
  // the params it received, so done stays empty on every refused, failed, aborted or cancelled
  // path.
  bool Run(const Variant& params) {
    return HandleActionWithAuthStateMachine(auth::kAuthTypeUser, kEndEvent, params,
                                            [this](const Variant& p) { done.push_back(p); });
  }

  std::vector<std::string> trace;
  std::vector<Variant> done;
};

// Builds a one-key map; used both for account replies and for action params.
Variant Map(const std::string& key, const Variant& value) {
  Variant map;
  map.Set(key, value);
  return map;
}

class AuthStateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The view model finds the account through this installed model; SetAccount then seeds it as
    // unauthorized with auth type 0.
    account_ = tarvix_test::FakeAppModel::Install(auth::kAccountModelId);
    SetAccount(auth::kAuthStateUnauthorized, 0);
    // Authorize succeeds by default; the refused-sign-in test flips the last argument to false.
    account_->SetReply(auth::kAccountCallAuthorize, Variant(), true);
    vm_ = std::make_shared<AuthViewModel>();
    params_ = Map("is_private", Variant(false));
  }

  // The machine reads both replies when it starts: the auth state and the account's auth_type
  // together decide whether authorize must be called.
  void SetAccount(int32_t state, int32_t type) {
    account_->SetReply(auth::kAccountCallGetAuthState, Map("auth_state", Variant(state)));
    account_->SetReply(auth::kAccountCallGetAccountInfo, Map("auth_type", Variant(type)));
  }

  // Pushes a state change as the account model would, with state, type and offline_reason in one
  // event map.
  void FireAuthState(int32_t state, int32_t type, int32_t offline_reason = 0) {
    Variant event;
    event.Set("auth_state", Variant(state));
    event.Set("auth_type", Variant(type));
    event.Set("offline_reason", Variant(offline_reason));
    account_->FireEvent(auth::kAccountEventAuthStateChanged, event);
  }

  tarvix_test::RecordingHost host_;
  std::shared_ptr<tarvix_test::FakeAppModel> account_;
  std::shared_ptr<AuthViewModel> vm_;
  Variant params_;
};

TEST_F(AuthStateMachineTest, SignedInRunsTheActionAtOnce) {
  SetAccount(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  EXPECT_TRUE(vm_->Run(params_));
  ASSERT_EQ(vm_->done.size(), 1u);
  EXPECT_EQ(vm_->done[0], params_);
  // Signed in with the matching type, the machine goes from state 1 straight to state 5, runs the
  // action with the original params and never calls authorize.
  EXPECT_EQ(vm_->trace, (std::vector<std::string>{"enter 1", "exit 1", "enter 5", "exit 5"}));
  EXPECT_EQ(account_->CallCount(auth::kAccountCallAuthorize), 0);
  EXPECT_FALSE(vm_->IsAuthStateMachineRunning());
}

TEST_F(AuthStateMachineTest, SignedOutAuthorisesAndWaitsForTheAccountEvent) {
  EXPECT_TRUE(vm_->Run(params_));
  // Signed out, Run calls authorize once with the user type and then waits in state 2, still
  // running and subscribed.
  ASSERT_EQ(account_->CallCount(auth::kAccountCallAuthorize), 1);
  EXPECT_EQ(account_->LastInput(auth::kAccountCallAuthorize).Get("auth_type").GetInt32(), auth::kAuthTypeUser);
  EXPECT_TRUE(vm_->done.empty());
  EXPECT_TRUE(vm_->IsAuthStateMachineRunning());

  // An authorizing event is not a final state, so nothing completes yet.
  FireAuthState(auth::kAuthStateAuthorizing, auth::kAuthTypeUser);
  EXPECT_TRUE(vm_->done.empty()) << "still signing in";

  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  ASSERT_EQ(vm_->done.size(), 1u);
  EXPECT_EQ(vm_->done[0], params_);
  EXPECT_EQ(vm_->trace, (std::vector<std::string>{"enter 1", "exit 1", "enter 2", "exit 2", "enter 5", "exit 5"}));
  EXPECT_FALSE(vm_->IsAuthStateMachineRunning());
  // Completion drops the subscription; the repeated event below proves nothing still listens.
  EXPECT_EQ(account_->SubscriptionCount(), 0u);

  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  EXPECT_EQ(vm_->done.size(), 1u) << "the action runs once";
}

// A visitor account counts as signed in with the wrong type. Run sends the first authorize, a
// visitor-type authorized event sends a second one, and only a user-type event completes the
// action.
TEST_F(AuthStateMachineTest, SignedInAsAnotherTypeAuthorisesAgain) {
  SetAccount(auth::kAuthStateAuthorized, auth::kAuthTypeVisitor);
  vm_->Run(params_);
  EXPECT_EQ(account_->CallCount(auth::kAccountCallAuthorize), 1);
  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeVisitor);
  EXPECT_TRUE(vm_->done.empty());
  EXPECT_EQ(account_->CallCount(auth::kAccountCallAuthorize), 2);
  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  EXPECT_EQ(vm_->done.size(), 1u);
}

TEST_F(AuthStateMachineTest, AbortStopsTheMachineAndTheActionNeverRuns) {
  vm_->Run(params_);
  // Releasing while waiting in state 2 aborts that state and unsubscribes, so a later authorized
  // event has no effect.
  vm_->ReleaseAuthStateMachine();
  EXPECT_EQ(vm_->trace.back(), "abort 2");
  EXPECT_FALSE(vm_->IsAuthStateMachineRunning());
  EXPECT_EQ(account_->SubscriptionCount(), 0u);
  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  EXPECT_TRUE(vm_->done.empty());
}

// A second Run aborts the waiting first run. Only the second params reach done, so the first
// action is dropped rather than queued.
TEST_F(AuthStateMachineTest, ASecondRunAbortsTheFirst) {
  vm_->Run(params_);
  const Variant second = Map("is_private", Variant(true));
  vm_->Run(second);
  EXPECT_NE(std::find(vm_->trace.begin(), vm_->trace.end(), "abort 2"), vm_->trace.end());
  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
  ASSERT_EQ(vm_->done.size(), 1u);
  EXPECT_EQ(vm_->done[0], second);
}

TEST_F(AuthStateMachineTest, RefusedOrFailedSignInEndsInTheFailedStateWithoutTheAction) {
  // A false authorize reply ends the run at once with "exit 7". The second half shows that an
  // unauthorized event after a successful authorize ends in the same state.
  account_->SetReply(auth::kAccountCallAuthorize, Variant(), false);
  vm_->Run(params_);
  EXPECT_TRUE(vm_->done.empty());
  EXPECT_EQ(vm_->trace.back(), "exit 7");

  vm_->trace.clear();
  account_->SetReply(auth::kAccountCallAuthorize, Variant(), true);
  vm_->Run(params_);
  FireAuthState(auth::kAuthStateUnauthorized, 0);
  EXPECT_TRUE(vm_->done.empty());
  EXPECT_EQ(vm_->trace.back(), "exit 7");
  EXPECT_FALSE(vm_->IsAuthStateMachineRunning());
}

// With no account model, the trace goes from state 1 to state 8 and the action is cancelled.
TEST_F(AuthStateMachineTest, WithoutAnAccountModelTheActionIsCancelled) {
  tarvix_test::FakeAppModel::Uninstall(auth::kAccountModelId);
  vm_->Run(params_);
  EXPECT_TRUE(vm_->done.empty());
  EXPECT_EQ(vm_->trace, (std::vector<std::string>{"enter 1", "exit 1", "enter 8", "exit 8"}));
}

// Destroying the view model while waiting removes its subscription, so the event fired afterwards
// cannot reach freed memory.
TEST_F(AuthStateMachineTest, ViewModelDestroyedWhileWaitingLeavesNothingBehind) {
  vm_->Run(params_);
  EXPECT_EQ(account_->SubscriptionCount(), 1u);
  vm_.reset();
  EXPECT_EQ(account_->SubscriptionCount(), 0u);
  FireAuthState(auth::kAuthStateAuthorized, auth::kAuthTypeUser);
}

}  // namespace
