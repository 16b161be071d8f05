#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/variant/variant.h"
#include "framework/auth/authorize_view_model.h"
#include "framework/viewmodel/command_table.h"
#include "framework/tarvix/contributes_view_model.h"
#include "framework/tarvix/ui_entrance_handler.h"
#include "schedule_meeting/viewmodel/schedule_recurring_state.h"
#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"

namespace schedule_meeting {

// State holder of the schedule form, for a new meeting and for a modified one. The form's
// desktop view and its cells bind to its properties and send it commands; the cells contributed
// into "contributes:app.schedule_meeting" talk to it through named extension events and commands.
//
// The class is split over several files by concern:
//   schedule_view_model.cpp            attach, dispatch, route parameters, form commands
//   schedule_view_model_time.cpp       the time window, time lists and time zones
//   schedule_view_model_recurring.cpp  recurrence
//   schedule_view_model_submit.cpp     checks, the schedule/modify request and its reply
class ScheduleViewModel : public tarvix::AuthorizeViewModelT<tarvix::ContributesViewModel>,
                          public tarvix::UIEntranceHandler {
 public:
  ScheduleViewModel();
  ~ScheduleViewModel() override;

  void OnViewAttached() override;
  void OnViewDetached() override;
  void OnNewParams(const base::variant::Variant& params) override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;
  // The form's text map.
  base::variant::Variant InitStatefulData() override;

  // Read access for the views' tests and the submission.
  int64_t begin_time() const { return begin_time_; }
  int64_t end_time() const { return end_time_; }
  int64_t duration() const { return duration_; }
  int32_t time_zone_offset() const { return time_zone_offset_; }
  const std::string& time_zone_id() const { return time_zone_id_; }
  bool is_modify() const { return is_modify_; }
  bool has_password() const { return has_password_; }
  const std::set<std::string>& commit_lock_reasons() const { return commit_lock_reasons_; }
  const ScheduleRecurringState& recurring_state() const { return recurring_state_; }

  // Disabling adds reason to the lock set, enabling removes it; the commit button (560709) is
  // enabled exactly when the set is empty, republished when the set changed.
  void UpdateCommitButtonEnableState(const std::string& reason, bool enable);

 private:
  static const framework::Command<ScheduleViewModel> kCommands[];
  static const framework::ExtensionCommand<ScheduleViewModel> kExtensionCommands[];

  // The schedule command, dropped when repeated with an equal argument inside the host threshold.
  void HandleScheduleCommand(const base::variant::Variant& args);
  // ---------------- schedule_view_model.cpp ----------------
  void ResetWindowMembers();
  void ReadConfigurationAtAttach();
  void SubscribeHostEvents();
  void RegisterExtensionCommands();
  void UnRegisterExtensionCommands();
  void PublishCrewlySessionData(const base::variant::Variant& session);
  void FetchSubjectLengthLimit();
  void ReadInternalMeetingSettings();

  void HandleUpdatePassword(const base::variant::Variant& args);
  void HandleMuteOnJoinClick(const base::variant::Variant& args);
  void HandleTimeZoneClickReport(const base::variant::Variant& args);
  void HandleDurationClickReport(const base::variant::Variant& args);
  void HandleReportExposure(const base::variant::Variant& args);
  void HandleCrewlyInviteResult(const base::variant::Variant& args);
  void HandleCrewlyInviteResultToast(const base::variant::Variant& args);
  void HandleCrewlyInviteError(const base::variant::Variant& args);
  void ReportCrewlyInviteResult(int32_t error_code);
  void HandleScrollFinish(const base::variant::Variant& args);
  void HandleSetModifyMeetingInfoAction(const base::variant::Variant& args);
  void HandleQueryMeetingItemAction(const base::variant::Variant& args);
  void HandleSetTemplateMeetingId(const base::variant::Variant& args);
  void HandleSetIsIsScheduleMeeting(const base::variant::Variant& args);
  void HandleInviteeInitAction(const base::variant::Variant& args);
  void HandleUpdateInviteListAction(const base::variant::Variant& args);
  void HandleRemoveInviteeAction(const base::variant::Variant& args);
  void HandlePickCrewlyItemsAction(const base::variant::Variant& args);
  void HandleShowMemberLimitList(const base::variant::Variant& args);
  void HandleMemberShipTypeSelected(const base::variant::Variant& args);
  void HandleMemberLimitUpgradeClick(const base::variant::Variant& args);
  void HandleUpdateSelectedCardId(const base::variant::Variant& args);
  void HandleCancelCapacityCard(const base::variant::Variant& args);
  void HandleOpenCapacityCardList(const base::variant::Variant& args);
  void HandleChangePayPlan(const base::variant::Variant& args);
  void HandleCloseTips(const base::variant::Variant& args);
  void HandleSetCalendarEnable(const base::variant::Variant& args);
  void HandleSetCalendarChecked(const base::variant::Variant& args);
  void HandleSetUserCalendarAppIdAction(const base::variant::Variant& args);
  void HandleShowCalendarLoadingAction(const base::variant::Variant& args);
  void HandleCalendarClickReport(const base::variant::Variant& args);
  void HandleAddCalendarClickReport(const base::variant::Variant& args);
  void HandleDidFinishSharingAction(const base::variant::Variant& args);
  void HandleUpdatePreMeetingName(const base::variant::Variant& args);
  void HandlekActionGetNotifyTimestampAction(const base::variant::Variant& args);
  void HandleSetNotifyTimestamp(const base::variant::Variant& args);
  void HandleGetNoNotify(const base::variant::Variant& args);
  void HandleSelectScheduleMeetingType(const base::variant::Variant& args);
  void HandleSetInternalMeeting(const base::variant::Variant& args);
  void HandleClose(const base::variant::Variant& args);
  void HandleBackToScheduleSelect(const base::variant::Variant& args);
  void HandleOpenTransferIntroduction(const base::variant::Variant& args);
  void HandleInviteModelCall(const base::variant::Variant& args);
  void HandleUpdateRouterParams(const base::variant::Variant& args);
  void HandleSubjectClearReport(const base::variant::Variant& args);
  void HandleShowToast(const base::variant::Variant& args);
  void HandleModuleServiceCall(const base::variant::Variant& args);

  // Route parameters.
  void ApplyRouteParams(const base::variant::Variant& params);
  void ApplyPasswordParams(const base::variant::Variant& params);
  void ApplyInviteeParams(const base::variant::Variant& params);
  void QueryHistoryScheduleInfoIfNeed(const base::variant::Variant& params);
  void UpdateScheduleFromType(const base::variant::Variant& params);

  // Loading a meeting into the form.
  void LoadMeetingItem(const base::variant::Variant& meeting_item);
  void UpdateSubjectFromModify(const base::variant::Variant& meeting_item);
  void SaveDefaultMeetingInfo();
  // The window title (560728) and the title inside the form (560752), for a new or a modified meeting.
  void PublishFormTitle();
  void UpdatePrivateMeeting();
  void ResolveLargeRoomAbilityTip();
  void UpdateSettingsLockInfo();
  void PublishCapacityCardCell();
  // The card record of the selected id among the known cards; null when unknown.
  base::variant::Variant FindCapacityCard(const std::string& card_id) const;

  // Host events.
  void OnEventQueryByIdComplete(const base::variant::Variant& data);
  void OnEventQueryHistoryScheduleInfoComplete(const base::variant::Variant& data);
  void OnEventProfileChanged(const base::variant::Variant& data);
  void OnEventPayPlanChanged(const base::variant::Variant& data);
  void OnEventMeetingSubjectLengthChanged(const base::variant::Variant& data);
  void OnEventQueryAvailableCapacityCardsComplete(const base::variant::Variant& data);
  void OnEventQueryCardInfoComplete(const base::variant::Variant& data);
  void OnEventCrewlyGetSessionKey(const base::variant::Variant& data);
  void OnEventQueryCrewLySelectedTicketComplete(const base::variant::Variant& data);
  void OnEventInvitationToast(const base::variant::Variant& data);
  void OnEventRoleChanged(const base::variant::Variant& data);
  void OnEventInviteListUpdated(const base::variant::Variant& data);
  void OnEventUpdateSelectedListFromCompanyContacts(const base::variant::Variant& data);
  void OnEventAddContactsTip(const base::variant::Variant& data);
  void OnEventAccountNavigation(const base::variant::Variant& data);
  void OnEventGetInviteMembers(const base::variant::Variant& data);

  // Extension commands.
  void OnScheduleCommonCommand(const base::variant::Variant& args, base::variant::Variant* reply);
  void OnCommitButtonLockCommand(const base::variant::Variant& args);
  void OnInternalMeetingStateCommand(const base::variant::Variant& args);
  void OnThirdUpdateCommand(const std::string& event_type, const base::variant::Variant& args);
  void OnCrewlyConnectTypeChangeCommand(const base::variant::Variant& args);
  // {"state": 1, 2 or 3, "action", "msg"} from an extension.
  void SetFormStateFromExtension(const base::variant::Variant& args);

  // Replaces the invitee (user type 2) or host (1) list and tells the invite cells.
  void UpdateInviteList(int32_t user_type, const base::variant::Variant& list);
  // Queries a meeting item for purpose (modify or template).
  void QueryMeetingItem(const base::variant::Variant& meeting_id, int32_t purpose);
  void ApplyTemplateMeetingItem(const base::variant::Variant& meeting_item);

  // "ScheduleCommonEvent" {"event_type", "param"}.
  void FireScheduleCommonEvent(const std::string& event_type, const base::variant::Variant& param = {},
                               base::variant::Variant* output = nullptr);
  // Analytics name: the "e#schedule_meeting#..." form, or its "e#modify_schedule_meeting#..." twin.
  std::string ScheduleOrModifyEvent(const std::string& what) const;

  // ---------------- schedule_view_model_time.cpp ----------------
  void HandleSelectBeginDateAction(const base::variant::Variant& args);
  void HandleSelectDurationAction(const base::variant::Variant& args);
  void HandleShowBeginTimeListAction(const base::variant::Variant& args);
  void HandleShowEndTimeListAction(const base::variant::Variant& args);
  void HandleClickBeginTimeListItemAction(const base::variant::Variant& args);
  void HandleClickEndTimeListItemAction(const base::variant::Variant& args);
  void HandleShowEndTimeSelectorAction(const base::variant::Variant& args);
  void HandleSetEndTimeFromSelector(const base::variant::Variant& args);
  void HandleSelectTimeZoneAction(const base::variant::Variant& args);

  // The default window from the server time at attach.
  void InitDefaultDateInfo();
  // A new start (and end); the flags say what this change set, and a refused start is tagged
  // "date_error" when it set the date. False when the window was refused (a toast was shown).
  bool UpdateDateInfo(int64_t begin, int64_t end, bool date_changed, bool time_changed);
  // The window of a meeting loaded for modification.
  void UpdateOldDateInfo(int64_t old_begin, int64_t old_end);
  void ClearWindowErrors();
  // After a new window: its property, the start list, the recurrence defaults that follow the
  // start and the duration tip.
  void PublishNewWindow();
  // The time-change step of the start-date and duration commands.
  void OnTimeChanged(int64_t begin, int64_t end, bool set_date, bool set_time);
  // Empty when the start (then the end) is allowed, else the error text.
  std::string ValidateBegin(int64_t begin) const;
  std::string ValidateEnd(int64_t begin, int64_t end, int64_t end_max) const;
  int64_t EffectiveBeginMin() const;
  int64_t EffectiveBeginMax() const;
  int64_t EffectiveEndMax() const;
  base::variant::Variant MakeTimeWindow() const;
  void PublishTimeWindow();
  void MakeBeginTimeDropList();
  void MakeEndTimeDropList();
  void MakeTimeZoneDropList();
  // Property 560734: the zone list with the form's zone selected.
  void PublishTimeZoneRow();
  void UpdateDurationTip();
  // The form's zone offset (seconds east of UTC) at an instant.
  int32_t OffsetAt(int64_t utc_seconds) const;
  // Makes the zone of the list entry (or a fixed offset) the form's zone.
  void ApplyTimeZone(const std::string& zone_id, int32_t offset, int32_t select_index);
  // Makes the host list's entry at index the form's zone.
  void ApplyTimeZoneEntry(int32_t index);
  // The entry of the host's zone list with that id; -1 when none.
  int32_t FindTimeZoneIndex(const std::string& zone_id) const;
  void OnEventGetMeetingPayConfig(const base::variant::Variant& data);

  // ---------------- schedule_view_model_recurring.cpp ----------------
  void HandleSetPeriodMeetingAction(const base::variant::Variant& args);
  void HandleSelectRecurringTypeAction(const base::variant::Variant& args);
  void HandleSelectPeriodRecurringStepAction(const base::variant::Variant& args);
  void HandleSelectPeriodRecurringFrequencyAction(const base::variant::Variant& args);
  void HandleSelectPeriodRecurringCustomMonthTypeAction(const base::variant::Variant& args);
  void HandleSelectPeriodRecurringCheckedAction(const base::variant::Variant& args);
  void HandleSelectRecurringWeekdayAction(const base::variant::Variant& args);
  void HandleShowRecurringRuleList(const base::variant::Variant& args);
  void HandleShowUntilRuleList(const base::variant::Variant& args);
  void HandleSelectUntilDateAction(const base::variant::Variant& args);
  void HandleSelectUntilTypeAction(const base::variant::Variant& args);
  void HandleUntilTimesAction(const base::variant::Variant& args);
  // The custom page's answer.
  void OnSelectRecurringCustom(const base::variant::Variant& args);
  // The recurrence defaults that follow the start; called after every start change.
  void UpdateRecurringCustomDefaultCheckedInfo();
  // Route parameters "recurring_type", "until_type", "until_date", "until_times".
  void ApplyRecurringRouteParams(const base::variant::Variant& params);
  // The "recurring_rule" of a meeting loaded into the form.
  void LoadRecurringRule(const base::variant::Variant& meeting_item, const base::variant::Variant& recurring_rule);
  void OnEventPeriodMeetingConfigChanged(const base::variant::Variant& data);
  void OnMeetingRoomPeriodSelectCommand(const base::variant::Variant& args);
  // Recurrence helpers.
  void SetRecurringType(int32_t type);
  // Fires the extension events of the recurrence switch.
  void SetPeriodMeeting(bool on);
  void RefreshUntilTimesLimit();
  // One custom day; unchecking the start's own day is refused with a toast.
  bool SetRecurringChecked(int index, bool checked);
  void ApplyRecurringCheckedStates(const base::variant::Variant& states);
  // Keeps the until date inside its bounds; until the user picks one it follows the count.
  void EnsureUntilDate();
  // An answer of the pop-up recurrence pages (schedule_recurring_answer.h).
  void OnRecurringSettingAnswer(const base::variant::Variant& answer);
  QDate RecurringStartDay() const;
  // The first instant of a local day of the form's zone.
  int64_t DayStartOf(const QDate& day) const;
  void UntilDateBounds(QDate* min_day, QDate* max_day) const;
  // The request's "recurring_days".
  uint32_t EffectiveRecurringDays() const;
  bool IsModifyingOneOccurrence() const;
  bool IsModifyingWholeSeries() const;
  base::variant::Variant MakeRecurringRule() const;
  base::variant::Variant MakeRecurringRuleList() const;
  base::variant::Variant MakeUntilRuleList() const;
  base::variant::Variant MakeRecurringCustomData();
  void PublishRecurringStepList();
  void PublishRecurringInfo();

  // ---------------- schedule_view_model_submit.cpp ----------------
  void HandleScheduleAction(const base::variant::Variant& args);
  void HandleModifyAction(const base::variant::Variant& args);
  void HandleAllowJoinBeforeHostReminderClick(const base::variant::Variant& args);
  void ShowScheduleInfoChangedAlertIfNeed(const base::variant::Variant& args);
  bool PrepareSubmitRequest(const base::variant::Variant& args, int32_t action, const char* request_event);
  bool CheckParams(const base::variant::Variant& request);
  bool CheckSelectedCapacityCard(const base::variant::Variant& request);
  bool CheckScheduleTimeValid();
  // False, with the form's error state, when the loaded meeting cannot be modified as loaded.
  bool CheckModifyTarget();
  bool ShouldShowAllowJoinBeforeHostReminder();
  void UpdateAllowJoinBeforeHostReminderInfo(bool show);
  base::variant::Variant MakeErrorMessage(const base::variant::Variant& reply);
  void OnEventScheduleComplete(const base::variant::Variant& data);
  void OnEventModifyComplete(const base::variant::Variant& data);
  void OnEventModifyResult(const base::variant::Variant& data);
  void OnEventGetMeetingShareContent(const base::variant::Variant& data);
  void OnEventQueryMsMeetingIdComplete(const base::variant::Variant& data);
  // "QueryMsMettingIDInfoCommand": starts the fetch of the Teams meeting id.
  void QueryMsMeetingId(const base::variant::Variant& args);
  // Submission helpers.
  // The meeting model's reply to request_; {"result": -1} when there is none.
  base::variant::Variant CallMeetingModel(int call_id);
  void AddScheduleSettingKeys();
  void AddMeetingKeys(bool modify);
  bool CheckAuthorizeBeforeAction();
  bool IsAccountTypeLimitAndHitUser() const;
  // Property 560793 from the account's plan; at attach and when the account changes.
  void PublishAccountType();
  void OnEventAccountInfoChanged(const base::variant::Variant& data);
  // The event answers this form's pending schedule or modification.
  bool IsPendingReply(int action, const base::variant::Variant& data) const;
  // The modify-result step, once per modification: its report, "modify_success" and 560710.
  void ModifyResultStep(const base::variant::Variant& reply);
  void RunShareStep(const base::variant::Variant& reply, bool from_modify);
  void ShowInviteResultAlertIfNeed(const base::variant::Variant& reply);
  void SendSubmitDataReport(const std::string& name);

  // ---------------- Form state ----------------
  // Window (seconds since the epoch, UTC).
  int64_t begin_time_ = 0;
  int64_t end_time_ = 0;
  int64_t duration_ = 0;
  int64_t begin_min_time_ = 0;
  int64_t begin_max_time_ = 0;
  int64_t end_min_time_ = 0;
  int64_t end_max_time_ = 0;
  // Bounds from the meeting's pay configuration; 0 when none.
  int64_t pay_begin_min_time_ = 0;
  int64_t pay_max_time_ = 0;
  // The form's zone: its id (offsets follow the zone's rules) and its offset now.
  std::string time_zone_id_;
  int32_t time_zone_offset_ = 0;
  ScheduleTimeZoneRule time_zone_rule_;
  // The host's zone list and the selected entry.
  base::variant::Variant time_zone_list_;
  int32_t time_zone_select_index_ = -1;
  // The instants behind the published start-time and end-time lists.
  std::vector<int64_t> begin_time_choices_;
  std::vector<int64_t> end_time_choices_;
  bool modify_window_loaded_ = false;
  // "", "date_error" or "time_error".
  std::string begin_date_err_type_;
  std::string begin_date_err_tips_;
  std::string end_date_err_tips_;
  bool begin_time_list_shown_ = false;
  bool end_time_list_shown_ = false;

  int32_t schedule_meeting_type_ = 0;
  bool is_modify_ = false;
  // "modify_scene" of the loaded meeting (a whole series, one occurrence ...).
  int32_t modify_scene_ = 0;
  base::variant::Variant modify_meeting_item_;
  bool is_schedule_meeting_ = true;
  bool has_password_ = false;
  int32_t mute_on_join_type_ = 0;
  int32_t allowed_join_client_type_ = 0;
  int32_t pay_meeting_type_ = 0;
  int32_t modify_from_ = 0;
  int32_t create_from_ = 0;
  std::string ms_meeting_id_;
  bool is_get_ms_meeting_id_progress_ = false;
  int get_ms_meeting_id_count_ = 0;
  std::string selected_capacity_card_id_;
  // The capacity cards the host offered (array of card records).
  base::variant::Variant capacity_cards_;
  bool is_period_meeting_ = false;
  ScheduleRecurringState recurring_state_;
  bool from_crewly_sso_ = false;
  std::string from_type_;
  std::string entry_from_;
  std::string template_meeting_id_;
  // Route parameters that arrived before the view attached.
  base::variant::Variant pending_route_params_;
  // The subject came from the route, a loaded meeting or the user: no default subject then.
  bool subject_given_ = false;
  // The invitee and host lists (arrays of user records).
  base::variant::Variant invite_list_;
  base::variant::Variant host_list_;
  bool internal_meeting_enabled_ = false;
  bool internal_meeting_on_ = false;
  bool is_enable_doc_ = false;
  int32_t member_limit_type_ = 0;
  // Pay tip flags.
  bool tips_always_hide_free_ = false;
  bool tips_always_hide_pro_ = false;
  int32_t tips_pay_type_ = 0;
  // The subject made from the nickname while the user has given none.
  std::string default_subject_;
  // {"do_schedule": bool}.
  base::variant::Variant schedule_flags_;
  // The last request handed to the host.
  base::variant::Variant request_;
  bool is_enroll_needed_ = false;
  std::string meeting_pstn_password_;
  std::set<std::string> commit_lock_reasons_;
  int default_recurring_custom_week_checked_index_ = 0;
  int default_recurring_custom_month_checked_index_ = 0;
};

}  // namespace schedule_meeting
