// The schedule form's commit against a scripted meeting model: the request record, every check
// that can stop it, the join-before-host reminder and the invitee-change alert.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/feedback/feedback_presenter.h"
#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

using Type = Variant::Type;

// Adds two helpers to the submit fixture, which scripts meeting-model calls 1 (schedule), 6
// (modify) and 52 and installs app models 602 (cards) and 565.
class ScheduleSubmitChecksTest : public ScheduleSubmitTestBase {
 protected:
  // Returns the input of the most recent call 1 on the scripted meeting model, which is the
  // schedule request the form built. It is only meaningful once CallCount(1) is at least one.
  Variant LastRequest() { return meetings_->LastInput(1); }
  // The commit counts as enabled exactly when the view model holds no lock reasons, so any pending
  // reason makes this false.
  bool CommitEnabled() { return view_model_->commit_lock_reasons().empty(); }
};

// The calendar app and the calendar switch are set before the commit, so the request must carry
// both as typed values.
TEST_F(ScheduleSubmitChecksTest, OneTimeRequestCarriesEveryKeyWithItsType) {
  Attach();
  Send(vm::kActionSetUserCalendarAppId, Variant("Outlook"));
  Send(vm::kActionSetCalendarChecked, Variant(true));
  // Commit moves the pinned clock two seconds ahead before sending, which gets past the host's
  // debounce of repeated commits.
  Commit(FormRequest());

  // This is an ASSERT rather than an EXPECT because LastRequest reads the input of a call that
  // must exist.
  ASSERT_EQ(meetings_->CallCount(1), 1);
  const Variant request = LastRequest();
  // The type is compared before the value, so an int32 0 and a uint64 0 are told apart even where
  // Variant equality alone might blur them.
  struct Key {
    const char* key;
    Type type;
    Variant value;  // null: only the type is checked
  };
  // The one-time request sends begin_time and end_time as unsigned 64-bit values, while the
  // recurring rule in the next test sends its first times as signed 64-bit.
  const Key keys[] = {
      {"subject", Type::kString, Variant("Design review")},
      {"password", Type::kString, Variant(kPassword)},
      {"mute_on_join", Type::kInt32, Variant(0)},
      {"allowed_join_client_type", Type::kInt32, Variant(0)},
      {"calendar_app_name", Type::kString, Variant("Outlook")},
      {"calendar_switch", Type::kBool, Variant(true)},
      {"meeting_type", Type::kInt32, Variant(0)},
      {"creator_time_zone", Type::kString, Variant(kZone)},
      {"begin_time", Type::kUint64, Variant(static_cast<uint64_t>(At(kZone, 2026, 2, 3, 10, 30)))},
      {"end_time", Type::kUint64, Variant(static_cast<uint64_t>(At(kZone, 2026, 2, 3, 11, 0)))},
      {"media_set_type", Type::kInt32, Variant(0)},
      {"enum_create_from", Type::kInt32, Variant(0)},
  };
  // SCOPED_TRACE puts the key's name on every failure. The ASSERT_TRUE stops a missing key before
  // Get is compared.
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    ASSERT_TRUE(request.Has(k.key));
    EXPECT_EQ(request.Get(k.key).type(), k.type);
    EXPECT_EQ(request.Get(k.key), k.value);
  }
  // These keys belong to recurring, card, paid, private, Teams or modify requests. A plain
  // one-time request must leave them out, not send them empty.
  for (const char* absent : {"recurring_rule", "period_id", "capacity_card_id", "pay_meeting_type",
                             "login_users_only", "ms_meeting_id", "modify_it_meeting"}) {
    EXPECT_FALSE(request.Has(absent)) << absent;
  }
  // Each pre-commit cell event fires exactly once per commit.
  EXPECT_EQ(cell().Inputs(vm::kEventFillExtensionUiParams).size(), 1u);
  EXPECT_EQ(cell().Inputs(vm::kEventPreScheduleFinished).size(), 1u);
  EXPECT_TRUE(analytics_.Has("schedule_request"));
  EXPECT_EQ(analytics_.LastProperties("schedule_meeting_data_report").Get("has_password"), Variant("0"));
  // The form stays locked after the request leaves. Other tests unlock it by firing the host's
  // final event 1, which AnswerLastSchedule does.
  EXPECT_FALSE(CommitEnabled()) << "locked until the final event";
  EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(false));
}

TEST_F(ScheduleSubmitChecksTest, RecurringRequestCarriesItsRuleAndNoCard) {
  Attach();
  // A card is offered and selected before repeat is turned on, so the first commit meets the
  // card-versus-repeat check.
  OfferCards(R"([{"card_id":"c-1","expire_time":1900000000,"upgrade_capacity":500}])");
  Send(vm::kActionUpdateSelectedCardId, Variant("c-1"));
  Send(vm::kActionSelectRecurringType, Variant(2));
  // The until-times action with value 10 becomes until_type 1 and until_times 10 in the rule
  // below.
  Send(vm::kActionUntilTimes, Json(R"({"action":0,"value":10})"));
  Commit(FormRequest());
  // A recurring meeting never carries a card: the card check refuses it first.
  EXPECT_EQ(meetings_->CallCount(1), 0);
  // The alert is checked for null before it is dereferenced.
  ASSERT_NE(host_.LastAlert(), nullptr);
  EXPECT_EQ(host_.LastAlert()->content, "Capacity cards apply to one-time meetings only. Remove the card or turn off repeat.");

  // Cancelling the card removes the only obstacle, so the second commit reaches the model.
  Send(vm::kActionCancelCapacityCard);
  Commit(FormRequest());
  ASSERT_EQ(meetings_->CallCount(1), 1);
  const Variant request = LastRequest();
  // A recurring request sends meeting_type 1; the one-time test expects 0.
  EXPECT_EQ(request.Get("meeting_type"), Variant(1));
  EXPECT_FALSE(request.Has("capacity_card_id"));
  const Variant rule = request.Get("recurring_rule");
  struct Key {
    const char* key;
    Type type;
    Variant value;
  };
  // until_date has a null expected value, so only its type is checked.
  const Key keys[] = {
      {"first_start_time", Type::kInt64, Variant(At(kZone, 2026, 2, 3, 10, 30))},
      {"first_end_time", Type::kInt64, Variant(At(kZone, 2026, 2, 3, 11, 0))},
      {"recurring_step", Type::kInt32, Variant(0)},
      {"recurring_type", Type::kInt32, Variant(2)},
      {"recurring_days", Type::kUint32, Variant(4u)},  // Tuesday
      {"until_type", Type::kInt32, Variant(1)},
      {"until_date", Type::kInt64, Variant()},
      {"until_times", Type::kInt32, Variant(10)},
  };
  // The rule's size is checked as well, so a key the list does not name also fails the test.
  ASSERT_EQ(rule.Size(), std::size(keys));
  for (const Key& k : keys) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(rule.Get(k.key).type(), k.type);
    // A null expected value skips the value comparison; the type check above still runs.
    if (!k.value.IsNull()) {
      EXPECT_EQ(rule.Get(k.key), k.value);
    }
  }
}

TEST_F(ScheduleSubmitChecksTest, PasswordNeverReachesALog) {
  Attach();
  // The capture starts before the commit, so it sees the line that logs the request.
  tarvix_test::LogCapture logs(7);
  Commit(FormRequest());
  ASSERT_EQ(meetings_->CallCount(1), 1);
  EXPECT_TRUE(logs.Contains("schedule request: ", 6)) << logs.Dump();
  // The request line is logged, yet the password's text appears nowhere in the captured output.
  EXPECT_EQ(logs.Count(kPassword), 0) << logs.Dump();
}

// Each check that can stop a commit: the request never reaches the host, and the form stays as
// it was, with the commit button enabled.
TEST_F(ScheduleSubmitChecksTest, EveryCheckThatStopsACommit) {
  struct Case {
    const char* name;
    // prepare edits the request or the fixture's state before the send. The lambdas that touch
    // fixture state capture this.
    std::function<void(Variant*)> prepare;
    const char* alert_content;  // null: no alert
    const char* toast;          // null: no toast
    const char* log;            // null: nothing particular
  };
  // Only the cell refusal and signing out stop the commit with neither an alert nor a toast. A
  // missing subject key logs "subject is ", not "check error". For the past start, the form opens
  // at 10:17 with a 10:30 start; prepare then moves the clock to 11:01, and 10:30 falls below that
  // half hour's minimum of 11:00, which brings up a toast.
  const Case cases[] = {
      {"empty subject", [](Variant* r) { r->Set("subject", ""); }, "Enter a meeting subject.", nullptr,
       "check error"},
      {"subject of three spaces", [](Variant* r) { r->Set("subject", "   "); },
       "The meeting subject can't be only spaces.", nullptr, "check error"},
      {"subject of tabs and an ideographic space", [](Variant* r) { r->Set("subject", "\t\xE3\x80\x80 "); },
       "The meeting subject can't be only spaces.", nullptr, "check error"},
      {"no subject at all", [](Variant* r) { r->Remove("subject"); }, "Enter a meeting subject.", nullptr,
       "subject is "},
      {"a cell refuses", [this](Variant*) { cell().answers[vm::kEventScheduleCommon] = Variant(false); },
       nullptr, nullptr, "check error"},
      {"signed out", [this](Variant*) { SetSignedIn(false); }, nullptr, nullptr, "network error"},
      {"start now in the past", [](Variant*) { PinAt(At(kZone, 2026, 2, 3, 11, 1)); }, nullptr,
       "The start time can't be earlier than the current time.", "schedule begin_time_ less than begin_min_time_, "},
      {"card expires before the start",
       [this](Variant*) {
         // The offered card's expiry precedes the form's start, so the card check refuses it.
         OfferCards(R"([{"card_id":"c-2","expire_time":1770080000,"upgrade_capacity":300}])");
         Send(vm::kActionUpdateSelectedCardId, Variant("c-2"));
       },
       "The selected capacity card expires before the meeting starts. Choose another card or an earlier start.",
       nullptr, "check error"},
      {"card at the start exactly",
       [this](Variant*) {
         // The card expires exactly at the 10:30 start and is still refused, so the check needs
         // expiry strictly after the start.
         OfferCards(R"([{"card_id":"c-3","expire_time":)" + std::to_string(At(kZone, 2026, 2, 3, 10, 30)) + "}]");
         Send(vm::kActionUpdateSelectedCardId, Variant("c-3"));
       },
       "The selected capacity card expires before the meeting starts. Choose another card or an earlier start.",
       nullptr, "check error"},
  };
  // Every case starts from a fresh form: the previous view model is detached and dropped, the
  // clock is set to 10:17, the user is signed in, and the cell answers, host records and meeting
  // calls are cleared before Attach.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The guard covers a first iteration on which no view model is attached yet.
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    // The clock is pinned before Attach because the form takes its start from the clock when it
    // attaches.
    PinAt(At(kZone, 2026, 2, 3, 10, 17));
    SetSignedIn(true);
    cell().answers.clear();
    host_.ClearRecords();
    meetings_->ClearCalls();
    Attach();
    // FormRequest reads the form's begin and end times, so it must follow Attach.
    Variant request = FormRequest();
    tarvix_test::LogCapture logs;
    c.prepare(&request);
    // Send is used instead of Commit so the clock stays exactly where prepare left it.
    Send(vm::kActionSchedule, request);

    EXPECT_EQ(meetings_->CallCount(1), 0);
    EXPECT_TRUE(CommitEnabled());
    // A stopped commit leaves the state machine alone; it is never moved to the failed state.
    EXPECT_NE(view_model_->GetStatefulState(), vm::kStateFailed);
    if (c.alert_content) {
      ASSERT_EQ(host_.alerts().size(), 1u);
      EXPECT_EQ(host_.LastAlert()->content, c.alert_content);
      // These alerts carry a single button.
      EXPECT_TRUE(host_.LastAlert()->negative_text.empty());
    } else {
      EXPECT_TRUE(host_.alerts().empty());
    }
    // A case with no toast expects an empty toast text.
    EXPECT_EQ(host_.LastToastText(), c.toast ? c.toast : "");
    if (c.log) {
      EXPECT_TRUE(logs.Contains(c.log)) << logs.Dump();
    }
  }
  // The subject alerts and the card alerts have their own titles and buttons.
  view_model_->DetachView(&view_);
  // The form is rebuilt at 10:17 so that only the empty subject differs from a passing commit.
  view_model_.reset();
  PinAt(At(kZone, 2026, 2, 3, 10, 17));
  host_.ClearRecords();
  Attach();
  Variant request = FormRequest();
  // The empty subject is chosen here to check the alert's title and button, which the loop above
  // does not assert.
  request.Set("subject", "");
  Send(vm::kActionSchedule, request);
  ASSERT_NE(host_.LastAlert(), nullptr);
  EXPECT_EQ(host_.LastAlert()->title, "Couldn't schedule the meeting");
  EXPECT_EQ(host_.LastAlert()->positive_text, "OK");
}

TEST_F(ScheduleSubmitChecksTest, NullArgumentIsRefusedAsInvalid) {
  Attach();
  tarvix_test::LogCapture logs;
  // A null Variant in place of a map is refused before any check runs. There is no call and no
  // alert, only the log line.
  Send(vm::kActionSchedule, Variant());
  EXPECT_TRUE(logs.Contains("invalid param.", 1)) << logs.Dump();
  EXPECT_EQ(meetings_->CallCount(1), 0);
  EXPECT_TRUE(host_.alerts().empty());
}

TEST_F(ScheduleSubmitChecksTest, StartIsComparedWithTheCurrentHalfHour) {
  struct Case {
    // Worked cases: opened at 09:50, the start is 10:00, which equals the 10:00 minimum at 10:17
    // and passes. Opened at 09:20, the start is 09:30, which fails. Opened at 10:17, the start is
    // 10:30, which passes.
    int attach_minute;  // the form opens at 09:<minute> or 10:17; the start is the next half hour
    int attach_hour;
    bool passes;
  };
  // Committed at 10:17: a start at 10:00 passes (the minimum is 10:00), one at 09:30 does not.
  const Case cases[] = {{50, 9, true}, {20, 9, false}, {17, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.attach_hour) + ":" + std::to_string(c.attach_minute));
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    meetings_->ClearCalls();
    host_.ClearRecords();
    PinAt(At(kZone, 2026, 2, 3, c.attach_hour, c.attach_minute));
    Attach();
    const Variant request = FormRequest();
    // The request captured the start chosen when the form opened. Only now does the clock move to
    // the commit time.
    PinAt(At(kZone, 2026, 2, 3, 10, 17));
    // Send keeps the clock at 10:17; Commit would push it two seconds further.
    Send(vm::kActionSchedule, request);
    EXPECT_EQ(meetings_->CallCount(1), c.passes ? 1 : 0);
    // A refused start shows a toast, and a passing one shows none.
    EXPECT_EQ(host_.toasts().empty(), c.passes);
  }
}

TEST_F(ScheduleSubmitChecksTest, JoinBeforeHostReminderIsShownOnce) {
  Attach();
  // Both the account-type flag and the cell's switch are on, so the first commit shows the
  // reminder instead of sending.
  view_model_->SetPropValue(vm::kPropAccountType, Variant(true));
  cell().answers[vm::kEventQueryScheduleSettingInfo] = Json(R"({"allow_enter_before_host_switch":true})");
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 0);
  EXPECT_EQ(Prop(vm::kPropJoinBeforeHostReminder),
            Json(R"({"reminder_show":true,)"
                 R"("reminder_content_text":"Participants can join this meeting before you arrive. Turn this off below if the meeting should wait for the host.",)"
                 R"("reminder_confirm_button_text":"Got it",)"
                 R"("reminder_allow_join_before_host_text":"Allow participants to join before host"})"));
  // While the reminder is shown, the allow-join-before-host option is hidden in the form's config.
  EXPECT_EQ(config_[vm::kConfigShowAllowJoinBeforeHost], Variant(false));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#joinin_tips#exposure"));
  // The form is left unlocked, so the user can commit again after reading the reminder.
  EXPECT_TRUE(CommitEnabled());

  Send(vm::kActionAllowJoinBeforeHostReminderClick);
  EXPECT_EQ(Prop(vm::kPropJoinBeforeHostReminder).Get("reminder_show"), Variant(false));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#joinin_tips#click"));

  // The second commit goes through and the exposure count stays at 1, so the reminder appears only
  // once for this form.
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 1) << "the second commit goes through";
  EXPECT_EQ(analytics_.Count("e#schedule_meeting#joinin_tips#exposure"), 1);
}

TEST_F(ScheduleSubmitChecksTest, ReminderNeedsTheAccountFlagAndTheSwitch) {
  Attach();
  cell().answers[vm::kEventQueryScheduleSettingInfo] = Json(R"({"allow_enter_before_host_switch":true})");
  // With the switch on but no flag, the reminder stays off.
  Commit(FormRequest());  // no account-type flag
  EXPECT_EQ(meetings_->CallCount(1), 1);
  // A refusal code unlocks the form for the next commit.
  AnswerLastSchedule(7);
  view_model_->SetPropValue(vm::kPropAccountType, Variant(true));
  // With the flag set but the switch off, the reminder also stays off.
  cell().answers[vm::kEventQueryScheduleSettingInfo] = Json(R"({"allow_enter_before_host_switch":false})");
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 2);
  EXPECT_FALSE(analytics_.Has("e#schedule_meeting#joinin_tips#exposure"));
}

// The account-type flag comes from the account model, at attach and when the account changes.
TEST_F(ScheduleSubmitChecksTest, ReminderFollowsTheAccountsPlan) {
  // Call 3 answers with account_type 2, and the form sets the flag to false.
  account_->SetReply(3, Json(R"({"auth_type":1,"account_type":2})"));
  Attach();
  EXPECT_EQ(Prop(vm::kPropAccountType), Variant(false));
  cell().answers[vm::kEventQueryScheduleSettingInfo] = Json(R"({"allow_enter_before_host_switch":true})");
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 1) << "no reminder on a business plan";
  AnswerLastSchedule(7);

  const Variant free_plan = Json(R"({"auth_type":1,"account_type":0})");
  // The reply to call 3 and the change event's payload both carry account_type 0. The form then
  // sets the flag to true.
  account_->SetReply(3, free_plan);
  account_->FireEvent(vm::account_event::kAccountInfoChanged, free_plan);
  EXPECT_EQ(Prop(vm::kPropAccountType), Variant(true));
  Commit(FormRequest());
  // The count stays at 1 from the earlier commit, because the reminder stopped this one.
  EXPECT_EQ(meetings_->CallCount(1), 1) << "stopped by the reminder";
  EXPECT_EQ(Prop(vm::kPropJoinBeforeHostReminder).Get("reminder_show"), Variant(true));
}

TEST_F(ScheduleSubmitChecksTest, InviteeChangeAlertResumesOrAbandonsTheCommit) {
  Attach();
  // The invalid-host state and a cell answer with an empty host list make the form raise the
  // invitee-change alert before sending.
  view_model_->SetPropValue(vm::kPropInviteeState, Json(R"({"host_has_invalid":true})"));
  cell().answers[vm::kEventInviteCommonInfo] = Json(R"({"appointed_host_list":[],"invite_list":[{"user_type":2}]})");
  Commit(FormRequest());
  ASSERT_EQ(host_.alerts().size(), 1u);
  // The alert is copied here because a later alert would replace LastAlert.
  const framework::AlertRequest alert = *host_.LastAlert();
  EXPECT_EQ(alert.type, 5);
  EXPECT_EQ(alert.title, "Some invitees were removed");
  EXPECT_EQ(alert.positive_text, "Continue");
  EXPECT_EQ(alert.negative_text, "Go back");
  EXPECT_EQ(alert.positive_color, "006FFF");
  EXPECT_EQ(alert.params.Get("custom_view_data"), Json(R"({"use_customized_dialog":true})"));
  // To get its lists, the form asks the invite cell for members with this event type.
  EXPECT_EQ(cell().Inputs(vm::kEventInviteCommonInfo).back(), Json(R"({"event_type":"get_invite_members"})"));
  EXPECT_EQ(meetings_->CallCount(1), 0);

  // "Go back" abandons the commit, so nothing is sent.
  host_.PressLastAlertButton(framework::kAlertButtonNegative);
  EXPECT_EQ(meetings_->CallCount(1), 0) << "abandoned";

  // A new commit with another subject raises a second alert. "Continue" then sends the request
  // kept from this commit, which the "Resumed" subject proves.
  Commit(FormRequest("Resumed"));
  ASSERT_EQ(host_.alerts().size(), 2u);
  host_.PressLastAlertButton(framework::kAlertButtonPositive);
  ASSERT_EQ(meetings_->CallCount(1), 1) << "resumed with the kept request";
  EXPECT_EQ(meetings_->LastInput(1).Get("subject"), Variant("Resumed"));
  // The final event unlocks the form for the remaining commits.
  AnswerLastSchedule(7);

  // Lists that still hold people, or a cell that cannot answer, let the commit go on.
  cell().answers[vm::kEventInviteCommonInfo] = Json(R"({"appointed_host_list":[{"user_type":1}],"invite_list":[]})");
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 2);
  AnswerLastSchedule(7);
  // Without an answer from the invite cell, the commit still goes through and only a failure line
  // is logged.
  cell().answers.erase(vm::kEventInviteCommonInfo);
  tarvix_test::LogCapture logs;
  Commit(FormRequest());
  EXPECT_EQ(meetings_->CallCount(1), 3);
  EXPECT_TRUE(logs.Contains("query extension invite info failed", 3)) << logs.Dump();
}

TEST_F(ScheduleSubmitChecksTest, PrivateMeetingOfAnEnterpriseMemberLimitsWhoJoins) {
  struct Case {
    int member_type_limit;
    int expected;  // -1: no "login_users_only"
  };
  // With a member-type limit of 2, login_users_only is 2; with a limit of 1, it is 0; with a limit
  // of 0, the key is left out of the request.
  const Case cases[] = {{2, 2}, {1, 0}, {0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member_type_limit);
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    meetings_->ClearCalls();
    // Schedule meeting type 1 from the config makes the request's meeting_type 2 in every case.
    config_[vm::kConfigScheduleMeetingType] = Variant(1);
    config_["meeting-ability/meeting-member-type-limit"] = Variant(c.member_type_limit);
    // The account reply carries a corp_id here, unlike the fixture's default reply.
    account_->SetReply(3, Json(R"({"auth_type":1,"corp_id":"corp-7"})"));
    Attach();
    Variant request = FormRequest();
    // The request asks for an internal meeting, yet media_set_type stays 0 for a private meeting.
    request.Set("enable_internal_meeting", true);
    Commit(request);
    ASSERT_EQ(meetings_->CallCount(1), 1);
    const Variant sent = meetings_->LastInput(1);
    EXPECT_EQ(sent.Get("meeting_type"), Variant(2));
    EXPECT_EQ(sent.Get("media_set_type"), Variant(0)) << "never internal for a private meeting";
    if (c.expected < 0) {
      EXPECT_FALSE(sent.Has("login_users_only"));
    } else {
      EXPECT_EQ(sent.Get("login_users_only"), Variant(c.expected));
    }
  }
}

TEST_F(ScheduleSubmitChecksTest, InternalMeetingChoiceOfTheRequestSetsTheMediaType) {
  Attach();
  Variant request = FormRequest();
  // An integer 1 in enable_internal_meeting makes media_set_type 1.
  request.Set("enable_internal_meeting", 1);
  Commit(request);
  EXPECT_EQ(meetings_->LastInput(1).Get("media_set_type"), Variant(1));
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
