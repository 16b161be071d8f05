/*
 * Drives the submission of the schedule-meeting form, both for a new meeting and for a change to
 * an existing one, and then handles the meeting model's final events for it. HandleScheduleAction
 * and HandleModifyAction run the shared PrepareSubmitRequest, then their own checks, fill request_
 * through AddMeetingKeys and send it with the synchronous CallMeetingModel. An accepted call
 * records a pending action, a request token and a meeting id in schedule_flags_ and disables the
 * commit button. The complete events match their data against those flags with IsPendingReply,
 * clear them, publish a finished or failed state and move on to sharing through RunShareStep.
 * schedule_flags_ also keeps the args held back while the invitee-changed alert is open, so that
 * confirming the alert resubmits them.
 */
#include <QString>

#include "base/log/log.h"
#include "sdk/common/account_model_ids.h"
#include "framework/auth/auth_states.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/schedule_meeting_routes.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/util/configure_util.h"
#include "schedule_meeting/viewmodel/schedule_view_model.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_view_model_submit_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/common/account_util.h"
#include "sdk/common/meeting_util.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace utils = tarvix_common::utils;
namespace vm = schedule_vm;
namespace submit = schedule_vm::submit;

namespace {

// Seconds in half an hour; CheckScheduleTimeValid rounds the server time down to a multiple of
// this.
constexpr int64_t kHalfHour = 1800;

// Keys of the schedule flags map.
constexpr char kFlagDoSchedule[] = "do_schedule";
// Args saved when a commit stops; the invitee-changed alert's positive button resubmits whatever
// is stored here.
constexpr char kFlagRequest[] = "request";
// Which action the invitee-changed alert reruns; PrepareSubmitRequest stores it when do_schedule
// is false.
constexpr char kFlagResumeAction[] = "resume_action";
// Set by the alert's positive button so that the resubmitted commit skips the invitee check once;
// the next check removes it.
constexpr char kFlagInfoChangedConfirmed[] = "info_changed_confirmed";
// The action id of the submission whose final event is awaited; missing or zero means nothing is
// pending.
constexpr char kFlagPendingAction[] = "pending_action";
// The token sent in the pending request, compared with the token the final event carries.
constexpr char kFlagPendingToken[] = "pending_token";
// The fallback match for final events that carry no token.
constexpr char kFlagPendingMeetingId[] = "pending_meeting_id";
// Tells whether ModifyResultStep already ran for the pending modify, so the early result event and
// the complete event don't both run it.
constexpr char kFlagModifyResultDone[] = "modify_result_done";

// A missing result is reported as kResultNoMeetingModel; OnEventModifyComplete and
// ModifyResultStep both call this.
void ReportModifyResult(const Variant& reply) {
  analytics::LogEventWith2Properties("schedule_modify_result", "result",
                                     Variant(reply.Get("result").GetInt32(submit::kResultNoMeetingModel)), "error_msg",
                                     Variant(reply.Get("error_msg").GetString()));
}

// Used only in log text; any value other than kActionModify reads as "schedule", including the 0
// meaning nothing is pending.
const char* ActionName(int action) { return action == vm::kActionModify ? "modification" : "schedule"; }

// Tells one submission from another in the meeting model's final events; unique in the process.
std::string NextRequestToken() {
  static uint64_t count = 0;
  // Pre-increment, so the first token is "schedule-form-1" and the second is "schedule-form-2".
  return "schedule-form-" + std::to_string(++count);
}

// One submission at a time: the host answers each with its own final events.
bool RefuseWhilePending(const Variant& flags, int action) {
  // The key is removed once a complete event is matched, and it reads as 0 then.
  const int pending = flags.Get(kFlagPendingAction).GetInt32(0);
  if (pending == 0) return false;
  TLOG(3) << ActionName(action) << " commit ignored: the " << ActionName(pending) << " "
          << flags.Get(kFlagPendingToken).GetString() << " is still waiting for its result";
  return true;
}

// An alert with one button, as the form's checks show them.
void ShowCheckAlert(framework::UIViewModel* view_model, uint32_t title, uint32_t content, uint32_t positive) {
  // The title and content come from the asset strings, while the button text comes from
  // GetLocalizedString.
  framework::UIViewModel::AlertBuilder(view_model)
      .SetTitle(view_model->GetAssetLocalizedString(title))
      .SetContent(view_model->GetAssetLocalizedString(content))
      .SetPositiveText(view_model->GetLocalizedString(positive))
      .Show();
}

// Whitespace at both ends is trimmed, so a subject of "   " counts as blank even though it is not
// empty.
bool IsBlank(const std::string& text) { return QString::fromStdString(text).trimmed().isEmpty(); }

}  // namespace

// ---------------------------------------------------------------- submission

// The steps schedule and modify share before their own checks; false when one of them stopped the commit.
bool ScheduleViewModel::PrepareSubmitRequest(const Variant& args, int32_t action, const char* request_event) {
  // Runs first because it sets do_schedule to false whenever it shows its alert; the commit then
  // stops here and remembers the action so the alert's callback can rerun it.
  ShowScheduleInfoChangedAlertIfNeed(args);
  if (!schedule_flags_.Get(kFlagDoSchedule).GetBoolean(true)) {
    schedule_flags_.Set(kFlagResumeAction, action);
    return false;
  }
  // Non-map args become an empty map, so the extension and the Set calls below always work on a
  // map.
  request_ = args.IsMap() ? args : Variant::MakeMap();
  // Extensions write their UI params into request_ in place, before any of this file's keys are
  // added.
  FireExtensionEvent(vm::kEventFillExtensionUiParams, request_, &request_);
  analytics::LogEvent(request_event);
  AddScheduleSettingKeys();
  // Only an authorized account of the user type may commit; any other state is logged as a network
  // error.
  if (!CheckAuthorizeBeforeAction()) {
    TLOG(3) << "network error";
    return false;
  }
  // Non-map args pass a null Variant, so CheckParams fails with "invalid param" instead of
  // checking an empty map. The capacity card is checked only when CheckParams passed.
  if (!CheckParams(args.IsMap() ? request_ : Variant()) || !CheckSelectedCapacityCard(request_)) {
    TLOG(3) << "check error";
    schedule_flags_.Set(kFlagRequest, request_);
    return false;
  }
  return true;
}

void ScheduleViewModel::HandleScheduleAction(const Variant& args) {
  // Order matters: the refusal, then the shared steps, then the time check, then the reminder;
  // each of them ends the commit without sending anything.
  if (RefuseWhilePending(schedule_flags_, vm::kActionSchedule)) return;
  if (!PrepareSubmitRequest(args, vm::kActionSchedule, "schedule_request")) return;
  if (!CheckScheduleTimeValid()) return;
  // Shows the reminder instead of submitting. UpdateAllowJoinBeforeHostReminderInfo writes false
  // to the config this check reads, so the next commit goes through.
  if (ShouldShowAllowJoinBeforeHostReminder()) {
    UpdateAllowJoinBeforeHostReminderInfo(true);
    return;
  }
  // Schedule mode, which adds begin_time and end_time and leaves out pay_meeting_type.
  AddMeetingKeys(false);
  FireExtensionEvent(vm::kEventPreScheduleFinished, request_);
  // RunShareStep reads this later to choose between the meeting-info route and the share route.
  is_enroll_needed_ = utils::IsMeetingEnrollNeeded(request_);
  SendSubmitDataReport("schedule_meeting_data_report");
  // Set only after OnEventQueryMsMeetingIdComplete has stored an id.
  if (!ms_meeting_id_.empty()) request_.Set("ms_meeting_id", ms_meeting_id_);
  const std::string token = NextRequestToken();
  // The token rides in the request so that IsPendingReply can match the final event to this
  // submission.
  request_.Set(submit::kRequestTokenKey, token);

  TLOG(6) << "schedule request: " << request_.ToSafeString();
  // The reply only says whether the meeting model took the request; the outcome arrives later
  // through OnEventScheduleComplete.
  Variant reply = CallMeetingModel(vm::meeting_call::kSchedule);
  reply.Set("action", vm::kActionSchedule);
  // On rejection nothing becomes pending: the flags stay clear and the commit button is not
  // touched.
  if (reply.Get("result").GetInt32(submit::kResultNoMeetingModel) != submit::kResultOk) {
    SetStatefulData(vm::kStateFailed, MakeErrorMessage(reply));
    DisposeLoading();
    FireExtensionEvent(vm::kEventPostScheduleFinished, reply);
    return;
  }
  schedule_flags_.Set(kFlagPendingAction, vm::kActionSchedule);
  schedule_flags_.Set(kFlagPendingToken, token);
  // The new meeting's id, when the host tells it at once.
  schedule_flags_.Set(kFlagPendingMeetingId, IdText(reply.Get("meeting_id")));
  // The failure branches of the complete events enable the button again; a success leaves it
  // disabled.
  UpdateCommitButtonEnableState(vm::kCommitLockLegacy, false);
}

void ScheduleViewModel::HandleModifyAction(const Variant& args) {
  if (RefuseWhilePending(schedule_flags_, vm::kActionModify)) return;
  // For a regular meeting with pay_meeting_type_ 1, a begin time already before the server's now
  // refuses the modify with a toast.
  const int64_t now = util::time::GetServerTimestamp(util::time::kClockSeconds);
  if (schedule_meeting_type_ == vm::kScheduleMeetingTypeRegular && pay_meeting_type_ == 1 && begin_time_ < now) {
    ShowToast(GetLocalizedString(vm::kStringBeginTimeTooEarly));
    TLOG(3) << "schedule meeting failed begin time early than now, begin_min_time: " << begin_time_ << ", now: " << now;
    return;
  }
  // Runs before PrepareSubmitRequest, so a refused target publishes its failure without showing
  // the invitee alert or touching request_.
  if (!CheckModifyTarget()) return;
  if (!PrepareSubmitRequest(args, vm::kActionModify, "schedule_modify_request")) return;
  if (ShouldShowAllowJoinBeforeHostReminder()) {
    UpdateAllowJoinBeforeHostReminderInfo(true);
    return;
  }
  // A modify_from in the request replaces the member; without it the member keeps its value.
  modify_from_ = request_.Get("modify_from").GetInt32(modify_from_);
  // Modify mode adds pay_meeting_type and leaves out begin_time and end_time.
  AddMeetingKeys(true);
  FireExtensionEvent(vm::kEventPreModifyFinished, request_);
  SendSubmitDataReport("schedule_modify_data_report");
  const std::string token = NextRequestToken();
  request_.Set(submit::kRequestTokenKey, token);

  TLOG(6) << "modify request: " << request_.ToSafeString();
  Variant reply = CallMeetingModel(vm::meeting_call::kModify);
  reply.Set("action", vm::kActionModify);
  if (reply.Get("result").GetInt32(submit::kResultNoMeetingModel) != submit::kResultOk) {
    SetStatefulData(vm::kStateFailed, MakeErrorMessage(reply));
    DisposeLoading();
    FireExtensionEvent(vm::kEventPostModifyFinished, reply);
    return;
  }
  // Unlike schedule, the accepted state and the reply are published as soon as the call is taken.
  SetStatefulData(vm::kStateModifyAccepted);
  SetPropValue(vm::kPropModifyResult, reply);
  schedule_flags_.Set(kFlagPendingAction, vm::kActionModify);
  schedule_flags_.Set(kFlagPendingToken, token);
  // The id comes from the request, since a modify targets a known meeting.
  schedule_flags_.Set(kFlagPendingMeetingId, IdText(request_.Get("meeting_id")));
  // Reset so that exactly one of OnEventModifyResult and OnEventModifyComplete runs
  // ModifyResultStep.
  schedule_flags_.Set(kFlagModifyResultDone, false);
  UpdateCommitButtonEnableState(vm::kCommitLockLegacy, false);
}

Variant ScheduleViewModel::CallMeetingModel(int call_id) {
  Variant reply;
  const bool handled = framework::ModelImpl::P2PCall(vm::app_model::kMeeting, call_id, request_, &reply);
  // An unhandled call, a non-map reply or a non-integer result all become one map with result
  // kResultNoMeetingModel, so callers only test "result".
  if (!handled || !reply.IsMap() || !reply.Get("result").IsInteger()) {
    TLOG(3) << "meeting model call " << call_id << " failed: no reply";
    Variant failed = Variant::MakeMap();
    failed.Set("result", submit::kResultNoMeetingModel);
    return failed;
  }
  return reply;
}

void ScheduleViewModel::AddScheduleSettingKeys() {
  // When the calendar is unchecked, the app name is sent as an empty string and calendar_switch as
  // false.
  const bool calendar_checked = GetPropValue(vm::kPropCalendarChecked).GetBoolean(false);
  request_.Set("mute_on_join", mute_on_join_type_);
  request_.Set("allowed_join_client_type", allowed_join_client_type_);
  request_.Set("calendar_app_name", calendar_checked ? GetPropValue(vm::kPropCalendarAppName).GetString() : std::string());
  request_.Set("calendar_switch", calendar_checked);
}

void ScheduleViewModel::AddMeetingKeys(bool modify) {
  if (modify) request_.Set("pay_meeting_type", pay_meeting_type_);
  int32_t meeting_type = is_period_meeting_ ? utils::kMeetingTypeRecurring : utils::kMeetingTypeOneTime;
  // Private overrides both the recurring and the one-time type.
  if (schedule_meeting_type_ == vm::kScheduleMeetingTypePrivate) meeting_type = utils::kMeetingTypePrivate;
  request_.Set("meeting_type", meeting_type);

  // The member zone wins; otherwise the zone the form already put in request_ is used.
  std::string creator_zone = time_zone_id_.empty() ? request_.Get("time_zone_id").GetString() : time_zone_id_;
  // For a modify of a recurring series, the zone stored with the series overrides both.
  if (modify && is_period_meeting_ && !recurring_state_.stored_creator_time_zone.empty()) {
    creator_zone = recurring_state_.stored_creator_time_zone;
  }
  // The meeting service refuses a zone it does not know; without one it takes the meeting's zone.
  if (!creator_zone.empty()) request_.Set("creator_time_zone", creator_zone);

  if (is_period_meeting_) request_.Set("recurring_rule", MakeRecurringRule());
  // CheckModifyTarget has already refused an occurrence whose period id is empty.
  if (IsModifyingOneOccurrence()) {
    request_.Set("period_id", IdText(modify_meeting_item_.Get("current_period_id")));
  }
  // A card goes only with a non-recurring meeting; CheckSelectedCapacityCard refuses a recurring
  // one that has a card.
  if (!is_period_meeting_ && !selected_capacity_card_id_.empty()) {
    request_.Set("capacity_card_id", selected_capacity_card_id_);
  }
  // Only a new meeting sends its times, cast to unsigned.
  if (!modify) {
    request_.Set("begin_time", static_cast<uint64_t>(begin_time_));
    request_.Set("end_time", static_cast<uint64_t>(end_time_));
  }
  // Private gives 0. Otherwise the request's enable_internal_meeting, when present, takes
  // precedence over internal_meeting_on_, and true gives 1.
  int32_t media_set_type = 0;
  if (schedule_meeting_type_ != vm::kScheduleMeetingTypePrivate) {
    const Variant* internal = request_.Find("enable_internal_meeting");
    media_set_type = (internal ? internal->GetBoolean(internal_meeting_on_) : internal_meeting_on_) ? 1 : 0;
  }
  request_.Set("media_set_type", media_set_type);
  request_.Set("enum_create_from", create_from_);
  // A config value of 0 leaves login_users_only unset; kLoginUsersOnlySignedIn passes through, and
  // any other nonzero value is sent as kLoginUsersOnlyAll.
  if (!modify && schedule_meeting_type_ == vm::kScheduleMeetingTypePrivate && utils::IsMeetingEnterpriseMember()) {
    const int32_t limit = configure::ReadConfigureValue(submit::kConfigMeetingMemberTypeLimit, Variant(0)).GetInt32(0);
    if (limit != 0) {
      request_.Set("login_users_only",
                   limit == submit::kLoginUsersOnlySignedIn ? submit::kLoginUsersOnlySignedIn : submit::kLoginUsersOnlyAll);
    }
  }
  if (modify && request_.Has("modify_it_meeting")) {
    // Rewrites the value as a uint32, which reads 0 when it can't be read as one.
    request_.Set("modify_it_meeting", request_.Get("modify_it_meeting").GetUint32(0));
  }
}

bool ScheduleViewModel::CheckAuthorizeBeforeAction() {
  int32_t state = framework::auth::kAuthStateUnauthorized;
  int32_t type = 0;
  // A failed query refuses the commit.
  if (!tarvix::QueryAuthState(&state, &type)) {
    TLOG(4) << "account model is missing";
    return false;
  }
  return state == framework::auth::kAuthStateAuthorized && type == submit::kAuthTypeUser;
}

// ---------------------------------------------------------------- checks

void ScheduleViewModel::ShowScheduleInfoChangedAlertIfNeed(const Variant& args) {
  // Reset on every call, so only an alert shown by this call stops the commit.
  schedule_flags_.Set(kFlagDoSchedule, true);
  // One pass after the alert was confirmed skips the check and consumes the mark.
  if (schedule_flags_.Get(kFlagInfoChangedConfirmed).GetBoolean(false)) {
    schedule_flags_.Remove(kFlagInfoChangedConfirmed);
    return;
  }
  Variant query = Variant::MakeMap();
  query.Set("event_type", "get_invite_members");
  Variant current = Variant::MakeMap();
  FireExtensionEvent(vm::kEventInviteCommonInfo, query, &current);
  const Variant* hosts = current.Find("appointed_host_list");
  const Variant* invitees = current.Find("invite_list");
  // When the extension gives no usable lists, the commit goes on without the alert.
  if (!hosts || !hosts->IsArray() || !invitees || !invitees->IsArray()) {
    TLOG(3) << "query extension invite info failed";
    return;
  }
  const Variant state = GetPropValue(vm::kPropInviteeState);
  // Example: host_has_invalid is true and appointed_host_list is empty, so the alert shows; with
  // one host left it doesn't.
  const bool hosts_lost = state.Get("host_has_invalid").GetBoolean(false) && hosts->Size() == 0;
  const bool invitees_lost = state.Get("invite_person_has_invalid").GetBoolean(false) && invitees->Size() == 0;
  if (!hosts_lost && !invitees_lost) return;

  schedule_flags_.Set(kFlagDoSchedule, false);
  schedule_flags_.Set(kFlagRequest, args);
  Variant custom = Variant::MakeMap();
  custom.Set("use_customized_dialog", true);
  Variant params = Variant::MakeMap();
  params.Set("content_line_space", 5);
  params.Set("content_alignment", "left");
  params.Set("custom_view_data", custom);
  // The callback does nothing once the view model is gone.
  std::weak_ptr<ScheduleViewModel> weak = WeakSelf(this);
  AlertBuilder(this)
      .SetType(submit::kInfoChangedAlertType)
      .SetTitle(GetAssetLocalizedString(submit::kStringInfoChangedTitle))
      .SetContent(GetAssetLocalizedString(submit::kStringInfoChangedContent))
      .SetPositiveText(GetAssetLocalizedString(submit::kStringInfoChangedPositive))
      .SetPositiveColor(submit::kInfoChangedPositiveColor)
      .SetNegativeText(GetAssetLocalizedString(submit::kStringInfoChangedNegative))
      .SetParams(params)
      .SetInteractiveFunc([weak](uint32_t, int button, const Variant&) {
        std::shared_ptr<ScheduleViewModel> self = weak.lock();
        if (!self) return;
        const Variant kept = self->schedule_flags_.Get(kFlagRequest);
        const int action = self->schedule_flags_.Get(kFlagResumeAction).GetInt32(vm::kActionSchedule);
        // The kept args stay in the flags, but the next commit starts fresh because do_schedule is
        // reset.
        if (button != framework::kAlertButtonPositive) {
          TLOG(6) << "submission abandoned after the invitee change";
          return;
        }
        // Marked before resubmitting, so the rerun skips this check and the alert does not
        // reappear.
        self->schedule_flags_.Set(kFlagInfoChangedConfirmed, true);
        if (action == vm::kActionModify) {
          self->HandleModifyAction(kept);
        } else {
          self->HandleScheduleAction(kept);
        }
      })
      .Show();
}

bool ScheduleViewModel::CheckParams(const Variant& request) {
  // Fails for the null that PrepareSubmitRequest passes when the args were not a map.
  if (request.IsNull()) {
    TLOG(1) << "invalid param.";
    return false;
  }
  const std::string subject = request.Get("subject").GetString();
  TLOG(6) << "subject is " << subject;
  // An empty subject and a whitespace-only subject show different alert texts.
  if (subject.empty()) {
    ShowCheckAlert(this, submit::kStringScheduleFailedTitle, submit::kStringSubjectEmpty, submit::kStringOk);
    return false;
  }
  if (IsBlank(subject)) {
    ShowCheckAlert(this, submit::kStringScheduleFailedTitle, submit::kStringSubjectBlank, submit::kStringOk);
    return false;
  }
  // Starts true, and a handler may write false; a value that isn't a boolean reads as true.
  Variant accepted(true);
  FireScheduleCommonEvent("check_params", request, &accepted);
  return accepted.GetBoolean(true);
}

bool ScheduleViewModel::CheckSelectedCapacityCard(const Variant& request) {
  // No card, or an id FindCapacityCard doesn't know, lets the commit go on.
  if (selected_capacity_card_id_.empty()) return true;
  const Variant card = FindCapacityCard(selected_capacity_card_id_);
  if (card.IsNull()) {
    TLOG(3) << "select invalid capacity card";
    return true;
  }
  const int64_t begin = request.Get("begin_time").GetInt64(begin_time_);
  const int64_t expire = card.Get("expire_time").GetInt64(0);
  uint32_t content = submit::kStringCardExpired;
  // Example: begin 1000 and expire 2000 pass for a one-time meeting, but show the recurring text
  // for a series; with expire 900 the card is expired.
  if (expire > begin) {
    if (!is_period_meeting_) return true;
    content = submit::kStringCardRecurring;
  }
  ShowCheckAlert(this, submit::kStringCardTitle, content, submit::kStringCardOk);
  return false;
}

bool ScheduleViewModel::CheckScheduleTimeValid() {
  const int64_t now = util::time::GetServerTimestamp(util::time::kClockSeconds);
  // Example: now 5000 gives 5000 % 1800 = 1400, so half_hour is 3600 and a begin time of 3700
  // passes even though it is past. begin_min_time_ keeps the raised value.
  const int64_t half_hour = now - now % kHalfHour;
  if (begin_min_time_ < half_hour) begin_min_time_ = half_hour;
  if (begin_time_ >= begin_min_time_) return true;
  ShowToast(GetLocalizedString(vm::kStringBeginTimeTooEarly));
  TLOG(3) << "schedule begin_time_ less than begin_min_time_, "
          << "b_time: " << begin_time_ << ", begin_min_time_: " << begin_min_time_;
  return false;
}

bool ScheduleViewModel::CheckModifyTarget() {
  uint32_t text = 0;
  if (recurring_state_.stored_rule_unreadable) {
    // Sent as it is, the series would lose its rule or become a one-time meeting.
    TLOG(3) << "modify refused: the series' stored rule cannot be read";
    text = submit::kStringSeriesRuleUnreadable;
  } else if (IsModifyingOneOccurrence() && IdText(modify_meeting_item_.Get("current_period_id")).empty()) {
    // Without its period id the change would reach the whole series.
    TLOG(3) << "modify refused: the occurrence has no current_period_id";
    text = submit::kStringOccurrenceUnknown;
  } else {
    return true;
  }
  // Publishes the failure itself, with the modify title, and closes the loading, since the caller
  // only returns.
  Variant message = Variant::MakeMap();
  message.Set("action", vm::kActionModify);
  message.Set("error_msg", GetLocalizedString(text));
  message.Set("error_title", GetAssetLocalizedString(submit::kStringModifyFailedTitle));
  SetStatefulData(vm::kStateFailed, message);
  DisposeLoading();
  return false;
}

bool ScheduleViewModel::ShouldShowAllowJoinBeforeHostReminder() {
  // All three must hold: a limited account, the switch on in the extension's settings, and the
  // config not yet written false.
  if (!IsAccountTypeLimitAndHitUser()) return false;
  Variant answer = Variant::MakeMap();
  FireExtensionEvent(vm::kEventQueryScheduleSettingInfo, Variant::MakeMap(), &answer);
  if (!answer.Get("allow_enter_before_host_switch").GetBoolean(false)) return false;
  return configure::ReadConfigureValue(vm::kConfigShowAllowJoinBeforeHost, Variant(true)).GetBoolean(true);
}

bool ScheduleViewModel::IsAccountTypeLimitAndHitUser() const {
  // The value PublishAccountType publishes.
  return GetPropValue(vm::kPropAccountType).GetBoolean(false);
}

void ScheduleViewModel::PublishAccountType() {
  SetPropValue(vm::kPropAccountType, Variant(utils::account::IsAccountTypeLimited()));
}

// Republishes on every account change, so the reminder check sees the current limit.
void ScheduleViewModel::OnEventAccountInfoChanged(const Variant&) { PublishAccountType(); }

void ScheduleViewModel::UpdateAllowJoinBeforeHostReminderInfo(bool show) {
  Variant reminder = Variant::MakeMap();
  reminder.Set("reminder_show", show);
  reminder.Set("reminder_content_text", GetAssetLocalizedString(submit::kStringReminderContent));
  reminder.Set("reminder_confirm_button_text", GetAssetLocalizedString(submit::kStringReminderConfirm));
  reminder.Set("reminder_allow_join_before_host_text", GetAssetLocalizedString(submit::kStringReminderAllowJoin));
  SetPropValue(vm::kPropJoinBeforeHostReminder, reminder);
  // Written for both showing and clicking, so once shown the reminder does not come back while
  // this config stays false.
  configure::WriteConfigureValue(vm::kConfigShowAllowJoinBeforeHost, Variant(false));
  analytics::LogEvent(show ? "e#schedule_meeting#joinin_tips#exposure" : "e#schedule_meeting#joinin_tips#click");
}

void ScheduleViewModel::HandleAllowJoinBeforeHostReminderClick(const Variant&) {
  UpdateAllowJoinBeforeHostReminderInfo(false);
}

Variant ScheduleViewModel::MakeErrorMessage(const Variant& reply) {
  const int32_t action = reply.Get("action").GetInt32(vm::kActionSchedule);
  Variant message = Variant::MakeMap();
  message.Set("action", action);
  const Variant* result_value = reply.Find("result");
  // With no result, or an ok one, only the action is returned, with no text or title.
  if (!result_value || result_value->GetInt32(0) == submit::kResultOk) return message;
  const int32_t result = result_value->GetInt32(submit::kResultNoMeetingModel);
  const bool modify = action == vm::kActionModify;
  const std::string reply_text = reply.Get("error_msg").GetString();
  std::string text;
  // kResultRefused12 gets its own text for each action; other failures use the reply's error_msg,
  // or a generic text when that is empty.
  if (result == submit::kResultRefused12) {
    text = modify ? GetAssetLocalizedString(submit::kStringModifyRefused12)
                  : GetLocalizedString(submit::kStringScheduleRefused12);
  } else {
    text = reply_text.empty() ? GetLocalizedString(submit::kStringRequestFailed) : reply_text;
  }
  message.Set("error_msg", text);
  message.Set("error_title", GetAssetLocalizedString(modify ? submit::kStringModifyFailedTitle
                                                           : submit::kStringScheduleFailedTitle));
  TLOG(3) << (modify ? "action[kActionModify], result[" : "action[kActionSchedule], result[") << result
          << "], error_msg[" << text << "]";
  return message;
}

// ---------------------------------------------------------------- replies

bool ScheduleViewModel::IsPendingReply(int action, const Variant& data) const {
  // The action must match the pending one first, so an event arriving after the flags were cleared
  // is dropped.
  if (schedule_flags_.Get(kFlagPendingAction).GetInt32(0) != action) {
    TLOG(6) << "no " << ActionName(action) << " of this form is waiting";
    return false;
  }
  // The request's token when the host hands it back, else the meeting the request was about.
  if (const Variant* token = data.Find(submit::kRequestTokenKey)) {
    const bool mine = token->GetString() == schedule_flags_.Get(kFlagPendingToken).GetString();
    if (!mine) TLOG(6) << "result of another request: " << token->GetString();
    return mine;
  }
  const std::string mine = schedule_flags_.Get(kFlagPendingMeetingId).GetString();
  const std::string theirs = IdText(data.Get("meeting_id"));
  // An empty stored id rejects the event, as happens when the schedule reply gave no meeting_id
  // and the event carries no token.
  if (mine.empty() || theirs != mine) {
    TLOG(6) << ActionName(action) << " result of another meeting: '" << theirs << "'";
    return false;
  }
  return true;
}

void ScheduleViewModel::OnEventScheduleComplete(const Variant& data) {
  if (!IsPendingReply(vm::kActionSchedule, data)) return;
  // The pending meeting id stays, but it is only read while a pending action matches.
  schedule_flags_.Remove(kFlagPendingAction);
  schedule_flags_.Remove(kFlagPendingToken);
  Variant reply = data.IsMap() ? data : Variant::MakeMap();
  reply.Set("action", vm::kActionSchedule);
  reply.Set("is_finished", true);
  // The schedule-notify model learns of the end whatever the result is; its answer is ignored.
  framework::ModelImpl::P2PCall(vm::app_model::kScheduleNotify, vm::schedule_notify_call::kScheduleFinished, reply,
                                nullptr);
  const int32_t result = reply.Get("result").GetInt32(submit::kResultNoMeetingModel);
  Variant report = Variant::MakeMap();
  report.Set("result", std::to_string(result));
  // The meeting type of this form's last request_.
  report.Set("meeting_type", request_.Get("meeting_type"));
  analytics::LogEventWithProperties("schedule_meeting_result_data_report", report);
  FireExtensionEvent(vm::kEventPostScheduleFinished, reply);
  if (!selected_capacity_card_id_.empty()) {
    analytics::LogEventWith2Properties("schedulemeetingpage_null_null_numberlimit_useexperiencecard_null_set", "result",
                                       Variant(result == submit::kResultOk ? "1" : "0"), "type",
                                       FindCapacityCard(selected_capacity_card_id_).Get("upgrade_capacity"));
  }
  if (result != submit::kResultOk) {
    // A handled flag in the reply, or either of the two handled codes, gives kStateHandled without
    // an error message.
    const bool handled = reply.Get(submit::kReplyHandledKey).GetBoolean(false) ||
                         result == submit::kResultHandled21301 || result == submit::kResultHandled21306;
    if (handled) {
      SetStatefulData(vm::kStateHandled);
    } else {
      SetStatefulData(vm::kStateFailed, MakeErrorMessage(reply));
    }
    DisposeLoading();
    // Only failures re-enable the commit; on success the form goes on to sharing.
    UpdateCommitButtonEnableState(vm::kCommitLockLegacy, true);
    return;
  }
  analytics::LogEvent("schedule_success");
  Variant finished = Variant::MakeMap();
  finished.Set("action", vm::kActionSchedule);
  finished.Set("from_modify", false);
  SetStatefulData(vm::kStateFinished, finished);
  RunShareStep(reply, false);
  ShowInviteResultAlertIfNeed(reply);
}

// Takes the modify's final event; as with schedule, a failure re-enables the commit while a
// success moves on to sharing.
void ScheduleViewModel::OnEventModifyComplete(const Variant& data) {
  if (!IsPendingReply(vm::kActionModify, data)) return;
  schedule_flags_.Remove(kFlagPendingAction);
  schedule_flags_.Remove(kFlagPendingToken);
  Variant reply = data.IsMap() ? data : Variant::MakeMap();
  reply.Set("action", vm::kActionModify);
  const int32_t result = reply.Get("result").GetInt32(submit::kResultNoMeetingModel);
  ReportModifyResult(reply);
  FireExtensionEvent(vm::kEventPostModifyFinished, reply);
  if (result != submit::kResultOk) {
    SetStatefulData(vm::kStateFailed, MakeErrorMessage(reply));
    DisposeLoading();
    UpdateCommitButtonEnableState(vm::kCommitLockLegacy, true);
    return;
  }
  // Runs the step only if OnEventModifyResult has not already done it.
  if (!schedule_flags_.Get(kFlagModifyResultDone).GetBoolean(false)) ModifyResultStep(reply);
  const Variant item = reply.Get("meeting_item");
  Variant finished = Variant::MakeMap();
  finished.Set("action", vm::kActionModify);
  finished.Set("from_modify", true);
  finished.Set("should_show_live_url", item.Get("should_show_live_url").GetBoolean(false));
  finished.Set("enable_live_before_meeting", item.Get("enable_live_before_meeting").GetBoolean(false));
  if (IsModifyingOneOccurrence()) {
    // The reply's current_period_id takes precedence over the meeting item's.
    finished.Set("current_period_id", reply.Has("current_period_id") ? reply.Get("current_period_id")
                                                                      : item.Get("current_period_id"));
    finished.Set("current_period_begin_time", item.Get("begin_time"));
    finished.Set("current_period_end_time", item.Get("end_time"));
  }
  SetStatefulData(vm::kStateFinished, finished);
  TLOG(6) << "modify_success";
  // Stored before RunShareStep, which copies it into the share info.
  meeting_pstn_password_ = reply.Get("meeting_pstn_password").GetString();
  RunShareStep(reply, true);
}

void ScheduleViewModel::OnEventModifyResult(const Variant& data) {
  // An early event: only ok results run the step, and the pending flags stay so the complete event
  // still matches.
  if (!IsPendingReply(vm::kActionModify, data)) return;
  if (data.Get("result").GetInt32(submit::kResultNoMeetingModel) != submit::kResultOk) return;
  if (schedule_flags_.Get(kFlagModifyResultDone).GetBoolean(false)) return;
  ModifyResultStep(data);
}

void ScheduleViewModel::ModifyResultStep(const Variant& reply) {
  // Marked first, so that a later event for the same modify skips the step.
  schedule_flags_.Set(kFlagModifyResultDone, true);
  ReportModifyResult(reply);
  analytics::LogEvent("modify_success");
  SetPropValue(vm::kPropModifyFinished, Variant(true));
}

void ScheduleViewModel::RunShareStep(const Variant& reply, bool from_modify) {
  const Variant item = reply.Get("meeting_item");
  // An item without a meeting_id stops before any prop is set or any navigation happens.
  if (!item.IsMap() || item.Get("meeting_id").IsNull()) {
    TLOG(1) << "meeting_item is illegal!";
    return;
  }
  // Set before the share query, because OnEventGetMeetingShareContent accepts only answers for
  // this item's meeting.
  SetPropValue(vm::kPropMeetingItem, item);
  const Variant meeting_id = item.Get("meeting_id");
  Variant share = reply.Get("share_info");
  // Share info in the reply is used directly; otherwise it is requested, and the answer arrives
  // through OnEventGetMeetingShareContent.
  if (share.IsMap()) {
    if (!meeting_pstn_password_.empty()) share.Set("meeting_pstn_password", meeting_pstn_password_);
    SetPropValue(vm::kPropShareInfo, share);
  } else {
    Variant query = Variant::MakeMap();
    query.Set("meeting_id", meeting_id);
    query.Set("share_type", submit::kShareContentGeneral);
    if (!framework::ModelImpl::P2PCall(vm::app_model::kMeeting, submit::kCallGetShareContent, query, nullptr)) {
      TLOG(3) << "share content query failed for meeting " << IdText(meeting_id);
    }
  }
  // A new meeting that needs enrollment opens the meeting-info page with the share board; every
  // other case opens the share page.
  if (is_enroll_needed_ && !from_modify) {
    Variant params = Variant::MakeMap();
    params.Set("open_share_board", true);
    params.Set("from_schedule_succeed", true);
    params.Set("pop_to_root", true);
    params.Set("path_meeting_info_id", IdText(meeting_id));
    params.Set("path_meeting_info_type", item.Get("meeting_type").GetInt32(0));
    Navigate(route::kMeetingInfo, params);
    return;
  }
  Variant router = Variant::MakeMap();
  router.Set("meeting_item", item);
  router.Set("meeting_id", meeting_id);
  Variant params = Variant::MakeMap();
  params.Set("router_params", router);
  Navigate(route::kShareMeeting, params);
}

void ScheduleViewModel::ShowInviteResultAlertIfNeed(const Variant& reply) {
  const Variant* result = reply.Find("invite_list_result");
  if (!result) return;
  // The result may be a map holding "result" or a bare integer; 0 means there is nothing to
  // report.
  const int32_t code = result->IsMap() ? result->Get("result").GetInt32(0) : result->GetInt32(0);
  if (code == 0) return;
  TLOG(3) << "invite list result: " << code;
  std::weak_ptr<ScheduleViewModel> weak = WeakSelf(this);
  AlertBuilder(this)
      .SetTitle(GetLocalizedString(vm::kStringInviteFailedTitle))
      .SetContent(GetLocalizedString(vm::kStringInviteFailedContent))
      .SetPositiveText(GetLocalizedString(vm::kStringInviteFailedPositive))
      .SetInteractiveFunc([weak](uint32_t, int button, const Variant&) {
        std::shared_ptr<ScheduleViewModel> self = weak.lock();
        if (!self || button != framework::kAlertButtonPositive) return;
        TLOG(6) << "invite member interface failed to return, click alert exit schedule meeting";
        // The positive button closes the whole form.
        self->HandleClose(Variant(false));
      })
      .Show();
}

void ScheduleViewModel::OnEventGetMeetingShareContent(const Variant& data) {
  if (data.IsNull()) {
    TLOG(1) << "get meeting share unexpected null!";
    return;
  }
  const std::string mine = IdText(GetPropValue(vm::kPropMeetingItem).Get("meeting_id"));
  // Only data for the meeting in kPropMeetingItem is taken; a missing ret_code reads as -1 and
  // counts as a failure.
  if (mine.empty() || IdText(data.Get("meeting_id")) != mine) return;
  if (data.Get("ret_code").GetInt32(-1) != 0) {
    TLOG(3) << "get meeting share failed, ret_code: " << data.Get("ret_code").ToSafeString();
    return;
  }
  Variant share = GetPropValue(vm::kPropShareInfo);
  if (!share.IsMap()) share = Variant::MakeMap();
  // Merges only these four keys into the share info already published, keeping the rest.
  for (const char* key : {"meeting_id", "general", "simple", "meeting_url"}) {
    if (data.Has(key)) share.Set(key, data.Get(key));
  }
  if (!meeting_pstn_password_.empty()) share.Set("meeting_pstn_password", meeting_pstn_password_);
  SetPropValue(vm::kPropShareInfo, share);
}

void ScheduleViewModel::SendSubmitDataReport(const std::string& name) {
  Variant report = Variant::MakeMap();
  // Called after AddMeetingKeys, so meeting_type is already in request_.
  report.Set("meeting_type", request_.Get("meeting_type"));
  report.Set("is_period", is_period_meeting_ ? "1" : "0");
  report.Set("recurring_type", recurring_state_.WireType());
  report.Set("until_type", recurring_state_.until_type);
  report.Set("has_password", has_password_ ? "1" : "0");
  report.Set("invite_count", static_cast<int32_t>(request_.Get("invite_list").Size()));
  report.Set("host_count", static_cast<int32_t>(request_.Get("appointed_host_list").Size()));
  report.Set("calendar_switch", request_.Get("calendar_switch"));
  report.Set("create_from", create_from_);
  analytics::LogEventWithProperties(name, report);
}

// ---------------------------------------------------------------- Teams meeting id

void ScheduleViewModel::QueryMsMeetingId(const Variant& args) {
  // One query is in flight at a time, and attempts stop at kMsMeetingIdMaxAttempts. The count is
  // reset only on success, and an unhandled call still uses up an attempt.
  if (is_get_ms_meeting_id_progress_) {
    TLOG(6) << "ms meeting id query in progress";
    return;
  }
  if (get_ms_meeting_id_count_ >= submit::kMsMeetingIdMaxAttempts) {
    TLOG(3) << "ms meeting id query given up after " << get_ms_meeting_id_count_ << " attempts";
    return;
  }
  ++get_ms_meeting_id_count_;
  is_get_ms_meeting_id_progress_ = true;
  if (!framework::ModelImpl::P2PCall(vm::app_model::kMeeting, vm::meeting_call::kQueryMsMeetingId, args, nullptr)) {
    is_get_ms_meeting_id_progress_ = false;
    TLOG(3) << "query ms meeting id response failed";
  }
}

void ScheduleViewModel::OnEventQueryMsMeetingIdComplete(const Variant& data) {
  // Answers that arrive when no query is in flight are ignored.
  if (!is_get_ms_meeting_id_progress_) return;
  is_get_ms_meeting_id_progress_ = false;
  const std::string id = data.Get("ms_meeting_id").GetString();
  if (data.Get("result").GetInt32(-1) != 0 || id.empty()) {
    TLOG(3) << "query ms meeting id response failed";
    return;
  }
  // HandleScheduleAction sends this id with later schedule requests; success also resets the
  // attempt count.
  ms_meeting_id_ = id;
  get_ms_meeting_id_count_ = 0;
  Variant param = Variant::MakeMap();
  param.Set("ms_meeting_id", id);
  FireScheduleCommonEvent("update_ms_meeting_id_info", param);
}

}  // namespace schedule_meeting
