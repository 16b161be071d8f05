// ScheduleViewModel: attach, command dispatch, route parameters and the form's commands.
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/feedback/feedback_presenter.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "schedule_view_model_test_fixture.h"
#include "sdk/configure/configure_service.h"
#include "sdk/util/crypto_util.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

// Drives the schedule form's view model through the shared test base and checks what each step
// leaves behind. Each test attaches the model to a recording view, then sends command ids, route
// parameters or cell commands. It then reads the published properties, the analytics log, the
// captured log lines, the host's toasts, pushes and pops, and the events and inputs seen by the
// probe cell. Fake app models answer calls through SetReply and push changes through FireEvent, so
// a reply has to be set before the step that asks for it. Entries in config_ that the attach step
// should read are written before Attach; Build without Attach is used where state must exist
// before the view does.
class ScheduleViewModelCommandsTest : public ScheduleViewModelTestBase {};

// Every command id the form accepts.
const int kAllCommands[] = {
    vm::kActionSchedule, vm::kActionModify, vm::kActionUpdatePassword, vm::kActionMuteOnJoinClick,
    vm::kActionSelectBeginDate, vm::kActionSelectDuration, vm::kActionShowBeginTimeList, vm::kActionShowEndTimeList,
    vm::kActionClickBeginTimeListItem, vm::kActionClickEndTimeListItem, vm::kActionShowEndTimeSelector,
    vm::kActionSetEndTimeFromSelector, vm::kActionSelectTimeZone, vm::kActionTimeZoneClickReport,
    vm::kActionDurationClickReport, vm::kActionReportExposure, vm::kActionSetPeriodMeeting,
    vm::kActionSelectRecurringType, vm::kActionSelectPeriodRecurringStep, vm::kActionSelectPeriodRecurringFrequency,
    vm::kActionSelectPeriodRecurringCustomMonthType, vm::kActionSelectPeriodRecurringChecked,
    vm::kActionSelectRecurringWeekday, vm::kActionShowRecurringRuleList, vm::kActionShowUntilRuleList,
    vm::kActionSelectUntilDate, vm::kActionSelectUntilType, vm::kActionUntilTimes, vm::kActionCrewlyInviteResult,
    vm::kActionCrewlyInviteResultToast, vm::kActionScrollFinish, vm::kActionSetModifyMeetingInfo,
    vm::kActionQueryMeetingItem, vm::kActionSetTemplateMeetingId, vm::kActionSetIsIsScheduleMeeting,
    vm::kActionInviteeInit, vm::kActionUpdateInviteList, vm::kActionRemoveInvitee, vm::kActionPickCrewlyItems,
    vm::kActionCrewlyInviteError, vm::kActionShowMemberLimitList, vm::kActionMemberShipTypeSelected,
    vm::kActionMemberLimitUpgradeClick, vm::kActionUpdateSelectedCardId, vm::kActionCancelCapacityCard,
    vm::kActionOpenCapacityCardList, vm::kActionChangePayPlan, vm::kActionCloseTips, vm::kActionSetCalendarEnable,
    vm::kActionSetCalendarChecked, vm::kActionSetUserCalendarAppId, vm::kActionShowCalendarLoading,
    vm::kActionCalendarClickReport, vm::kActionAddCalendarClickReport, vm::kActionDidFinishSharing,
    vm::kActionUpdatePreMeetingName, vm::kActionGetNotifyTimestamp, vm::kActionSetNotifyTimestamp,
    vm::kActionGetNoNotify, vm::kActionAllowJoinBeforeHostReminderClick, vm::kActionSelectScheduleMeetingType,
    vm::kActionSetInternalMeeting, vm::kActionClose, vm::kActionBackToScheduleSelect,
    vm::kActionOpenTransferIntroduction, vm::kActionInviteModelCall, vm::kActionUpdateRouterParams,
    vm::kActionSubjectClearReport, vm::kActionShowToast, vm::kActionModuleServiceCall, vm::kActionIgnored,
};

TEST_F(ScheduleViewModelCommandsTest, EveryCommandLogsItsReportIdBeforeAnythingElse) {
  Attach();
  for (int command : kAllCommands) {
    // Clearing per command means the first logged name can only come from this send, not from an
    // earlier command or from Attach.
    analytics_.Clear();
    // Each command gets its own report id, so one shared or stale entry cannot satisfy the checks
    // for several commands.
    const std::string report = "report_" + std::to_string(command);
    Variant args = Variant::MakeMap();
    args.Set("statistics_report_id", report);
    Send(command, args);
    const std::vector<std::string> names = analytics_.Names();
    // ASSERT ends the test here, because front() on an empty vector below would be undefined
    // behaviour.
    ASSERT_FALSE(names.empty()) << command;
    EXPECT_EQ(names.front(), report) << command;
    // A count of one shows the dispatcher logs the id exactly once, even for handlers that send
    // reports of their own.
    EXPECT_EQ(analytics_.Count(report), 1) << command;
  }
  // An id outside the table is ignored after its report.
  analytics_.Clear();
  // The id 12345 is not in kAllCommands, so this checks the fallback path of the dispatcher.
  Send(12345, Json(R"({"statistics_report_id":"unknown_report"})"));
  // Comparing the whole list proves the unknown id produced its report and nothing else.
  EXPECT_EQ(analytics_.Names(), std::vector<std::string>{"unknown_report"});
}

TEST_F(ScheduleViewModelCommandsTest, ScheduleCommandIsDroppedInsideTheHostThresholdOnly) {
  Attach();
  // The capture starts after Attach, so only messages caused by the sends below are counted.
  tarvix_test::LogCapture logs;
  const Variant request = Json(R"({"subject":"Plan"})");
  Send(vm::kActionSchedule, request);
  // The first schedule command is accepted, because no earlier one started the threshold.
  EXPECT_EQ(logs.Count("schedule command dropped"), 0);
  Send(vm::kActionSchedule, request);
  // An identical command sent right away falls inside the threshold and is dropped with one log
  // line.
  EXPECT_EQ(logs.Count("schedule command dropped"), 1);
  // The modify command is never debounced.
  Send(vm::kActionModify, request);
  Send(vm::kActionModify, request);
  // The count is still one after two modify sends, so they neither add drops nor use the schedule
  // command's threshold.
  EXPECT_EQ(logs.Count("schedule command dropped"), 1);

  // The fixture's clock is pinned two seconds past the current timestamp, so the pass below shows
  // the threshold is no longer than that.
  PinAt(util::time::GetTimestamp() + 2);
  Send(vm::kActionSchedule, request);
  EXPECT_EQ(logs.Count("schedule command dropped"), 1) << "accepted again once the threshold passed";
}

TEST_F(ScheduleViewModelCommandsTest, CommitButtonStaysLockedUntilTheLastReasonIsRemoved) {
  Attach();
  // With no lock reasons recorded, the button starts enabled.
  EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(true));
  // The string is the reason key; false adds it to the set of lock reasons.
  view_model_->UpdateCommitButtonEnableState("legacy", false);
  EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(false));
  // A cell locks through its command.
  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandCommitButtonLock, Json(R"({"enable":false})")));
  EXPECT_EQ(view_model_->commit_lock_reasons().size(), 2u);

  // Removing one of two reasons must not enable the button while the cell's reason remains.
  view_model_->UpdateCommitButtonEnableState("legacy", true);
  EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(false));
  // The view's set counter is recorded so the repeated call below can be checked for a republish.
  const int sets = view_.sets[vm::kPropCommitEnabled];
  // "legacy" is already gone, so this call changes nothing in the set.
  view_model_->UpdateCommitButtonEnableState("legacy", true);
  EXPECT_EQ(view_.sets[vm::kPropCommitEnabled], sets) << "an unchanged set is not republished";

  // Removing the last reason through the cell empties the set and enables the button again.
  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandCommitButtonLock, Json(R"({"enable":true})")));
  EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(true));
  EXPECT_TRUE(view_model_->commit_lock_reasons().empty());
}

TEST_F(ScheduleViewModelCommandsTest, AttachReadsConfigurationAndPublishesDefaults) {
  // These keys are written before Attach because attaching reads them once to seed the published
  // properties.
  config_["schedule_location_visible"] = Variant(true);
  config_["pre-meeting/schedule_calendar_type"] = Variant("outlook");
  config_["schedule.user.select.calendar_app_name"] = Variant("Thunderbird");
  config_["schedule_calendar_switch_on"] = Variant(true);
  config_["schedule.calendar.enable"] = Variant(true);
  Attach();
  EXPECT_EQ(Prop(vm::kPropLocationVisible), Variant(true));
  EXPECT_EQ(Prop(vm::kPropCalendarType), Variant("outlook"));
  EXPECT_EQ(Prop(vm::kPropCalendarAppName), Variant("Thunderbird"));
  EXPECT_EQ(Prop(vm::kPropCalendarChecked), Variant(true));
  EXPECT_EQ(Prop(vm::kPropCalendarEnable), Variant(true));
  // No config entry sets the subject limit, so 80 is the default the attach step publishes.
  EXPECT_EQ(Prop(vm::kPropSubjectLengthLimit), Variant(int64_t{80}));
  // The default subject is built from the profile's nickname, "Ada" here, as the nickname property
  // below shows.
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("Ada's meeting"));
  EXPECT_EQ(Prop(vm::kPropNickname), Variant("Ada"));
  // The extensions of the point are active.
  EXPECT_EQ(view_model_->GetContributes()->extensions().size(), 1u);

  // The subject limit follows the user-settings model.
  user_settings_->FireEvent(15, Json(R"({"meeting_subject_length_limit":40})"));
  // The event's meeting_subject_length_limit of 40 replaces the default of 80 without another
  // attach.
  EXPECT_EQ(Prop(vm::kPropSubjectLengthLimit), Variant(int64_t{40}));
  // Detaching ends the subscriptions.
  view_model_->DetachView(&view_);
  // This event comes after DetachView, so a limit of 20 must not reach the form.
  user_settings_->FireEvent(15, Json(R"({"meeting_subject_length_limit":20})"));
  // The limit stays at 40, which shows that detaching removed the user-settings subscription.
  EXPECT_EQ(Prop(vm::kPropSubjectLengthLimit), Variant(int64_t{40}));
}

TEST_F(ScheduleViewModelCommandsTest, AttachPublishesTheCellsFlags) {
  // The returned handle is kept in actions so the installed model stays alive for the FireEvent
  // call below.
  auto actions = FakeAppModel::Install(514);
  // The invitation reply is set before Attach because attaching queries it to publish the session
  // property.
  invitations_->SetReply(2, Json(R"({"crewly_open_userid":"ou-1","crewly_session_key":"sk-1"})"));
  config_["enable_internal_meeting"] = Variant(true);
  config_["meeting-ability/meeting-member-type-lock"] = Variant(true);
  // A capacity of 1000 is what the large-room tip checks below expect to see published.
  config_["meeting-ability/capacity"] = Variant(1000);
  Attach();
  // Each pair is a property id and the value Attach must have published, given the config and
  // replies set above.
  const std::pair<int, Variant> expected[] = {
      {vm::kPropAppUserId, Variant("u-1")},
      {vm::kPropCrewlySession, Json(R"({"crewly_open_userid":"ou-1","crewly_session_key":"sk-1"})")},
      {vm::kPropDoneButtonText, Variant("Schedule")},
      {vm::kPropRecurringCellVisible, Variant(true)},
      {vm::kPropVisibleFlag725, Variant(true)},
      {vm::kPropVisibleFlag731, Variant(false)},
      {vm::kPropSettingsLock, Json(R"({"membership_type_lock":true})")},
      {vm::kPropInternalMeetingChooser,
       Json(R"({"support_internal_meeting":true,"schedule_meeting_type_selected":0})")},
      {vm::kPropLargeRoomTipVisible, Variant(true)},
      {vm::kPropLargeRoomTip, Json(R"({"capacity":1000})")},
      {vm::kPropPeriodMeetingPayLock,
       Json(R"({"is_period_meeting_pay_lock":false,"text_period_meeting_pay_lock_tips":""})")},
  };
  // The id is streamed into the failure message so a mismatch names the property that differs.
  for (const auto& [id, value] : expected) EXPECT_EQ(Prop(id), value) << id;
  // Attach sends the internal-meeting init event to the cell exactly once.
  EXPECT_EQ(cell().Inputs(vm::kEventInitInternalMeeting).size(), 1u);

  // An event from the installed app model refreshes the reply property without any command.
  actions->FireEvent(1, Json(R"({"reply":true})"));
  EXPECT_EQ(Prop(vm::kPropMeetingActionReply), Variant(true));
  // A later invitation event replaces the session that Attach published.
  invitations_->FireEvent(1, Json(R"({"crewly_open_userid":"ou-2","crewly_session_key":"sk-2"})"));
  EXPECT_EQ(Prop(vm::kPropCrewlySession).Get("crewly_open_userid"), Variant("ou-2"));

  // A paid meeting being modified locks its recurrence; one occurrence hides the recurrence cell.
  Variant item = Json(R"({"meeting_id":"91","subject":"Paid","pay_meeting_type":1,"is_recurring_single":true})");
  // The item carries its own times, so the modify path can read the meeting's time span from it.
  item.Set("begin_time", At(kZone, 2026, 2, 4, 9, 0));
  item.Set("end_time", At(kZone, 2026, 2, 4, 10, 0));
  // The item is sent bare rather than wrapped in a meeting_item field, and the handler accepts
  // both shapes.
  Send(vm::kActionSetModifyMeetingInfo, item);
  // pay_meeting_type 1 on a meeting being modified turns the pay lock on and fills its tip text.
  EXPECT_EQ(Prop(vm::kPropPeriodMeetingPayLock).Get("is_period_meeting_pay_lock"), Variant(true));
  EXPECT_FALSE(Prop(vm::kPropPeriodMeetingPayLock).Get("text_period_meeting_pay_lock_tips").GetString().empty());
  // is_recurring_single hides the recurrence cell that Attach had shown.
  EXPECT_EQ(Prop(vm::kPropRecurringCellVisible), Variant(false));
  // The done button text switches from "Schedule" to "Save" once a meeting is being modified.
  EXPECT_EQ(Prop(vm::kPropDoneButtonText), Variant("Save"));
}

TEST_F(ScheduleViewModelCommandsTest, TextMapCarriesEveryKeyWithItsText) {
  Attach();
  // GetStatefulData returns the map of texts and flags that the form binds to.
  const Variant texts = view_model_->GetStatefulData();
  ASSERT_TRUE(texts.IsMap());
  for (const char* key :
       {"invite_placeholder", "text_expand_members", "text_fold_members", "text_member_limit_title",
        "text_subject_hint", "text_start_time", "text_end_time", "text_password_title", "text_time_zone",
        "text_meeting_begin_time_title", "text_meeting_duration_title", "auto_generate_password",
        "is_open_meeting_password", "is_display_password", "text_password_hint", "text_password",
        "text_location_hint", "text_calendar_title", "text_use_calendar_checkbox_title", "text_calendar_ical_title",
        "text_calendar_outlook_title", "text_calendar_other_title", "text_check_calendar", "text_calendar_tips",
        "text_login_users_only", "text_location", "text_subject", "text_invite_member", "text_invite_member_hint",
        "text_host_member", "text_host_member_hint", "text_password_switch", "text_settings",
        "text_membership_type_all", "text_membership_type_internal", "text_capacity_card_title",
        "membership_type_lock", "text_is_period_meeting", "text_period_meeting_recurring_rule",
        "text_period_meeting_until_rule", "text_period_meeting_calendar_tips", "text_period_meeting_edit_tips",
        "text_period_meeting_sub_time", "text_lock_tip", "more_text", "show_period_new", "default_limit_for_normal",
        "text_membership_limit", "text_membership_type", "membership_type", "login_user_only_visible",
        "schedule_button_text", "text_capacity_card_cancel_selection", "text_capacity_card_cancel_selection_tips",
        "text_capacity_card_change_selection", "schedule_meeting_room", "meeting_room_label"}) {
    // ASSERT stops at the first missing key, because Get on an absent key would make the later
    // checks meaningless.
    ASSERT_TRUE(texts.Has(key)) << key;
    const Variant value = texts.Get(key);
    // Only string values are checked, because entries such as the password and visibility flags
    // may hold other types.
    if (value.IsString()) {
      EXPECT_FALSE(value.StringRef().empty()) << key;
      // The failure message treats a value containing "[0x" as a key whose text was never
      // resolved.
      EXPECT_EQ(value.StringRef().find("[0x"), std::string::npos) << key << " has no text: " << value.StringRef();
    }
  }
  EXPECT_EQ(texts.Get("schedule_button_text"), Variant("Schedule"));
}

TEST_F(ScheduleViewModelCommandsTest, RoutePasswordIsDecodedAndNeverLogged) {
  Attach();
  tarvix_test::LogCapture logs;
  Variant params = Variant::MakeMap();
  params.Set("enable_password", "1");
  // The route carries the password in Base64, and the model must decode it before publishing.
  params.Set("password", util::crypto::Base64Encode("Qx7!pw"));
  // OnNewParams after Attach applies the parameters at once instead of storing them for later.
  view_model_->OnNewParams(params);
  EXPECT_EQ(Prop(vm::kPropPasswordSwitch), Variant(true));
  EXPECT_EQ(Prop(vm::kPropPassword), Variant("Qx7!pw"));
  // Neither the decoded password nor its encoding may appear in any captured log line.
  EXPECT_FALSE(logs.Contains("Qx7!pw")) << logs.Dump();

  // The enable flag is still "1"; only the password is replaced with text that is not valid
  // Base64.
  params.Set("password", "not*base64!");
  view_model_->OnNewParams(params);
  // A password that fails to decode is published as empty rather than as the raw input.
  EXPECT_EQ(Prop(vm::kPropPassword), Variant(""));
  EXPECT_TRUE(logs.Contains("password is not base64", 1));
  // The log names the problem but not the rejected value.
  EXPECT_FALSE(logs.Contains("not*base64!")) << logs.Dump();

  // The params map is replaced with one that holds no password key, so only the switch is tested.
  params = Json(R"({"enable_password":"0"})");
  view_model_->OnNewParams(params);
  EXPECT_EQ(Prop(vm::kPropPasswordSwitch), Variant(false));
}

TEST_F(ScheduleViewModelCommandsTest, RouteParametersGivenBeforeAttachWinOverTheDefaults) {
  // Build creates the model without a view, so the parameters below are stored rather than
  // published.
  Build();
  const int64_t begin = At(kZone, 2026, 2, 5, 14, 0);
  Variant params = Variant::MakeMap();
  params.Set("subject", "Budget review");
  // Route times arrive as decimal strings and are parsed into seconds.
  params.Set("begin_time", std::to_string(begin));
  // 2700 seconds after the start gives a 45-minute meeting.
  params.Set("end_time", std::to_string(begin + 2700));
  params.Set("create_from", "7");
  // is_crewly_sso "1" turns into from_qw "1" in the explore report sent when the page is shown.
  params.Set("is_crewly_sso", "1");
  view_model_->OnNewParams(params);
  // Attach applies the stored parameters after its defaults, so they overwrite the default subject
  // and times.
  Attach();
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("Budget review"));
  EXPECT_EQ(view_model_->begin_time(), begin);
  EXPECT_EQ(view_model_->end_time(), begin + 2700);
  // The explore report carries only from_qw, which is derived from is_crewly_sso.
  EXPECT_EQ(analytics_.LastProperties("schedulemeetingpage_null_null_null_null_explore_null"),
            Json(R"({"from_qw":"1"})"));

  analytics_.Clear();
  // platformId "velbo" triggers a second report, and the missing SSO flag makes from_qw "0"; "12x"
  // is not a number.
  view_model_->OnNewParams(Json(R"({"platformId":"velbo","begin_time":"12x","end_time":"5"})"));
  EXPECT_EQ(analytics_.LastProperties("schedulemeetingpage_null_null_null_null_explore_null"),
            Json(R"({"from_qw":"0"})"));
  EXPECT_EQ(analytics_.LastProperties("velborecognition_schedulemeetingpage_advance"), Json(R"({"from_velbo":"1"})"));
  // The begin time from the first call survives, so a bad time in the new parameters is not
  // applied.
  EXPECT_EQ(view_model_->begin_time(), begin) << "malformed times change nothing";
}

TEST_F(ScheduleViewModelCommandsTest, RouterParamsCommandAppliesAndTellsTheCells) {
  Attach();
  // The router command applies its map as route parameters, so the subject is published at once.
  Send(vm::kActionUpdateRouterParams, Json(R"({"subject":"Sync"})"));
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("Sync"));
  // Cells learn of the change through a common event, with the original map under "param".
  const std::vector<Variant> events = cell().CommonEvents("update_router_params");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Get("param"), Json(R"({"subject":"Sync"})"));
}

TEST_F(ScheduleViewModelCommandsTest, PasswordSwitchNeedsItsKeyAndMayGenerateAPassword) {
  Attach();
  tarvix_test::LogCapture logs;
  // The map lacks has_password, so the handler logs the problem and leaves the switch untouched.
  Send(vm::kActionUpdatePassword, Json(R"({"on":true})"));
  EXPECT_TRUE(logs.Contains("invalid params: ", 1));
  EXPECT_TRUE(logs.Contains("; need 'has_password'", 1));
  EXPECT_FALSE(view_model_->has_password());

  // The flag is set after Attach and still takes effect, so the handler reads it when the command
  // arrives.
  config_["pre-meeting/auto_generate_random_password"] = Variant(true);
  Send(vm::kActionUpdatePassword, Json(R"({"has_password":true})"));
  EXPECT_TRUE(view_model_->has_password());
  const std::string password = Prop(vm::kPropPassword).GetString();
  // A generated password is six characters long, and the next line checks that each one is a
  // decimal digit.
  EXPECT_EQ(password.size(), 6u);
  EXPECT_EQ(password.find_first_not_of("0123456789"), std::string::npos);
  // The click report records the new switch state as "1" or "0".
  EXPECT_EQ(analytics_.LastProperties("e#schedule_meeting#password#click"), Json(R"({"is_on":"1"})"));

  Send(vm::kActionUpdatePassword, Json(R"({"has_password":false})"));
  EXPECT_EQ(analytics_.LastProperties("e#schedule_meeting#password#click"), Json(R"({"is_on":"0"})"));
}

TEST_F(ScheduleViewModelCommandsTest, ReportsAndMalformedArguments) {
  Attach();
  tarvix_test::LogCapture logs;
  // A null argument fails validation, so no exposure report is sent.
  Send(vm::kActionReportExposure, Variant());
  EXPECT_TRUE(logs.Contains(" invalid params ", 1));
  EXPECT_FALSE(analytics_.Has("e#schedule_meeting#all#exposure"));
  // An empty map passes, which shows the handler needs a map but no particular key.
  Send(vm::kActionReportExposure, Json("{}"));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#all#exposure"));

  // The map lacks member_join_mute_type, so neither click report is sent.
  Send(vm::kActionMuteOnJoinClick, Json("{}"));
  EXPECT_TRUE(logs.Contains("param is invalid.", 1));
  EXPECT_FALSE(analytics_.Has("schedulemeetingpage_null_null_joinmicset_null_null_click"));
  // A valid mute type sends two separate click reports.
  Send(vm::kActionMuteOnJoinClick, Json(R"({"member_join_mute_type":2})"));
  EXPECT_TRUE(analytics_.Has("schedulemeetingpage_null_null_joinmicset_null_null_click"));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#mute_when_member_join_meeting#click"));

  // These three commands take no argument and each sends one click report.
  Send(vm::kActionTimeZoneClickReport);
  Send(vm::kActionDurationClickReport);
  Send(vm::kActionSubjectClearReport);
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#time_zone#click"));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#meeting_duration#click"));
  EXPECT_TRUE(analytics_.Has("schedule_meeting_theme_delete_click"));

  // The entrance string is checked against known values; an unknown one is logged by name.
  Send(vm::kActionChangePayPlan, Variant("elsewhere"));
  EXPECT_TRUE(logs.Contains("invalid entrance: elsewhere", 1));
  // An accepted entrance appears inside the click event name, as schedule_pay_tips_pay_pro_click
  // shows.
  Send(vm::kActionChangePayPlan, Variant("pay_pro"));
  EXPECT_TRUE(analytics_.Has("schedule_pay_tips_pay_pro_click"));

  // A null argument is rejected, because the subject must arrive as a string.
  Send(vm::kActionUpdatePreMeetingName, Variant());
  EXPECT_TRUE(logs.Contains("params is error.", 1));
  // cal_name "x" is not a recognised share target, so nothing is dispatched to the cells.
  Send(vm::kActionDidFinishSharing, Json(R"({"cal_name":"x"})"));
  EXPECT_TRUE(logs.Contains("invalid share target", 1));
  EXPECT_TRUE(cell().CommonEvents("dispatch_schedule_meeting_info").empty());
}

// The view reports its exposure before the meeting is loaded: its flag names the modification.
TEST_F(ScheduleViewModelCommandsTest, ExposureReportFollowsTheViewsModifyFlag) {
  Attach();
  // Each case pairs the exposure argument with the single event name it must produce.
  const std::pair<Variant, const char*> cases[] = {
      {Variant(true), "e#modify_schedule_meeting#all#exposure"},
      {Variant(false), "e#schedule_meeting#all#exposure"},
      {Json("{}"), "e#schedule_meeting#all#exposure"},
  };
  for (const auto& [args, event] : cases) {
    SCOPED_TRACE(args.ToString());
    analytics_.Clear();
    Send(vm::kActionReportExposure, args);
    // The whole list is compared, so exactly one exposure event is sent per command.
    EXPECT_EQ(analytics_.Names(), std::vector<std::string>{event});
  }
}

// The view sends the subject as the user edits it (command 636172594) and shows it itself.
TEST_F(ScheduleViewModelCommandsTest, SubjectTheUserTypedOutlivesProfileChanges) {
  Attach();
  ASSERT_EQ(Prop(vm::kPropSubject), Variant("Ada's meeting"));
  // The view's set counter is saved so the checks below can count republishes of the subject.
  const int sets = view_.sets[vm::kPropSubject];

  // The view echoes the default subject: it stays a default and follows the nickname.
  Send(vm::kActionUpdatePreMeetingName, Variant("Ada's meeting"));
  // Setting the profile reply and then firing the same event makes the model re-read the nickname.
  profile_->SetReply(12, Json(R"({"nickname":"Bea","app_uid":"u-1"})"));
  profile_->FireEvent(12, Json("{}"));
  // The echoed subject still equals the default, so it is rebuilt from the new nickname, "Bea".
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("Bea's meeting"));
  // One more set shows the rebuilt default was published to the view.
  EXPECT_EQ(view_.sets[vm::kPropSubject], sets + 1);

  // The user's own subject is neither echoed back nor replaced later.
  Send(vm::kActionUpdatePreMeetingName, Variant("Roadmap"));
  profile_->SetReply(12, Json(R"({"nickname":"Cy","app_uid":"u-1"})"));
  profile_->FireEvent(12, Json("{}"));
  // The count is unchanged, so "Roadmap" was not echoed back and the nickname change did not
  // overwrite it.
  EXPECT_EQ(view_.sets[vm::kPropSubject], sets + 1);
  // The nickname itself is still published even though the subject no longer follows it.
  EXPECT_EQ(Prop(vm::kPropNickname), Variant("Cy"));

  tarvix_test::LogCapture logs;
  // An integer is not a valid subject, so the handler logs an error.
  Send(vm::kActionUpdatePreMeetingName, Variant(7));
  EXPECT_TRUE(logs.Contains("params is error.", 1));
}

TEST_F(ScheduleViewModelCommandsTest, TitlesAndCalendarCellFollowTheKindOfForm) {
  Attach();
  EXPECT_EQ(Prop(vm::kPropWindowTitle), Variant("Schedule meeting"));
  EXPECT_EQ(Prop(vm::kPropDialogTitle), Variant("Schedule meeting"));
  // The calendar cell starts unchecked in a plain schedule form.
  EXPECT_EQ(Prop(vm::kPropCalendarCellChecked), Variant(false));
  Send(vm::kActionSetCalendarChecked, Variant(true));
  EXPECT_EQ(Prop(vm::kPropCalendarCellChecked), Variant(true));

  // The schedule view hands over the bare meeting item.
  const int64_t begin = At(kZone, 2026, 2, 10, 9, 0);
  // The item is built as a bare map, not wrapped under meeting_item.
  Variant item = Variant::MakeMap();
  item.Set("meeting_id", uint64_t{78});
  item.Set("subject", "Planning");
  item.Set("begin_time", begin);
  item.Set("end_time", begin + 2700);
  Send(vm::kActionSetModifyMeetingInfo, item);
  EXPECT_TRUE(view_model_->is_modify());
  // The duration is end minus begin: 2700 seconds.
  EXPECT_EQ(view_model_->duration(), 2700);
  EXPECT_EQ(Prop(vm::kPropModifySubject), Variant("Planning"));
  // Both titles switch to the modify wording once an item has been loaded.
  EXPECT_EQ(Prop(vm::kPropWindowTitle), Variant("Modify meeting"));
  EXPECT_EQ(Prop(vm::kPropDialogTitle), Variant("Modify meeting"));

  // A private meeting goes out through the messenger: the calendar is never checked for it.
  view_model_->DetachView(&view_);
  // The old model is destroyed so the next Attach builds a new one that reads the changed config.
  view_model_.reset();
  // Meeting type 1 in config selects the kind of form that the preceding comment calls private.
  config_[vm::kConfigScheduleMeetingType] = Variant(1);
  config_[vm::kConfigCalendarChecked] = Variant(true);
  Attach();
  // The stored calendar choice is still published as checked.
  EXPECT_EQ(Prop(vm::kPropCalendarChecked), Variant(true));
  // The cell's checkbox stays unchecked for this meeting type despite that stored choice.
  EXPECT_EQ(Prop(vm::kPropCalendarCellChecked), Variant(false));
  Send(vm::kActionSetCalendarChecked, Variant(true));
  // The checkbox stays unchecked even after an explicit command to check it.
  EXPECT_EQ(Prop(vm::kPropCalendarCellChecked), Variant(false));
}

// Commands that report, forward or navigate, each with what it leaves behind; a malformed
// argument leaves nothing.
TEST_F(ScheduleViewModelCommandsTest, ReportForwardAndNavigationCommands) {
  // The handle keeps the installed app model alive for the duration of the cases.
  auto cards = FakeAppModel::Install(556);
  // The configure service is moved to memory so the portal host below is not persisted; the last
  // line of the test resets it.
  tarvixsdk::QueryConfigureService()->UseMemory();
  tarvixsdk::QueryConfigureService()->SetString("web_portal_host", "meet.example.com");
  Variant forwarded;
  // The handler records the forwarded input and returns true, so the module-service case can
  // compare it.
  framework::module::GetModuleService()->SetCallHandler([&forwarded](const Variant& input, Variant*) {
    forwarded = input;
    return true;
  });
  Attach();
  // Each case names itself for SCOPED_TRACE, sends one command and runs its own check.
  struct Case {
    const char* name;
    int command;
    Variant args;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"add-calendar report", vm::kActionAddCalendarClickReport, Json(R"({"operate_from":2})"),
       [this] {
         EXPECT_EQ(analytics_.LastProperties("meetingdetail_null_null_addcalendar_null_null_click"),
                   Json(R"({"operate_from":2})"));
       }},
      {"member limit chosen", vm::kActionMemberShipTypeSelected, Json(R"({"member_limit_type":3})"),
       [this] { EXPECT_TRUE(analytics_.Has("e#schedule_meeting#member_limit#click")); }},
      {"member limit without its key", vm::kActionMemberShipTypeSelected, Json("{}"),
       [this] { EXPECT_FALSE(analytics_.Has("e#schedule_meeting#member_limit#click")); }},
      {"pay tip closed for good", vm::kActionCloseTips, Json(R"({"tips_type":"pay","no_more_tips":true})"),
       [this] {
         EXPECT_TRUE(analytics_.Has("schedule_pay_tips_close_click"));
         // no_more_tips on a "pay" tip stores an always-hide flag under the .free key.
         EXPECT_EQ(config_["schedule.tips.always_hide.free"], Variant(true));
       }},
      {"over-duration tip closed", vm::kActionCloseTips, Json(R"({"tips_type":"over_duration"})"),
       [this] {
         EXPECT_TRUE(analytics_.Has("schedule_over_duration_tips_close_click"));
         // Without no_more_tips only the report is sent, and no always-hide key is written.
         EXPECT_FALSE(config_.count("schedule.tips.always_hide.pro"));
       }},
      {"unknown tip", vm::kActionCloseTips, Json(R"({"tips_type":"ad","no_more_tips":true})"),
       [this] { EXPECT_TRUE(analytics_.Names().empty()); }},
      {"invite result toast", vm::kActionCrewlyInviteResultToast, Variant(9),
       [this] {
         // Error code 9 selects this toast text and a two-second duration, and the code is also
         // reported.
         EXPECT_EQ(host_.LastToastText(), "Some invitations could not be sent. Check the invitees and try again.");
         EXPECT_EQ(host_.toasts().back().duration_ms, 2000);
         EXPECT_EQ(analytics_.LastProperties("schedule_click_invite_crewly_result"), Json(R"({"error_code":9})"));
       }},
      {"invite result toast without a code", vm::kActionCrewlyInviteResultToast, Json("{}"),
       [this] { EXPECT_TRUE(host_.toasts().empty()); }},
      {"unavailable option", vm::kActionShowToast, Variant(),
       [this] { EXPECT_EQ(host_.LastToastText(), "This option is not available for this meeting."); }},
      {"invitation model call", vm::kActionInviteModelCall, Json(R"({"action":"resend"})"),
       [this] { EXPECT_EQ(invitations_->LastInput(1), Json(R"({"action":"resend"})")); }},
      {"module service call", vm::kActionModuleServiceCall, Json(R"({"service":"docs"})"),
       [&forwarded] { EXPECT_EQ(forwarded, Json(R"({"service":"docs"})")); }},
      {"pick messenger contacts", vm::kActionPickCrewlyItems, Json(R"({"max":5})"),
       [this] {
         // The argument reaches the cell unchanged as the pick event's input.
         EXPECT_EQ(cell().Inputs(vm::kEventInvitePickCrewlyItems), std::vector<Variant>{Json(R"({"max":5})")});
       }},
      {"invitee removed", vm::kActionRemoveInvitee, Json(R"({"user_type":2,"invite_list":[]})"),
       [this] {
         // The map is passed through unchanged as the update input.
         EXPECT_EQ(cell().Inputs(vm::kEventInviteUpdateInviteeItems),
                   std::vector<Variant>{Json(R"({"user_type":2,"invite_list":[]})")});
       }},
      {"invitee removed without a list", vm::kActionRemoveInvitee, Json(R"({"user_type":2})"),
       [this] { EXPECT_TRUE(cell().Inputs(vm::kEventInviteUpdateInviteeItems).empty()); }},
      {"back to the type chooser", vm::kActionBackToScheduleSelect, Variant(),
       [this] {
         ASSERT_NE(host_.LastPush(), nullptr);
         // Going back pushes the type-chooser route onto the host.
         EXPECT_EQ(host_.LastPush()->route, "tarvix://page/premeeting/schedule_select");
       }},
      {"transfer introduction", vm::kActionOpenTransferIntroduction, Variant(),
       [this] {
         ASSERT_FALSE(host_.opened_web_pages().empty());
         // The URL is built from the web_portal_host value set at the start of the test.
         EXPECT_NE(host_.opened_web_pages().back().url.find("meet.example.com/v2/hybrid/transfer/introduction"),
                   std::string::npos)
             << host_.opened_web_pages().back().url;
       }},
      {"end-time list shown", vm::kActionShowEndTimeList, Variant(true),
       [this] { EXPECT_EQ(Prop(vm::kPropEndTimeList).Get("show"), Variant(true)); }},
      {"accepted and ignored", vm::kActionIgnored, Json(R"({"x":1})"),
       [this] {
         // The ignored command is accepted but leaves no toast, navigation or cell event.
         EXPECT_TRUE(host_.toasts().empty());
         EXPECT_TRUE(host_.navigations().empty());
         EXPECT_TRUE(cell().events.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    analytics_.Clear();
    // Host records and cell events are cleared each time, so every check sees only its own
    // command.
    host_.ClearRecords();
    cell().events.clear();
    Send(c.command, c.args);
    c.check();
  }
  // The handler is removed so that no later call reaches a lambda holding a reference to the local
  // forwarded.
  framework::module::GetModuleService()->SetCallHandler(nullptr);
  tarvixsdk::QueryConfigureService()->UseMemory();
}

TEST_F(ScheduleViewModelCommandsTest, CalendarChoicesArePublishedAndStored) {
  Attach();
  Send(vm::kActionSetCalendarEnable, Variant(true));
  Send(vm::kActionSetCalendarChecked, Variant(false));
  Send(vm::kActionSetUserCalendarAppId, Variant("Evolution"));
  EXPECT_EQ(Prop(vm::kPropCalendarEnable), Variant(true));
  EXPECT_EQ(Prop(vm::kPropCalendarChecked), Variant(false));
  EXPECT_EQ(Prop(vm::kPropCalendarAppName), Variant("Evolution"));
  // Each calendar choice is also written to config under its own key.
  EXPECT_EQ(config_["schedule.calendar.enable"], Variant(true));
  EXPECT_EQ(config_["schedule.user.select.calendar_checked"], Variant(false));
  EXPECT_EQ(config_["calendar.app_name"], Variant("Evolution"));

  // A loading line given by id alone gets its text.
  Send(vm::kActionShowCalendarLoading, Json(R"({"show":true,"line_first_id":2544319779,"line_second":"wait"})"));
  const Variant loading = Prop(vm::kPropCalendarLoading);
  // The id has been turned into its text, while line_second is passed through as given.
  EXPECT_EQ(loading.Get("line_first"), Variant("Couldn't connect to the calendar"));
  EXPECT_EQ(loading.Get("line_second"), Variant("wait"));

  Send(vm::kActionCalendarClickReport, Json(R"({"calendar_meeting_type":1})"));
  // The report's properties are the argument map exactly.
  EXPECT_EQ(analytics_.LastProperties("meeting_calendar_modify"), Json(R"({"calendar_meeting_type":1})"));
}

TEST_F(ScheduleViewModelCommandsTest, NotificationTimestampRoundTrip) {
  Attach();
  // The timestamp is stored as given, and the get command below publishes it.
  Send(vm::kActionSetNotifyTimestamp, Variant(uint64_t{1770000000}));
  Send(vm::kActionGetNotifyTimestamp);
  EXPECT_EQ(Prop(vm::kPropNotifyTimestamp).GetUint64(), 1770000000u);
  // A string is not a timestamp, so the stored value stays 1770000000.
  Send(vm::kActionSetNotifyTimestamp, Variant("soon"));
  Send(vm::kActionGetNotifyTimestamp);
  EXPECT_EQ(Prop(vm::kPropNotifyTimestamp).GetUint64(), 1770000000u);
  // The no-notify flag is read from config when the get command arrives.
  config_["schedule.plugin.no_notify"] = Variant(true);
  Send(vm::kActionGetNoNotify);
  EXPECT_EQ(Prop(vm::kPropNoNotify), Variant(true));
}

TEST_F(ScheduleViewModelCommandsTest, CapacityCardSelectionDescribesTheCardAndCancels) {
  // Installing this app model lets the test push card-list events to the form.
  auto cards = FakeAppModel::Install(602);
  Attach();
  const int64_t expire = At(kZone, 2026, 3, 1, 18, 30);
  Variant list = Variant::MakeArray();
  Variant card = Variant::MakeMap();
  card.Set("card_id", "c-1");
  card.Set("upgrade_capacity", 500);
  card.Set("expire_time", expire);
  list.Add(card);
  Variant event = Variant::MakeMap();
  event.Set("card_list", list);
  // The card-list event must arrive before a card can be selected by id.
  cards->FireEvent(1, event);

  // Selecting c-1 publishes its capacity of 500 and a description built from that capacity and its
  // expire time.
  Send(vm::kActionUpdateSelectedCardId, Variant("c-1"));
  EXPECT_EQ(Prop(vm::kPropCapacityCardChanged),
            Json(R"({"invite_max_count":500,"text_desc":"Up to 500 participants, valid until 2026/03/01 18:30"})"));
  EXPECT_EQ(Prop(vm::kPropCapacityCardCell).Get("cancellable"), Variant(true));
  // capacityCardsNum counts the cards in the list, one here; the blue colour marks an active
  // selection.
  EXPECT_EQ(Prop(vm::kPropCapacityCardCellStyle), Json(R"({"capacityCardsNum":1,"desc_color":"#006FFF"})"));

  tarvix_test::LogCapture logs;
  // An integer card id is not accepted; the model logs it as unknown params.
  Send(vm::kActionUpdateSelectedCardId, Variant(42));
  EXPECT_TRUE(logs.Contains("unknown params: ", 1));

  // Cancelling resets invite_max_count to 0 and switches the description to the grey colour.
  Send(vm::kActionCancelCapacityCard);
  EXPECT_EQ(Prop(vm::kPropCapacityCardChanged).Get("invite_max_count"), Variant(0));
  EXPECT_EQ(Prop(vm::kPropCapacityCardCellStyle).Get("desc_color"), Variant("#8F959E"));
  EXPECT_TRUE(analytics_.Has("schedulemeetingpage_null_null_numberlimit_canceluseexperiencecard_null_click"));

  Send(vm::kActionOpenCapacityCardList);
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, "tarvix://page/capacity_card_list");
  // The card list opens with an empty selected_card_id, because the selection was just cancelled.
  EXPECT_EQ(host_.LastPush()->params, Json(R"({"selected_card_id":""})"));
}

TEST_F(ScheduleViewModelCommandsTest, MemberLimitListAndUpgrade) {
  auto limits = FakeAppModel::Install(556);
  Attach();
  // No reply has been set yet, so loading the limits fails and a toast is shown.
  Send(vm::kActionShowMemberLimitList);
  EXPECT_EQ(host_.LastToastText(), "Couldn't load the participant limits. Try again later.");
  limits->SetReply(1, Json(R"({"default_limit_for_normal":300,"item_desc":[{"limit":300},{"limit":1000}]})"));
  Send(vm::kActionShowMemberLimitList);
  // With a reply set, the list is published along with its default limit of 300.
  EXPECT_EQ(Prop(vm::kPropMemberLimitList).Get("default_limit_for_normal"), Variant(300));

  // Without a pay type in the profile, the upgrade click sends the personal-version report.
  Send(vm::kActionMemberLimitUpgradeClick);
  EXPECT_TRUE(analytics_.Has("schedulemeetingpage_null_null_numberlimit_personalversion_null_click"));
  // A profile reply with pay_type 3 makes the same click send the business-and-enterprise report.
  profile_->SetReply(16, Json(R"({"pay_type":3})"));
  Send(vm::kActionMemberLimitUpgradeClick);
  EXPECT_TRUE(analytics_.Has("schedulemeetingpage_null_null_numberlimit_businessandenterpriseversion_null_click"));
}

TEST_F(ScheduleViewModelCommandsTest, CloseAsksTheCellsOnlyForACompanyAccountWithRooms) {
  Attach();
  // With no meeting-room config, close pops the schedule route right away and tells the cells that
  // the window closed.
  Send(vm::kActionClose, Variant(false));
  ASSERT_EQ(host_.pops().size(), 1u);
  EXPECT_EQ(host_.pops()[0].route, "tarvix://page/premeeting/schedule");
  EXPECT_EQ(cell().CommonEvents("on_closed_schedule_window").size(), 1u);
  EXPECT_TRUE(cell().Inputs(vm::kEventCheckIsHasItMeetingRoom).empty());
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#cancel#click"));

  host_.ClearRecords();
  // The visibility flag and an account reply with auth_type 1 and a corp_id together make close
  // ask the cells first.
  config_["pre-meeting/schedule_it_meeting_room_visible"] = Variant(true);
  account_->SetReply(3, Json(R"({"auth_type":1,"corp_id":"corp-9"})"));
  // The cell's answer need_pop false tells the model not to pop the page.
  cell().answers[vm::kEventCheckIsHasItMeetingRoom] = Json(R"({"need_pop":false})");
  Send(vm::kActionClose, Variant(true));
  const std::vector<Variant> asked = cell().Inputs(vm::kEventCheckIsHasItMeetingRoom);
  ASSERT_EQ(asked.size(), 1u);
  // The command's boolean reaches the cell as is_back_to_schedule_select.
  EXPECT_EQ(asked[0], Json(R"({"is_back_to_schedule_select":true})"));
  EXPECT_TRUE(host_.pops().empty());
}

TEST_F(ScheduleViewModelCommandsTest, InternalMeetingAndScheduleFlagsReachTheCells) {
  Attach();
  // The boolean reaches the cells under "param" of the switch event.
  Send(vm::kActionSetInternalMeeting, Variant(true));
  ASSERT_EQ(cell().CommonEvents("update_internal_meeting_switch").size(), 1u);
  EXPECT_EQ(cell().CommonEvents("update_internal_meeting_switch")[0].Get("param"), Variant(true));

  Send(vm::kActionSelectScheduleMeetingType, Json(R"({"schedule_meeting_type_selected":0})"));
  // Type 0 is published with its description, "Regular meeting".
  EXPECT_EQ(Prop(vm::kPropInternalMeetingSelected),
            Json(R"({"schedule_meeting_type_selected":0,"schedule_meeting_type_desc":"Regular meeting"})"));
  // Selecting a type re-sends the internal-meeting switch event, which makes two events in total.
  EXPECT_EQ(cell().CommonEvents("update_internal_meeting_switch").size(), 2u);

  Send(vm::kActionSetIsIsScheduleMeeting, Variant(true));
  EXPECT_EQ(cell().CommonEvents("is_schedule_meeting_flag").size(), 1u);
  Send(vm::kActionScrollFinish);
  ASSERT_EQ(cell().CommonEvents("on_scroll_finish").size(), 1u);
  // Scroll-finish passes 0 as its param.
  EXPECT_EQ(cell().CommonEvents("on_scroll_finish")[0].Get("param"), Variant(0));
}

TEST_F(ScheduleViewModelCommandsTest, CommandIdsListEveryFormCommandButTheIgnoredOne) {
  // Only Build is called, because CommandIds must be available before a view is attached.
  Build();
  std::set<int> expected(std::begin(kAllCommands), std::end(kAllCommands));
  // kActionIgnored is accepted by dispatch but not listed, so it is removed from the expected set.
  expected.erase(vm::kActionIgnored);
  const std::vector<int> ids = view_model_->CommandIds();
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected);
  // Set equality cannot see duplicates, so the sizes are compared as well.
  EXPECT_EQ(ids.size(), expected.size()) << "an id is listed twice";
}

TEST_F(ScheduleViewModelCommandsTest, EveryExtensionCommandIsRegisteredWhileAttachedOnly) {
  const char* const kNames[] = {
      vm::kCommandScheduleCommon, vm::kCommandScheduleScrollToEnd, vm::kCommandInviteRouter,
      vm::kCommandInviteSetResolveState, vm::kCommandCommitButtonLock, vm::kCommandMeetingRoomPeriodSelect,
      vm::kCommandClickInviteMemberFailAlert, vm::kCommandQueryMsMeetingIdInfo, vm::kCommandInternalMeetingState,
      vm::kCommandThirdUpdateScheduleWaitingInfo, vm::kCommandThirdUpdateScheduleMuteInfo,
      vm::kCommandThirdUpdateScheduleSubjectInfo, vm::kCommandThirdUpdateAutoRecordType,
      vm::kCommandThirdUpdateAllowInBeforeHost, vm::kCommandCrewlyConnectTypeChange,
  };
  Attach();
  // While attached, every extension command finds a handler and returns true.
  for (const char* name : kNames) EXPECT_TRUE(cell().ExecuteCommand(name, Variant())) << name;
  view_model_->DetachView(&view_);
  // After detaching, every command returns false, so registration lasts only while a view is
  // attached.
  for (const char* name : kNames) EXPECT_FALSE(cell().ExecuteCommand(name, Variant())) << name;
}

TEST_F(ScheduleViewModelCommandsTest, ExtensionCommandsReFireAndSetTheFormState) {
  Attach();
  // The cell command is re-sent as a third-party update event, with its event_type naming the
  // change.
  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandThirdUpdateAutoRecordType, Json(R"({"type":2})")));
  const std::vector<Variant> third = cell().Inputs(vm::kEventThirdUpdateScheduleInfo);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].Get("event_type"), Variant("update_auto_record_type"));

  // State 3 moves the form to the failed state and stores the message as error_msg.
  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandScheduleCommon, Json(R"({"state":3,"action":1,"msg":"room taken"})")));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed);
  EXPECT_EQ(view_model_->GetStatefulData().Get("error_msg"), Variant("room taken"));
  // State 9 is not recognised, so the form keeps its failed state.
  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandScheduleCommon, Json(R"({"state":9})")));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed) << "unknown states change nothing";

  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandScheduleScrollToEnd, Json("{}")));
  // The scroll target is the id of the cell that sent the command.
  EXPECT_EQ(Prop(vm::kPropScrollToExtension).Get("extension_id"), Variant(ProbeRuntime::kCellId));

  ASSERT_TRUE(cell().ExecuteCommand(vm::kCommandInviteSetResolveState, Json(R"({"host_has_invalid":true})")));
  // The invitee state is published with the flag the cell sent.
  EXPECT_EQ(Prop(vm::kPropInviteeState).Get("host_has_invalid"), Variant(true));

  // Once detached, the cells' commands find no handler.
  view_model_->DetachView(&view_);
  EXPECT_FALSE(cell().ExecuteCommand(vm::kCommandCommitButtonLock, Json(R"({"enable":false})")));
}

TEST_F(ScheduleViewModelCommandsTest, InviteListsReachTheInviteCells) {
  Attach();
  // The view's invite_list_array is forwarded to the cells under the name invite_list.
  Send(vm::kActionUpdateInviteList, Json(R"({"user_type":1,"invite_list_array":[{"app_uid":"h"}]})"));
  std::vector<Variant> updates = cell().Inputs(vm::kEventInviteUpdateInviteeItems);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0], Json(R"({"user_type":1,"invite_list":[{"app_uid":"h"}]})"));

  tarvix_test::LogCapture logs;
  // A string in place of an array is rejected, so the count stays at the earlier single update.
  Send(vm::kActionUpdateInviteList, Json(R"({"user_type":1,"invite_list_array":"h"})"));
  EXPECT_TRUE(logs.Contains("invalid params: ", 1));
  EXPECT_EQ(cell().Inputs(vm::kEventInviteUpdateInviteeItems).size(), 1u);

  // An init request re-sends the list stored from the earlier valid update for that user type.
  Send(vm::kActionInviteeInit, Json(R"({"user_type":1,"is_init":true})"));
  updates = cell().Inputs(vm::kEventInviteUpdateInviteeItems);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[1].Get("invite_list"), Json(R"([{"app_uid":"h"}])"));

  Send(vm::kActionCrewlyInviteError, Json(R"({"error_code":2})"));
  // Error code 2 selects this toast text and is also reported.
  EXPECT_EQ(host_.LastToastText(), "Too many invitees. Remove some and try again.");
  EXPECT_EQ(analytics_.LastProperties("schedule_click_invite_crewly_result"), Json(R"({"error_code":2})"));

  // Result 5 opens an alert rather than a toast.
  Send(vm::kActionCrewlyInviteResult, Variant(5));
  ASSERT_NE(host_.LastAlert(), nullptr);
  EXPECT_EQ(host_.LastAlert()->title, "Invitations not sent");
  EXPECT_EQ(host_.LastAlert()->negative_text, "Cancel");
}

TEST_F(ScheduleViewModelCommandsTest, ModifyLoadsTheMeetingIntoTheForm) {
  Attach();
  const int64_t begin = At(kZone, 2026, 2, 10, 9, 0);
  Variant item = Variant::MakeMap();
  item.Set("meeting_id", uint64_t{77});
  item.Set("subject", "Weekly sync");
  item.Set("begin_time", begin);
  item.Set("end_time", begin + 3600);
  item.Set("password", "123456");
  item.Set("time_zone_id", "Asia/Kathmandu");
  Variant args = Variant::MakeMap();
  // This form wraps the item under meeting_item and adds modify_scene, unlike the bare map used
  // elsewhere.
  args.Set("meeting_item", item);
  args.Set("modify_scene", 0);
  Send(vm::kActionSetModifyMeetingInfo, args);

  EXPECT_TRUE(view_model_->is_modify());
  EXPECT_EQ(Prop(vm::kPropModifySubject), Variant("Weekly sync"));
  EXPECT_EQ(Prop(vm::kPropPassword), Variant("123456"));
  EXPECT_EQ(view_model_->time_zone_id(), "Asia/Kathmandu");
  EXPECT_EQ(view_model_->begin_time(), begin);
  // The duration is end minus begin: 3600 seconds.
  EXPECT_EQ(view_model_->duration(), 3600);
  // The item is published to the view unchanged.
  EXPECT_EQ(Prop(vm::kPropMeetingItem), item);
  ASSERT_EQ(cell().CommonEvents("update_modify_meeting_flag").size(), 1u);
  ASSERT_EQ(cell().CommonEvents("update_meeting_item").size(), 1u);

  analytics_.Clear();
  // An empty exposure map now gives the modify event, because the model is modifying.
  Send(vm::kActionReportExposure, Json("{}"));
  EXPECT_TRUE(analytics_.Has("e#modify_schedule_meeting#all#exposure"));

  tarvix_test::LogCapture logs;
  // A string in place of a map under meeting_item is rejected and logged.
  Send(vm::kActionSetModifyMeetingInfo, Json(R"({"meeting_item":"77"})"));
  EXPECT_TRUE(logs.Contains("meeting_item is illegal!", 1));
}

TEST_F(ScheduleViewModelCommandsTest, QueriesAnItemAndStartsFromATemplate) {
  Attach();
  meetings_->SetReply(3, Json(R"({"result":0})"));
  Send(vm::kActionQueryMeetingItem, Json(R"({"meeting_id":"88"})"));
  // The query adds purpose_type 1 and query_flags 0 to the requested meeting id.
  EXPECT_EQ(meetings_->LastInput(3), Json(R"({"meeting_id":"88","purpose_type":1,"query_flags":0})"));
  // A reply event with purpose_type 1 fills the published meeting item.
  meetings_->FireEvent(3, Json(R"({"result":0,"purpose_type":1,"meeting_item":{"meeting_id":"88","subject":"S"}})"));
  EXPECT_EQ(Prop(vm::kPropMeetingItem).Get("subject"), Variant("S"));

  tarvix_test::LogCapture logs;
  Send(vm::kActionSetTemplateMeetingId, Variant("99"));
  // A failed reply for a template query, purpose_type 2, is logged as not found.
  meetings_->FireEvent(3, Json(R"({"result":4004,"purpose_type":2,"meeting_id":"99"})"));
  EXPECT_TRUE(logs.Contains("Meeting id not found", 3));

  const int64_t begin = view_model_->begin_time();
  Send(vm::kActionSetTemplateMeetingId, Variant("99"));
  // Template times of 1000 and 4600 give a span of 3600 seconds.
  meetings_->FireEvent(3, Json(R"({"result":0,"purpose_type":2,"meeting_item":{"meeting_id":"99","subject":"T",)"
                               R"("begin_time":1000,"end_time":4600}})"));
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("T"));
  // Only the span is taken from the template; the form's own start is kept.
  EXPECT_EQ(view_model_->begin_time(), begin) << "a template keeps the form's start";
  EXPECT_EQ(view_model_->duration(), 3600);
  EXPECT_EQ(cell().CommonEvents("update_template_meeting_info").size(), 1u);
}

TEST_F(ScheduleViewModelCommandsTest, RescheduleFromHistoryFillsTheForm) {
  Attach();
  history_->SetReply(44, Json(R"({"result":0})"));
  tarvix_test::LogCapture logs;
  // reschedule_params must be a map, so a string is logged and history is never called.
  view_model_->OnNewParams(Json(R"({"reschedule_from_history":"1","reschedule_params":"x"})"));
  EXPECT_TRUE(logs.Contains("reschedule_meeting params invalid", 1));
  EXPECT_EQ(history_->CallCount(44), 0);

  // A map is accepted and triggers exactly one history call.
  view_model_->OnNewParams(Json(R"({"reschedule_from_history":"1","reschedule_params":{"meeting_id":"5"}})"));
  EXPECT_EQ(history_->CallCount(44), 1);
  // Equal begin and end give a duration of 0, which is logged, while the subject is still applied.
  history_->FireEvent(44, Json(R"({"result":0,"schedule_info":{"subject":"Retro","begin_time":100,"end_time":100}})"));
  EXPECT_TRUE(logs.Contains("reschedule_meeting, duration 0", 3));
  EXPECT_EQ(Prop(vm::kPropSubject), Variant("Retro"));
  // A non-zero result is logged as a failure and fills nothing.
  history_->FireEvent(44, Json(R"({"result":7})"));
  EXPECT_TRUE(logs.Contains("reschedule_meeting failed", 3));
  // 2800 minus 100 gives a 2700-second duration.
  history_->FireEvent(44, Json(R"({"result":0,"schedule_info":{"subject":"Retro","begin_time":100,"end_time":2800}})"));
  EXPECT_EQ(view_model_->duration(), 2700);
  // Both successful replies, including the one with duration 0, send the update event; the failed
  // one does not.
  EXPECT_EQ(cell().CommonEvents("update_reschedule_meeting_info").size(), 2u);
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
