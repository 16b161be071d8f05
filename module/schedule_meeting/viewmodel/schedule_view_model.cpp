/*
 * Drives the schedule-meeting form, both for a new meeting and for modifying an existing one. On
 * attach it zeroes the time window, reads configuration, subscribes to host app-model events
 * through weak pointers, registers extension commands and publishes default texts and properties;
 * route params that arrived before attach are applied last. View commands go through the kCommands
 * table to Handle* methods, extension commands go through kExtensionCommands, and host events go
 * to OnEvent* methods. Results reach the view through SetPropValue and reach extensions through
 * FireExtensionEvent. is_modify_, set when a meeting item is loaded, switches titles, button texts
 * and analytics event names.
 */
#include "schedule_meeting/viewmodel/schedule_view_model.h"

#include <functional>
#include <utility>

#include <QDateTime>
#include <QTimeZone>

#include "base/log/log.h"
#include "framework/feedback/feedback_presenter.h"
#include "framework/model/model_impl.h"
#include "framework/module/module_service.h"
#include "framework/module/navigator.h"
#include "framework/tarvix/web_page.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/util/configure_util.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/common/account_util.h"
#include "sdk/common/meeting_util.h"
#include "sdk/common/web_util.h"
#include "sdk/localization/localized_string.h"
#include "sdk/util/crypto_util.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_vm;

namespace {

// Every configuration read in this file passes through here, each with a default of the type the
// caller then extracts.
Variant ReadConfig(const std::string& key, const Variant& def_value) {
  return configure::ReadConfigureValue(key, def_value);
}

// Joins a group and a key with a slash: ("a", "b") gives "a/b".
std::string GroupKey(const char* group, const char* key) { return std::string(group) + "/" + key; }

// "1", "true" or a true boolean.
bool IsTrueFlag(const Variant& value) {
  // A boolean is taken as is, and any nonzero integer is true. Strings must match exactly, so 2 is
  // true while "TRUE" and "yes" are false.
  if (value.IsBool()) return value.GetBoolean();
  if (value.IsInteger()) return value.GetInt64() != 0;
  return value.GetString() == "1" || value.GetString() == "true";
}

// Makes a synchronous call to an app model. output starts default-constructed, so callers that
// pass no answered flag read fields from an empty Variant when the call fails.
Variant CallAppModel(int model, int call, const Variant& input, bool* answered = nullptr) {
  Variant output;
  const bool ok = framework::ModelImpl::P2PCall(model, call, input, &output);
  if (answered) *answered = ok;
  return output;
}

}  // namespace

// Collections start as empty maps and arrays so the IsArray/IsMap checks and Size calls elsewhere
// work before any data arrives.
ScheduleViewModel::ScheduleViewModel() : AuthorizeViewModelT(std::string(vm::kContributesId)) {
  schedule_flags_ = Variant::MakeMap();
  schedule_flags_.Set("do_schedule", true);
  request_ = Variant::MakeMap();
  invite_list_ = Variant::MakeArray();
  host_list_ = Variant::MakeArray();
  capacity_cards_ = Variant::MakeArray();
  time_zone_list_ = Variant::MakeArray();
  // Zone and offset start at the default offset with an empty zone id, until the drop list or a
  // loaded meeting picks a zone.
  time_zone_rule_ = ScheduleTimeZoneRule(std::string(), vm::kDefaultTimeZoneOffset);
  time_zone_offset_ = vm::kDefaultTimeZoneOffset;
}

ScheduleViewModel::~ScheduleViewModel() = default;

// ---------------------------------------------------------------- lifecycle

void ScheduleViewModel::OnViewAttached() {
  // The window is reset on every attach, so a reattached form rebuilds its default window instead
  // of keeping the old one.
  AuthorizeViewModelT::OnViewAttached();
  ResetWindowMembers();
  schedule_meeting_type_ =
      ReadConfig(vm::kConfigScheduleMeetingType, Variant(vm::kScheduleMeetingTypeRegular)).GetInt32(0);
  // A private meeting caps both the latest start and the latest end at server time plus
  // kPrivateMeetingWindow, counted in server seconds rather than the local clock.
  if (schedule_meeting_type_ == vm::kScheduleMeetingTypePrivate) {
    const int64_t latest = util::time::GetServerTimestamp(util::time::kClockSeconds) + vm::kPrivateMeetingWindow;
    begin_max_time_ = latest;
    end_max_time_ = latest;
  }
  ActivateExtensions();
  UpdateContributesDataSource();
  // Host events and extension commands are hooked up before any default is published, and
  // OnViewDetached undoes the command registration.
  SubscribeHostEvents();
  RegisterExtensionCommands();
  ReadConfigurationAtAttach();
  PublishAccountType();
  SetPropValue(vm::kPropNickname, Variant(std::string()));
  SetPropValue(vm::kPropSubject, Variant(std::string()));
  bool answered = false;
  // The session is published only when the invitation model answered. Otherwise both session
  // fields go out built from an empty Variant.
  const Variant session =
      CallAppModel(vm::app_model::kInvitation, vm::invitation_call::kGetCrewlySession, Variant(), &answered);
  PublishCrewlySessionData(answered ? session : Variant());
  FetchSubjectLengthLimit();
  ReadInternalMeetingSettings();

  // The form's own start: its zone, the default window, the default texts.
  MakeTimeZoneDropList();
  InitDefaultDateInfo();
  // Commit is enabled exactly when no lock reason is recorded; UpdateCommitButtonEnableState keeps
  // the same rule.
  SetPropValue(vm::kPropCommitEnabled, Variant(commit_lock_reasons_.empty()));
  PublishFormTitle();
  SetPropValue(vm::kPropDoneButtonText, Variant(GetLocalizedString(vm::text_map::kScheduleButtonTextSchedule)));
  SetPropValue(vm::kPropRecurringCellVisible, Variant(true));
  SaveDefaultMeetingInfo();
  UpdatePrivateMeeting();
  UpdateSettingsLockInfo();
  PublishCapacityCardCell();

  // Params queued by OnNewParams before attach are applied last, so they override the default
  // window and subject set above. The queue is moved out and cleared first, so a later attach does
  // not apply them again.
  if (!pending_route_params_.IsNull()) {
    const Variant params = std::move(pending_route_params_);
    pending_route_params_ = Variant();
    ApplyRouteParams(params);
  }
}

// Commands are unregistered before the base class detaches, matching the order used at attach.
void ScheduleViewModel::OnViewDetached() {
  UnRegisterExtensionCommands();
  AuthorizeViewModelT::OnViewDetached();
}

// Clears every start and end bound, the pay bounds and the loaded-window flag, so nothing from a
// previous attach survives.
void ScheduleViewModel::ResetWindowMembers() {
  begin_time_ = end_time_ = duration_ = 0;
  begin_min_time_ = begin_max_time_ = end_min_time_ = end_max_time_ = 0;
  pay_begin_min_time_ = pay_max_time_ = 0;
  modify_window_loaded_ = false;
  ClearWindowErrors();
}

void ScheduleViewModel::ReadConfigurationAtAttach() {
  // Each setting here falls back to false, 0 or an empty string when the configuration has no
  // value.
  SetPropValue(vm::kPropLocationVisible, Variant(ReadConfig(vm::kConfigLocationVisible, Variant(false)).GetBoolean()));
  tips_always_hide_free_ = ReadConfig(vm::kConfigTipsAlwaysHideFree, Variant(false)).GetBoolean();
  tips_always_hide_pro_ = ReadConfig(vm::kConfigTipsAlwaysHidePro, Variant(false)).GetBoolean();
  tips_pay_type_ = ReadConfig(vm::kConfigTipsPayType, Variant(0)).GetInt32(0);
  SetPropValue(vm::kPropCalendarType,
               Variant(ReadConfig(GroupKey(vm::kConfigGroupPreMeeting, vm::kConfigCalendarType), Variant(""))
                           .GetString()));
  SetPropValue(vm::kPropCalendarAppName,
               Variant(ReadConfig(vm::kConfigCalendarAppNameSelected, Variant("")).GetString()));
  // The user's last choice wins over the switch's default.
  const bool switch_on = ReadConfig(vm::kConfigCalendarSwitchOn, Variant(false)).GetBoolean();
  // A stored value that is not a boolean also falls back to the switch default, through
  // GetBoolean(switch_on).
  SetPropValue(vm::kPropCalendarChecked,
               Variant(ReadConfig(vm::kConfigCalendarChecked, Variant(switch_on)).GetBoolean(switch_on)));
  SetPropValue(vm::kPropCalendarEnable, Variant(ReadConfig(vm::kConfigCalendarEnable, Variant(false)).GetBoolean()));
}

// Always publishes both keys, even when the session map lacks them.
void ScheduleViewModel::PublishCrewlySessionData(const Variant& session) {
  Variant data = Variant::MakeMap();
  data.Set("crewly_open_userid", session.Get("crewly_open_userid").GetString());
  data.Set("crewly_session_key", session.Get("crewly_session_key").GetString());
  SetPropValue(vm::kPropCrewlySession, data);
}

// The limit is published only when the user settings hold an integer. Otherwise the property keeps
// whatever it had.
void ScheduleViewModel::FetchSubjectLengthLimit() {
  const Variant settings =
      CallAppModel(vm::app_model::kUserSettings, vm::user_settings_call::kGetUserSettings, Variant());
  const Variant* limit = settings.Find("meeting_subject_length_limit");
  if (!limit || !limit->IsInteger()) {
    TLOG(3) << "meeting_subject_length_limit unavailable";
    return;
  }
  SetPropValue(vm::kPropSubjectLengthLimit, Variant(limit->GetInt64()));
}

// The chooser's selection comes from internal_meeting_on_ as it stands at attach. The init event
// reaches extensions only when internal meetings are enabled.
void ScheduleViewModel::ReadInternalMeetingSettings() {
  internal_meeting_enabled_ = ReadConfig(vm::kConfigEnableInternalMeeting, Variant(false)).GetBoolean();
  is_enable_doc_ = ReadConfig(vm::kConfigIsEnableDoc, Variant(false)).GetBoolean();
  Variant chooser = Variant::MakeMap();
  chooser.Set("support_internal_meeting", internal_meeting_enabled_);
  chooser.Set("schedule_meeting_type_selected", internal_meeting_on_ ? vm::kMeetingTypeInternal : vm::kMeetingTypeNormal);
  SetPropValue(vm::kPropInternalMeetingChooser, chooser);
  if (internal_meeting_enabled_) FireExtensionEvent(vm::kEventInitInternalMeeting, chooser);
}

// Each handler holds a weak pointer, so an event that arrives after the view model is gone is
// logged and dropped. A missing app model is logged and skipped without stopping the other
// subscriptions.
void ScheduleViewModel::SubscribeHostEvents() {
  std::weak_ptr<ScheduleViewModel> weak = WeakSelf(this);
  auto subscribe = [this, &weak](int model_id, std::initializer_list<std::pair<int, void (ScheduleViewModel::*)(const Variant&)>> events) {
    std::shared_ptr<framework::ModelImpl> model = framework::module::GetAppModuleModel(model_id);
    if (!model) {
      TLOG(4) << "app model " << model_id << " is missing";
      return;
    }
    RecordSubscribe(model, this);
    for (const auto& [event_id, handler] : events) {
      // The member pointer is copied into each closure and called on the locked instance.
      model->Subscribe(event_id, this, [weak, handler = handler](const Variant& data) {
        std::shared_ptr<ScheduleViewModel> self = weak.lock();
        if (!self) {
          TLOG(4) << "self is released";
          return;
        }
        ((*self).*handler)(data);
      });
    }
  };
  subscribe(vm::app_model::kMeeting,
            {{vm::meeting_event::kScheduleComplete, &ScheduleViewModel::OnEventScheduleComplete},
             {vm::meeting_event::kModifyComplete, &ScheduleViewModel::OnEventModifyComplete},
             {vm::meeting_event::kModifyResult, &ScheduleViewModel::OnEventModifyResult},
             {vm::meeting_event::kQueryByIdComplete, &ScheduleViewModel::OnEventQueryByIdComplete},
             {vm::meeting_event::kShareContent, &ScheduleViewModel::OnEventGetMeetingShareContent},
             {vm::meeting_event::kMeetingPayConfig, &ScheduleViewModel::OnEventGetMeetingPayConfig},
             {vm::meeting_event::kPeriodMeetingConfigChanged, &ScheduleViewModel::OnEventPeriodMeetingConfigChanged},
             {vm::meeting_event::kQueryMsMeetingIdComplete, &ScheduleViewModel::OnEventQueryMsMeetingIdComplete}});
  subscribe(vm::app_model::kHistory,
            {{vm::history_event::kQueryHistoryScheduleInfoComplete,
              &ScheduleViewModel::OnEventQueryHistoryScheduleInfoComplete}});
  // Plan changes and plan refreshes share one handler.
  subscribe(vm::app_model::kProfile,
            {{vm::profile_event::kProfileChanged, &ScheduleViewModel::OnEventProfileChanged},
             {vm::profile_event::kPayPlanChanged, &ScheduleViewModel::OnEventPayPlanChanged},
             {vm::profile_event::kPayPlanRefresh, &ScheduleViewModel::OnEventPayPlanChanged}});
  // The meeting-action reply is subscribed inline because it only writes one property. It accepts
  // {"reply": bool} or a bare bool, and anything else counts as false.
  if (std::shared_ptr<framework::ModelImpl> actions = framework::module::GetAppModuleModel(vm::app_model::kMeetingAction)) {
    RecordSubscribe(actions, this);
    actions->Subscribe(vm::meeting_action_event::kReply, this, [weak](const Variant& data) {
      std::shared_ptr<ScheduleViewModel> self = weak.lock();
      if (!self) return;
      self->SetPropValue(vm::kPropMeetingActionReply, Variant(data.IsMap() ? data.Get("reply").GetBoolean(false)
                                                                             : data.GetBoolean(false)));
    });
  }
  // This model's invite-list change and the invite-list model's update below share
  // OnEventInviteListUpdated.
  subscribe(vm::app_model::kInvitation,
            {{vm::invitation_event::kInviteToast, &ScheduleViewModel::OnEventInvitationToast},
             {vm::invitation_event::kQueryCrewlySelectedTicketComplete,
              &ScheduleViewModel::OnEventQueryCrewLySelectedTicketComplete},
             {vm::invitation_event::kCrewlySessionKey, &ScheduleViewModel::OnEventCrewlyGetSessionKey},
             {vm::invitation_event::kInviteListChanged, &ScheduleViewModel::OnEventInviteListUpdated}});
  subscribe(vm::app_model::kUserSettings,
            {{vm::user_settings_event::kSubjectLengthChanged, &ScheduleViewModel::OnEventMeetingSubjectLengthChanged}});
  subscribe(vm::app_model::kCapacityCard,
            {{vm::capacity_card_event::kQueryAvailableCardsComplete,
              &ScheduleViewModel::OnEventQueryAvailableCapacityCardsComplete},
             {vm::capacity_card_event::kQueryCardInfoComplete, &ScheduleViewModel::OnEventQueryCardInfoComplete}});
  subscribe(vm::app_model::kRole, {{vm::role_event::kRoleChanged, &ScheduleViewModel::OnEventRoleChanged}});
  subscribe(vm::app_model::kInviteList,
            {{vm::invite_list_event::kInviteListUpdated, &ScheduleViewModel::OnEventInviteListUpdated}});
  subscribe(vm::app_model::kCompanyContacts,
            {{vm::company_contacts_event::kSelectedListUpdated,
              &ScheduleViewModel::OnEventUpdateSelectedListFromCompanyContacts}});
  subscribe(vm::app_model::kContacts, {{vm::contacts_event::kAddContactsTip, &ScheduleViewModel::OnEventAddContactsTip}});
  subscribe(vm::app_model::kAccount, {{vm::account_event::kNavigation, &ScheduleViewModel::OnEventAccountNavigation},
                                      {vm::account_event::kAccountInfoChanged, &ScheduleViewModel::OnEventAccountInfoChanged}});
  subscribe(vm::app_model::kScheduleMeetingModel,
            {{vm::schedule_meeting_model_event::kGetInviteMembers, &ScheduleViewModel::OnEventGetInviteMembers}});
}

namespace {

using ExtensionCommand = framework::ExtensionCommand<ScheduleViewModel>;

}  // namespace

// Every entry takes the args and a reply pointer. Only the first entry passes the reply on, and
// OnScheduleCommonCommand does not read it.
const ExtensionCommand ScheduleViewModel::kExtensionCommands[] = {
    {vm::kCommandScheduleCommon,
     [](ScheduleViewModel& self, const Variant& args, Variant* reply) { self.OnScheduleCommonCommand(args, reply); }},
    {vm::kCommandScheduleScrollToEnd,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       Variant scroll = Variant::MakeMap();
       // The scroll target is read from the args key exactly as spelled here.
       scroll.Set("extension_id", args.Get("from_entension_id").GetString());
       self.SetPropValue(vm::kPropScrollToExtension, scroll);
     }},
    {vm::kCommandInviteRouter,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       const std::string route = args.Get("route").GetString();
       if (route.rfind("tarvix://page/", 0) != 0) {
         TLOG(1) << "invalid params: InviteRouterCommand needs a page route";
         return;
       }
       framework::module::Navigator::Of(self.context(), vm::kPageStack).Push(route, args.Get("params"));
     }},
    {vm::kCommandInviteSetResolveState,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       if (!args.IsMap()) {
         TLOG(1) << "params is nullptr";
         return;
       }
       // Merges into the current invitee state. Only the two flags that are present are
       // overwritten, and mute_on_join is refreshed from mute_on_join_type_ each time.
       Variant state = self.GetPropValue(vm::kPropInviteeState);
       if (!state.IsMap()) state = Variant::MakeMap();
       for (const char* key : {"invite_person_has_invalid", "host_has_invalid"}) {
         if (const Variant* value = args.Find(key)) state.Set(key, Variant(value->GetBoolean()));
       }
       state.Set("mute_on_join", self.mute_on_join_type_);
       self.SetPropValue(vm::kPropInviteeState, state);
     }},
    {vm::kCommandCommitButtonLock,
     [](ScheduleViewModel& self, const Variant& args, Variant*) { self.OnCommitButtonLockCommand(args); }},
    {vm::kCommandMeetingRoomPeriodSelect,
     [](ScheduleViewModel& self, const Variant& args, Variant*) { self.OnMeetingRoomPeriodSelectCommand(args); }},
    {vm::kCommandClickInviteMemberFailAlert,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       // Accepts {"error_code": n} or a bare code; HandleCrewlyInviteResult rejects anything that
       // is not an integer.
       self.HandleCrewlyInviteResult(args.IsMap() ? args.Get("error_code") : args);
     }},
    {vm::kCommandQueryMsMeetingIdInfo,
     [](ScheduleViewModel& self, const Variant& args, Variant*) { self.QueryMsMeetingId(args); }},
    {vm::kCommandInternalMeetingState,
     [](ScheduleViewModel& self, const Variant& args, Variant*) { self.OnInternalMeetingStateCommand(args); }},
    {vm::kCommandThirdUpdateScheduleWaitingInfo,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       // The five third-update commands differ only in the event_type they put into the one
       // extension event.
       self.OnThirdUpdateCommand("update_third_waiting_info", args);
     }},
    {vm::kCommandThirdUpdateScheduleMuteInfo,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       self.OnThirdUpdateCommand("update_third_mute_info", args);
     }},
    {vm::kCommandThirdUpdateScheduleSubjectInfo,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       self.OnThirdUpdateCommand("update_third_subject_info", args);
     }},
    {vm::kCommandThirdUpdateAutoRecordType,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       self.OnThirdUpdateCommand("update_auto_record_type", args);
     }},
    {vm::kCommandThirdUpdateAllowInBeforeHost,
     [](ScheduleViewModel& self, const Variant& args, Variant*) {
       self.OnThirdUpdateCommand("update_allow_in_before_host", args);
     }},
    {vm::kCommandCrewlyConnectTypeChange,
     [](ScheduleViewModel& self, const Variant& args, Variant*) { self.OnCrewlyConnectTypeChangeCommand(args); }},
};

// Handlers hold a weak pointer, so a command that arrives after the view model is gone does
// nothing.
void ScheduleViewModel::RegisterExtensionCommands() {
  std::weak_ptr<ScheduleViewModel> weak = WeakSelf(this);
  for (const ExtensionCommand& command : kExtensionCommands) {
    RegisterCommandHandler(command.name, [weak, handler = command.handler](const Variant& args, Variant* reply) {
      if (std::shared_ptr<ScheduleViewModel> self = weak.lock()) handler(*self, args, reply);
    });
  }
}

// Unregisters by the same names, so the table must not change between attach and detach.
void ScheduleViewModel::UnRegisterExtensionCommands() {
  for (const ExtensionCommand& command : kExtensionCommands) UnRegisterCommandHandler(command.name);
}

// Builds the initial stateful data: localized texts for the view plus capability flags. The button
// text depends on is_modify_ at the moment of the call.
Variant ScheduleViewModel::InitStatefulData() {
  namespace t = vm::text_map;
  static const std::pair<const char*, uint32_t> kTexts[] = {
      {"invite_placeholder", t::kInvitePlaceholder},
      {"text_expand_members", t::kTextExpandMembers},
      {"text_fold_members", t::kTextFoldMembers},
      {"text_member_limit_title", t::kTextMemberLimitTitle},
      {"text_subject_hint", t::kTextSubjectHint},
      {"text_start_time", t::kTextStartTime},
      {"text_end_time", t::kTextEndTime},
      {"text_password_title", t::kTextPasswordTitle},
      {"text_time_zone", t::kTextTimeZone},
      {"text_meeting_begin_time_title", t::kTextMeetingBeginTimeTitle},
      {"text_meeting_duration_title", t::kTextMeetingDurationTitle},
      {"text_password_hint", t::kTextPasswordHint},
      {"text_password", t::kTextPassword},
      {"text_location_hint", t::kTextLocationHint},
      {"text_calendar_title", t::kTextCalendarTitle},
      {"text_use_calendar_checkbox_title", t::kTextUseCalendarCheckboxTitle},
      {"text_calendar_ical_title", t::kTextCalendarIcalTitle},
      {"text_calendar_outlook_title", t::kTextCalendarOutlookTitle},
      {"text_calendar_other_title", t::kTextCalendarOtherTitle},
      {"text_check_calendar", t::kTextCheckCalendar},
      {"text_calendar_tips", t::kTextCalendarTips},
      {"text_login_users_only", t::kTextLoginUsersOnly},
      {"text_location", t::kTextLocation},
      {"text_subject", t::kTextSubject},
      {"text_invite_member", t::kTextInviteMember},
      {"text_invite_member_hint", t::kTextInviteMemberHint},
      {"text_host_member", t::kTextHostMember},
      {"text_host_member_hint", t::kTextHostMemberHint},
      {"text_password_switch", t::kTextPasswordSwitch},
      {"text_settings", t::kTextSettings},
      {"text_membership_type_all", t::kTextMembershipTypeAll},
      {"text_membership_type_internal", t::kTextMembershipTypeInternal},
      {"text_capacity_card_title", t::kTextCapacityCardTitle},
      {"text_is_period_meeting", t::kTextIsPeriodMeeting},
      {"text_period_meeting_recurring_rule", t::kTextPeriodMeetingRecurringRule},
      {"text_period_meeting_until_rule", t::kTextPeriodMeetingUntilRule},
      {"text_period_meeting_calendar_tips", t::kTextPeriodMeetingCalendarTips},
      {"text_period_meeting_edit_tips", t::kTextPeriodMeetingEditTips},
      {"text_period_meeting_sub_time", t::kTextPeriodMeetingSubTime},
      {"text_lock_tip", t::kTextLockTip},
      {"more_text", t::kMoreText},
      {"text_membership_limit", t::kTextMembershipLimit},
      {"text_membership_type", t::kTextMembershipType},
      {"text_capacity_card_cancel_selection", t::kTextCapacityCardCancelSelection},
      {"text_capacity_card_cancel_selection_tips", t::kTextCapacityCardCancelSelectionTips},
      {"text_capacity_card_change_selection", t::kTextCapacityCardChangeSelection},
      {"schedule_meeting_room", t::kScheduleMeetingRoom},
      {"meeting_room_label", t::kMeetingRoomLabel},
  };
  Variant texts = Variant::MakeMap();
  // Each entry maps a view key to its localized text.
  for (const auto& [key, id] : kTexts) texts.Set(key, GetLocalizedString(id));
  texts.Set("schedule_button_text",
            GetLocalizedString(is_modify_ ? t::kScheduleButtonTextModify : t::kScheduleButtonTextSchedule));

  // Flags from the meeting-ability settings and the password preference.
  const std::string ability = vm::kConfigGroupMeetingAbility;
  // Ability keys take the form "<group>/meeting-member-type-lock", read with defaults false or 0.
  const bool member_type_lock = ReadConfig(ability + "/meeting-member-type-lock", Variant(false)).GetBoolean();
  const int32_t member_type_limit = ReadConfig(ability + "/meeting-member-type-limit", Variant(0)).GetInt32(0);
  texts.Set("membership_type_lock", member_type_lock);
  texts.Set("membership_type", member_type_limit);
  texts.Set("login_user_only_visible", tarvix_common::utils::IsMeetingEnterpriseMember());
  texts.Set("default_limit_for_normal", ReadConfig(ability + "/capacity", Variant(0)).GetInt32(0));
  texts.Set("auto_mute_member_number", ReadConfig(ability + "/auto-mute-member-number", Variant(0)).GetInt32(0));
  // The new-period hint is shown only when scheduling, not when modifying.
  texts.Set("show_period_new", !is_modify_);
  texts.Set("auto_generate_password",
            ReadConfig(GroupKey(vm::kConfigGroupPreMeeting, vm::kConfigAutoGeneratePassword), Variant(false))
                .GetBoolean());
  // Both password flags mirror has_password_ as it stands when the data is built.
  texts.Set("is_open_meeting_password", has_password_);
  texts.Set("is_display_password", has_password_);
  return texts;
}

// ---------------------------------------------------------------- dispatch

namespace {

using Self = ScheduleViewModel;

// Turns a member-function pointer into the free-function form the command table needs, with one
// instantiation per handler.
template <void (Self::*handler)(const Variant&)>
void Forward(Self& self, const Variant& args) {
  (self.*handler)(args);
}

}  // namespace

// kActionIgnored is not in the table: the view sends it and nothing happens.
const framework::Command<Self> Self::kCommands[] = {
    {vm::kActionSchedule, Forward<&Self::HandleScheduleCommand>},
    {vm::kActionModify, Forward<&Self::HandleModifyAction>},
    {vm::kActionUpdatePassword, Forward<&Self::HandleUpdatePassword>},
    {vm::kActionMuteOnJoinClick, Forward<&Self::HandleMuteOnJoinClick>},
    {vm::kActionSelectBeginDate, Forward<&Self::HandleSelectBeginDateAction>},
    {vm::kActionSelectDuration, Forward<&Self::HandleSelectDurationAction>},
    {vm::kActionShowBeginTimeList, Forward<&Self::HandleShowBeginTimeListAction>},
    {vm::kActionShowEndTimeList, Forward<&Self::HandleShowEndTimeListAction>},
    {vm::kActionClickBeginTimeListItem, Forward<&Self::HandleClickBeginTimeListItemAction>},
    {vm::kActionClickEndTimeListItem, Forward<&Self::HandleClickEndTimeListItemAction>},
    {vm::kActionShowEndTimeSelector, Forward<&Self::HandleShowEndTimeSelectorAction>},
    {vm::kActionSetEndTimeFromSelector, Forward<&Self::HandleSetEndTimeFromSelector>},
    {vm::kActionSelectTimeZone, Forward<&Self::HandleSelectTimeZoneAction>},
    {vm::kActionTimeZoneClickReport, Forward<&Self::HandleTimeZoneClickReport>},
    {vm::kActionDurationClickReport, Forward<&Self::HandleDurationClickReport>},
    {vm::kActionReportExposure, Forward<&Self::HandleReportExposure>},
    {vm::kActionSetPeriodMeeting, Forward<&Self::HandleSetPeriodMeetingAction>},
    {vm::kActionSelectRecurringType, Forward<&Self::HandleSelectRecurringTypeAction>},
    {vm::kActionSelectPeriodRecurringStep, Forward<&Self::HandleSelectPeriodRecurringStepAction>},
    {vm::kActionSelectPeriodRecurringFrequency, Forward<&Self::HandleSelectPeriodRecurringFrequencyAction>},
    {vm::kActionSelectPeriodRecurringCustomMonthType, Forward<&Self::HandleSelectPeriodRecurringCustomMonthTypeAction>},
    {vm::kActionSelectPeriodRecurringChecked, Forward<&Self::HandleSelectPeriodRecurringCheckedAction>},
    {vm::kActionSelectRecurringWeekday, Forward<&Self::HandleSelectRecurringWeekdayAction>},
    {vm::kActionShowRecurringRuleList, Forward<&Self::HandleShowRecurringRuleList>},
    {vm::kActionShowUntilRuleList, Forward<&Self::HandleShowUntilRuleList>},
    {vm::kActionSelectUntilDate, Forward<&Self::HandleSelectUntilDateAction>},
    {vm::kActionSelectUntilType, Forward<&Self::HandleSelectUntilTypeAction>},
    {vm::kActionUntilTimes, Forward<&Self::HandleUntilTimesAction>},
    {vm::kActionCrewlyInviteResult, Forward<&Self::HandleCrewlyInviteResult>},
    {vm::kActionCrewlyInviteResultToast, Forward<&Self::HandleCrewlyInviteResultToast>},
    {vm::kActionScrollFinish, Forward<&Self::HandleScrollFinish>},
    {vm::kActionSetModifyMeetingInfo, Forward<&Self::HandleSetModifyMeetingInfoAction>},
    {vm::kActionQueryMeetingItem, Forward<&Self::HandleQueryMeetingItemAction>},
    {vm::kActionSetTemplateMeetingId, Forward<&Self::HandleSetTemplateMeetingId>},
    {vm::kActionSetIsIsScheduleMeeting, Forward<&Self::HandleSetIsIsScheduleMeeting>},
    {vm::kActionInviteeInit, Forward<&Self::HandleInviteeInitAction>},
    {vm::kActionUpdateInviteList, Forward<&Self::HandleUpdateInviteListAction>},
    {vm::kActionRemoveInvitee, Forward<&Self::HandleRemoveInviteeAction>},
    {vm::kActionPickCrewlyItems, Forward<&Self::HandlePickCrewlyItemsAction>},
    {vm::kActionCrewlyInviteError, Forward<&Self::HandleCrewlyInviteError>},
    {vm::kActionShowMemberLimitList, Forward<&Self::HandleShowMemberLimitList>},
    {vm::kActionMemberShipTypeSelected, Forward<&Self::HandleMemberShipTypeSelected>},
    {vm::kActionMemberLimitUpgradeClick, Forward<&Self::HandleMemberLimitUpgradeClick>},
    {vm::kActionUpdateSelectedCardId, Forward<&Self::HandleUpdateSelectedCardId>},
    {vm::kActionCancelCapacityCard, Forward<&Self::HandleCancelCapacityCard>},
    {vm::kActionOpenCapacityCardList, Forward<&Self::HandleOpenCapacityCardList>},
    {vm::kActionChangePayPlan, Forward<&Self::HandleChangePayPlan>},
    {vm::kActionCloseTips, Forward<&Self::HandleCloseTips>},
    {vm::kActionSetCalendarEnable, Forward<&Self::HandleSetCalendarEnable>},
    {vm::kActionSetCalendarChecked, Forward<&Self::HandleSetCalendarChecked>},
    {vm::kActionSetUserCalendarAppId, Forward<&Self::HandleSetUserCalendarAppIdAction>},
    {vm::kActionShowCalendarLoading, Forward<&Self::HandleShowCalendarLoadingAction>},
    {vm::kActionCalendarClickReport, Forward<&Self::HandleCalendarClickReport>},
    {vm::kActionAddCalendarClickReport, Forward<&Self::HandleAddCalendarClickReport>},
    {vm::kActionDidFinishSharing, Forward<&Self::HandleDidFinishSharingAction>},
    {vm::kActionUpdatePreMeetingName, Forward<&Self::HandleUpdatePreMeetingName>},
    {vm::kActionGetNotifyTimestamp, Forward<&Self::HandlekActionGetNotifyTimestampAction>},
    {vm::kActionSetNotifyTimestamp, Forward<&Self::HandleSetNotifyTimestamp>},
    {vm::kActionGetNoNotify, Forward<&Self::HandleGetNoNotify>},
    {vm::kActionAllowJoinBeforeHostReminderClick, Forward<&Self::HandleAllowJoinBeforeHostReminderClick>},
    {vm::kActionSelectScheduleMeetingType, Forward<&Self::HandleSelectScheduleMeetingType>},
    {vm::kActionSetInternalMeeting, Forward<&Self::HandleSetInternalMeeting>},
    {vm::kActionClose, Forward<&Self::HandleClose>},
    {vm::kActionBackToScheduleSelect, Forward<&Self::HandleBackToScheduleSelect>},
    {vm::kActionOpenTransferIntroduction, Forward<&Self::HandleOpenTransferIntroduction>},
    {vm::kActionInviteModelCall, Forward<&Self::HandleInviteModelCall>},
    {vm::kActionUpdateRouterParams, Forward<&Self::HandleUpdateRouterParams>},
    {vm::kActionSubjectClearReport, Forward<&Self::HandleSubjectClearReport>},
    {vm::kActionShowToast, Forward<&Self::HandleShowToast>},
    {vm::kActionModuleServiceCall, Forward<&Self::HandleModuleServiceCall>},
};

// Unknown ids, kActionIgnored among them, find no entry in kCommands.
void ScheduleViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

// Drops a schedule command that repeats too soon. The action is recorded before it runs, so a
// second tap during HandleScheduleAction is also throttled.
void ScheduleViewModel::HandleScheduleCommand(const Variant& args) {
  if (IsHitActionThreshold(vm::kActionSchedule, args)) {
    TLOG(6) << "schedule command dropped: repeated too soon";
    return;
  }
  RecordLastAction4Threshold(vm::kActionSchedule, args);
  HandleScheduleAction(args);
}

// ---------------------------------------------------------------- commit lock and helpers

void ScheduleViewModel::UpdateCommitButtonEnableState(const std::string& reason, bool enable) {
  // enable removes the reason and disable inserts it, and changed is false when removing an absent
  // reason or inserting a duplicate. For example, with reasons {A, B}, enabling A leaves B, so
  // commit stays disabled; enabling A a second time changes nothing and publishes nothing.
  const bool changed = enable ? commit_lock_reasons_.erase(reason) > 0 : commit_lock_reasons_.insert(reason).second;
  if (!changed) return;
  TLOG(6) << "commit lock " << (enable ? "removed: " : "added: ") << reason << ", locks left: "
          << commit_lock_reasons_.size();
  SetPropValue(vm::kPropCommitEnabled, Variant(commit_lock_reasons_.empty()));
}

// Wraps the event as {"event_type", "param"}. output receives whatever the extensions answer.
void ScheduleViewModel::FireScheduleCommonEvent(const std::string& event_type, const Variant& param, Variant* output) {
  Variant input = Variant::MakeMap();
  input.Set("event_type", event_type);
  input.Set("param", param);
  FireExtensionEvent(vm::kEventScheduleCommon, input, output);
}

// Prefixes by mode. For example, "password#click" while modifying gives
// "e#modify_schedule_meeting#password#click".
std::string ScheduleViewModel::ScheduleOrModifyEvent(const std::string& what) const {
  return (is_modify_ ? "e#modify_schedule_meeting#" : "e#schedule_meeting#") + what;
}

// ---------------------------------------------------------------- route parameters

void ScheduleViewModel::OnNewParams(const Variant& params) {
  // The base class sees every params value, even one that is not a map, before this class checks
  // it.
  AuthorizeViewModelT::OnNewParams(params);
  if (!params.IsMap()) {
    TLOG(1) << "params is not map.";
    return;
  }
  if (!IsViewAttached()) {
    // Applied once the form has its defaults (attach resets the window and the subject).
    if (!pending_route_params_.IsMap()) pending_route_params_ = Variant::MakeMap();
    // Queued params merge key by key. {"subject": "A"} followed by {"subject": "B", "begin_time":
    // t} leaves {"subject": "B", "begin_time": t} to apply at attach.
    for (const auto& [key, value] : params.AsMap()) pending_route_params_.Set(key, value);
    return;
  }
  ApplyRouteParams(params);
}

void ScheduleViewModel::ApplyRouteParams(const Variant& params) {
  TLOG(6) << "route params: " << params.ToSafeString();
  // Setting subject_given_ keeps SaveDefaultMeetingInfo from replacing this subject with the
  // nickname default.
  if (const Variant* subject = params.Find("subject")) {
    if (subject->IsString()) {
      subject_given_ = true;
      SetPropValue(vm::kPropSubject, *subject);
    } else {
      TLOG(1) << "invalid params: subject is not a string";
    }
  }
  // Both ends must be present and both integers; a single end is ignored.
  if (params.Has("begin_time") && params.Has("end_time")) {
    int64_t begin = 0;
    int64_t end = 0;
    if (ReadInteger(params.Get("begin_time"), &begin) && ReadInteger(params.Get("end_time"), &end)) {
      UpdateDateInfo(begin, end, true, true);
    } else {
      TLOG(1) << "invalid params: begin_time/end_time are not decimal seconds";
    }
  }
  // Any one of the four recurring keys is enough for the recurring params to be applied.
  if (params.Has("recurring_type") || params.Has("until_type") || params.Has("until_date") ||
      params.Has("until_times")) {
    ApplyRecurringRouteParams(params);
  }
  ApplyPasswordParams(params);
  ApplyInviteeParams(params);
  if (const Variant* create_from = params.Find("create_from")) {
    int64_t value = 0;
    if (ReadInteger(*create_from, &value)) {
      create_from_ = static_cast<int32_t>(value);
    } else {
      TLOG(1) << "invalid params: create_from is not decimal";
    }
  }
  // The exposure event goes out on every application of params: "1" when is_crewly_sso is present
  // with any value, "0" otherwise.
  Variant from_qw = Variant::MakeMap();
  if (params.Has("is_crewly_sso")) {
    from_crewly_sso_ = true;
    from_qw.Set("from_qw", "1");
  } else {
    from_qw.Set("from_qw", "0");
  }
  analytics::LogEventWithProperties("schedulemeetingpage_null_null_null_null_explore_null", from_qw);
  // Runs after the flag above, so platformId "velbo" clears from_crewly_sso_ even when
  // is_crewly_sso was also given.
  if (params.Get("platformId").GetString() == "velbo") {
    from_crewly_sso_ = false;
    analytics::LogEventWithProperty("velborecognition_schedulemeetingpage_advance", "from_velbo", Variant("1"));
  }
  QueryHistoryScheduleInfoIfNeed(params);
  UpdateScheduleFromType(params);
}

// enable_password turns the password on only when it is exactly 1; any other integer turns it off.
void ScheduleViewModel::ApplyPasswordParams(const Variant& params) {
  if (const Variant* enable = params.Find("enable_password")) {
    int64_t value = 0;
    if (ReadInteger(*enable, &value)) {
      has_password_ = value == 1;
      SetPropValue(vm::kPropPasswordSwitch, Variant(has_password_));
    } else {
      TLOG(1) << "invalid params: enable_password is not decimal";
    }
  }
  if (const Variant* encoded = params.Find("password")) {
    std::string password;
    // A password that is not a string or fails to decode still overwrites the property, with an
    // empty password.
    if (!encoded->IsString() || !util::crypto::Base64Decode(encoded->StringRef(), &password)) {
      // Never the value: it is a secret.
      TLOG(1) << "invalid params: password is not base64, left empty";
      password.clear();
    }
    SetPropValue(vm::kPropPassword, Variant(password));
  }
}

// Checks both the invitee and the host ticket, reading "selected_ticket" and then
// "selected-ticket". The call's output is not read here.
void ScheduleViewModel::ApplyInviteeParams(const Variant& params) {
  const std::pair<const char*, int32_t> tickets[] = {{"invitee", vm::kUserTypeInvitee}, {"host", vm::kUserTypeHost}};
  for (const auto& [key, user_type] : tickets) {
    const Variant* ticket_params = params.Find(key);
    if (!ticket_params) continue;
    std::string ticket = ticket_params->Get("selected_ticket").GetString();
    if (ticket.empty()) ticket = ticket_params->Get("selected-ticket").GetString();
    if (ticket.empty()) {
      TLOG(1) << "invalid params: " << key << " without a selected ticket";
      continue;
    }
    Variant query = Variant::MakeMap();
    query.Set("selected_ticket", ticket);
    query.Set("ticket_type", ticket_params->Get("ticket-type"));
    query.Set("user_type", user_type);
    bool answered = false;
    CallAppModel(vm::app_model::kInvitation, vm::invitation_call::kQuerySelectedTicket, query, &answered);
    if (!answered) TLOG(3) << "query selected ticket failed";
  }
  if (const Variant* list = params.Find("invite_list_array")) {
    // Without a user_type the list counts as invitees.
    const int32_t user_type = params.Get("user_type").GetInt32(vm::kUserTypeInvitee);
    if (list->IsArray() && (user_type == vm::kUserTypeInvitee || user_type == vm::kUserTypeHost)) {
      UpdateInviteList(user_type, *list);
    } else {
      TLOG(1) << "invalid params: invite_list_array needs an array and a user_type";
    }
  }
}

// Needs the flag to be true per IsTrueFlag and a reschedule_params map with a meeting_id. The
// call's output is unused, and the schedule info is applied in
// OnEventQueryHistoryScheduleInfoComplete.
void ScheduleViewModel::QueryHistoryScheduleInfoIfNeed(const Variant& params) {
  if (!params.Has("reschedule_from_history")) return;
  if (!IsTrueFlag(params.Get("reschedule_from_history"))) return;
  const Variant reschedule = params.Get("reschedule_params");
  if (!reschedule.IsMap() || reschedule.Get("meeting_id").IsNull()) {
    TLOG(1) << "reschedule_meeting params invalid";
    return;
  }
  bool answered = false;
  CallAppModel(vm::app_model::kHistory, vm::history_call::kQueryHistoryScheduleInfo, reschedule, &answered);
  if (!answered) TLOG(3) << "reschedule_meeting failed: history model did not answer";
}

void ScheduleViewModel::UpdateScheduleFromType(const Variant& params) {
  // Each id is overwritten only when its key is present, so earlier values survive a partial
  // update.
  if (params.Has("from_type")) from_type_ = IdText(params.Get("from_type"));
  if (params.Has("entry_from")) entry_from_ = IdText(params.Get("entry_from"));
  if (params.Has("from_type") || params.Has("entry_from")) {
    TLOG(6) << "schedule from type: " << from_type_ << ", entry from: " << entry_from_;
  }
}

// ---------------------------------------------------------------- password, mute, reports

void ScheduleViewModel::HandleUpdatePassword(const Variant& args) {
  const Variant* flag = args.Find("has_password");
  if (!flag) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'has_password'";
    return;
  }
  // The previous state is kept so a password is generated only on an off-to-on change, and only
  // when the auto-generate setting is on. Turning it on while it is already on leaves the typed
  // password alone.
  const bool was_on = has_password_;
  has_password_ = flag->GetBoolean();
  SetPropValue(vm::kPropPasswordSwitch, Variant(has_password_));
  if (has_password_ && !was_on &&
      ReadConfig(GroupKey(vm::kConfigGroupPreMeeting, vm::kConfigAutoGeneratePassword), Variant(false)).GetBoolean()) {
    SetPropValue(vm::kPropPassword, Variant(tarvix_common::utils::GenerateMeetingPassword()));
  }
  analytics::LogEventWithProperty(ScheduleOrModifyEvent("password#click"), "is_on",
                                  Variant(has_password_ ? "1" : "0"));
}

// The stored type is later written into the invitee state by the resolve-state command.
void ScheduleViewModel::HandleMuteOnJoinClick(const Variant& args) {
  const Variant* type = args.Find("member_join_mute_type");
  if (!type || !type->IsInteger()) {
    TLOG(1) << "param is invalid.";
    return;
  }
  mute_on_join_type_ = type->GetInt32();
  analytics::LogEventWithProperty("schedulemeetingpage_null_null_joinmicset_null_null_click", "schedule_meeting_type",
                                  Variant(schedule_meeting_type_));
  analytics::LogEventWithProperty(ScheduleOrModifyEvent("mute_when_member_join_meeting#click"),
                                  "schedule_meeting_type", Variant(schedule_meeting_type_));
}

void ScheduleViewModel::HandleTimeZoneClickReport(const Variant&) {
  analytics::LogEvent(ScheduleOrModifyEvent("time_zone#click"));
}

void ScheduleViewModel::HandleDurationClickReport(const Variant&) {
  analytics::LogEvent(ScheduleOrModifyEvent("meeting_duration#click"));
}

void ScheduleViewModel::HandleReportExposure(const Variant& args) {
  if (args.IsNull()) {
    TLOG(1) << " invalid params ";
    return;
  }
  // The view reports before the meeting is loaded, so its flag tells a modification apart.
  const bool modify = args.IsBool() ? args.GetBoolean() : is_modify_;
  // A null argument is rejected above. A bool decides the prefix, and any other value falls back
  // to is_modify_.
  analytics::LogEvent(std::string(modify ? "e#modify_schedule_meeting#" : "e#schedule_meeting#") + "all#exposure");
}

void ScheduleViewModel::HandleSubjectClearReport(const Variant&) {
  analytics::LogEvent("schedule_meeting_theme_delete_click");
}

// ---------------------------------------------------------------- invitations

void ScheduleViewModel::ReportCrewlyInviteResult(int32_t error_code) {
  analytics::LogEventWithProperty("schedule_click_invite_crewly_result", "error_code", Variant(error_code));
}

// The alert's buttons do nothing beyond logging which one was pressed.
void ScheduleViewModel::HandleCrewlyInviteResult(const Variant& args) {
  if (!args.IsInteger()) {
    TLOG(1) << " invalid params ";
    return;
  }
  ReportCrewlyInviteResult(args.GetInt32());
  AlertBuilder(this)
      .SetTitle(GetLocalizedString(vm::kStringInviteFailedTitle))
      .SetContent(GetLocalizedString(vm::kStringInviteFailedContent))
      .SetPositiveText(GetLocalizedString(vm::kStringInviteFailedPositive))
      .SetNegativeText(GetLocalizedString(vm::kStringCancel))
      .SetInteractiveFunc([](uint32_t, int button, const Variant&) {
        TLOG(6) << "invite failed alert answered: " << button;
      })
      .Show();
}

void ScheduleViewModel::HandleCrewlyInviteResultToast(const Variant& args) {
  if (!args.IsInteger()) {
    TLOG(1) << " invalid params ";
    return;
  }
  ShowToast(GetLocalizedString(vm::kStringInviteFailedContent));
  ReportCrewlyInviteResult(args.GetInt32());
}

void ScheduleViewModel::HandleCrewlyInviteError(const Variant& args) {
  const Variant* code = args.Find("error_code");
  if (!code || !code->IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'error_code'";
    return;
  }
  const int32_t error_code = code->GetInt32();
  // Starts from the generic failure text; the two known error codes replace it. The code is
  // reported whichever text is shown.
  uint32_t text = vm::kStringInviteFailedContent;
  if (error_code == vm::kCrewlyErrorNotLinked) text = vm::kStringCrewlyNotLinked;
  if (error_code == vm::kCrewlyErrorOverLimit) text = vm::kStringCrewlyOverLimit;
  ShowToast(GetLocalizedString(text));
  ReportCrewlyInviteResult(error_code);
}

void ScheduleViewModel::HandlePickCrewlyItemsAction(const Variant& args) {
  FireExtensionEvent(vm::kEventInvitePickCrewlyItems, args);
}

// A host type replaces host_list_, and any other type, even an unknown one, replaces invite_list_.
// The event carries user_type as given.
void ScheduleViewModel::UpdateInviteList(int32_t user_type, const Variant& list) {
  (user_type == vm::kUserTypeHost ? host_list_ : invite_list_) = list;
  Variant event = Variant::MakeMap();
  event.Set("user_type", user_type);
  event.Set("invite_list", list);
  FireExtensionEvent(vm::kEventInviteUpdateInviteeItems, event);
}

void ScheduleViewModel::HandleInviteeInitAction(const Variant& args) {
  const Variant* user_type = args.Find("user_type");
  if (!user_type || !user_type->IsInteger() || !args.Has("is_init")) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'user_type' and 'is_init'";
    return;
  }
  // is_init false is accepted and does nothing. True re-sends the stored list to extensions.
  if (!args.Get("is_init").GetBoolean()) return;
  const int32_t type = user_type->GetInt32();
  UpdateInviteList(type, type == vm::kUserTypeHost ? host_list_ : invite_list_);
}

void ScheduleViewModel::HandleUpdateInviteListAction(const Variant& args) {
  const Variant* user_type = args.Find("user_type");
  const Variant* list = args.Find("invite_list_array");
  if (!user_type || !user_type->IsInteger() || !list || !list->IsArray()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'user_type' and 'invite_list_array'";
    return;
  }
  // The whole list is replaced, not merged.
  UpdateInviteList(user_type->GetInt32(), *list);
}

void ScheduleViewModel::HandleRemoveInviteeAction(const Variant& args) {
  const Variant* user_type = args.Find("user_type");
  const Variant* list = args.Find("invite_list");
  if (!user_type || !user_type->IsInteger() || !list || !list->IsArray()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'user_type' and 'invite_list'";
    return;
  }
  // Removal sends the remaining list under "invite_list", and it replaces the stored list just as
  // an update does.
  UpdateInviteList(user_type->GetInt32(), *list);
}

void ScheduleViewModel::HandleInviteModelCall(const Variant& args) {
  bool answered = false;
  // args are forwarded unchanged; only a missing answer is logged.
  CallAppModel(vm::app_model::kInvitation, vm::invitation_call::kForward, args, &answered);
  if (!answered) TLOG(3) << "invite model call failed";
}

// ---------------------------------------------------------------- modify, query, template

void ScheduleViewModel::HandleSetModifyMeetingInfoAction(const Variant& args) {
  // {"modify_scene", "meeting_item", "recurring_rule"}, or the schedule view's bare meeting item.
  const bool wrapped = args.Has("meeting_item");
  // The item either comes wrapped under "meeting_item" or is the whole args.
  const Variant item = wrapped ? args.Get("meeting_item") : args;
  if (!item.IsMap() || item.Get("meeting_id").IsNull()) {
    TLOG(1) << "meeting_item is illegal!";
    return;
  }
  // is_modify_ is set before anything is loaded, so every title, text and event below uses the
  // modify variant.
  is_modify_ = true;
  // An occurrence's item may open its whole series: a scene that is given wins over the item's flag.
  const Variant* scene = (wrapped ? args : item).Find("modify_scene");
  // When no scene is given, the item's flag decides: is_recurring_single true gives
  // kModifySceneOneOccurrence, and false or missing gives kModifySceneWhole.
  const bool single = item.Get("is_recurring_single").GetBoolean();
  modify_scene_ = scene && scene->IsInteger() ? scene->GetInt32()
                                              : (single ? vm::kModifySceneOneOccurrence : vm::kModifySceneWhole);
  modify_meeting_item_ = item;
  LoadMeetingItem(item);
  // A rule given next to a wrapped item is used instead of the item's own recurring_rule.
  const bool rule_given = wrapped && args.Has("recurring_rule");
  LoadRecurringRule(item, rule_given ? args.Get("recurring_rule") : item.Get("recurring_rule"));
  const bool one_occurrence = IsModifyingOneOccurrence();
  // Modifying one occurrence sets its mode and hides the recurring cell; a whole series uses mode
  // 0.
  SetPropValue(vm::kPropScheduleMode, Variant(one_occurrence ? vm::kScheduleModeOneOccurrence : 0));
  SetPropValue(vm::kPropRecurringCellVisible, Variant(!one_occurrence));
  PublishFormTitle();
  SetPropValue(vm::kPropDoneButtonText, Variant(GetLocalizedString(vm::text_map::kScheduleButtonTextModify)));
  SetPropValue(vm::kPropMeetingItem, item);
  // Extensions receive the modify flag before the item.
  FireScheduleCommonEvent("update_modify_meeting_flag", Variant(true));
  FireScheduleCommonEvent("update_meeting_item", item);
}

// Loads the meeting's subject, zone, window, password, mute and join settings and lists into the
// form.
void ScheduleViewModel::LoadMeetingItem(const Variant& item) {
  UpdateSubjectFromModify(item);
  const std::string zone_id = item.Get("time_zone_id").GetString();
  const int32_t index = FindTimeZoneIndex(zone_id);
  // A zone in the drop list is applied by its entry. Otherwise a non-empty id that QTimeZone
  // accepts is applied with the current offset and index -1. Any other id leaves the zone
  // unchanged.
  if (index >= 0) {
    ApplyTimeZoneEntry(index);
  } else if (!zone_id.empty() && QTimeZone(QByteArray::fromStdString(zone_id)).isValid()) {
    ApplyTimeZone(zone_id, time_zone_offset_, -1);
  }
  // The zone row is republished for any non-empty id, even one that was not applied.
  if (!zone_id.empty()) PublishTimeZoneRow();
  UpdateOldDateInfo(item.Get("begin_time").GetInt64(), item.Get("end_time").GetInt64());
  const std::string password = item.Get("password").GetString();
  // The password switch follows whether the item's password is non-empty.
  has_password_ = !password.empty();
  SetPropValue(vm::kPropPasswordSwitch, Variant(has_password_));
  SetPropValue(vm::kPropPassword, Variant(password));
  // Mute and join types keep their current values when the item lacks them; the pay type falls
  // back to 0.
  mute_on_join_type_ = item.Get("mute_on_join").GetInt32(mute_on_join_type_);
  allowed_join_client_type_ = item.Get("allowed_join_client_type").GetInt32(allowed_join_client_type_);
  pay_meeting_type_ = item.Get("pay_meeting_type").GetInt32(0);
  // Lists are replaced only when present, and are not sent to extensions here.
  if (item.Has("invite_list")) invite_list_ = item.Get("invite_list");
  if (item.Has("appointed_host_list")) host_list_ = item.Get("appointed_host_list");
}

// Only a string subject is taken. It fills both the modify subject and the editable subject, and
// it stops the profile default from replacing it.
void ScheduleViewModel::UpdateSubjectFromModify(const Variant& item) {
  const Variant* subject = item.Find("subject");
  if (!subject || !subject->IsString()) return;
  subject_given_ = true;
  SetPropValue(vm::kPropModifySubject, *subject);
  SetPropValue(vm::kPropSubject, *subject);
}

// The purpose goes into the query, and OnEventQueryByIdComplete reads purpose_type from the event
// to tell a modify query from a template query. This call's own reply is checked only for logging.
void ScheduleViewModel::QueryMeetingItem(const Variant& meeting_id, int32_t purpose) {
  Variant query = Variant::MakeMap();
  query.Set("meeting_id", meeting_id);
  query.Set("purpose_type", purpose);
  query.Set("query_flags", 0);
  TLOG(6) << "invoke kCallFuncQueryItemById, purpose " << purpose;
  bool answered = false;
  const Variant reply = CallAppModel(vm::app_model::kMeeting, vm::meeting_call::kQueryById, query, &answered);
  if (!answered || reply.Get("result").GetInt32(0) != 0) {
    TLOG(3) << "query meeting item failed: " << reply.ToSafeString();
  }
}

void ScheduleViewModel::HandleQueryMeetingItemAction(const Variant& args) {
  // The id comes from "meeting_id", or from "meeting_item"."meeting_id" when the first is null.
  Variant meeting_id = args.Get("meeting_id");
  if (meeting_id.IsNull()) meeting_id = args.Get("meeting_item").Get("meeting_id");
  if (meeting_id.IsNull()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'meeting_id' or 'meeting_item'";
    return;
  }
  QueryMeetingItem(meeting_id, vm::kQueryPurposeModify);
}

void ScheduleViewModel::HandleSetTemplateMeetingId(const Variant& args) {
  const Variant meeting_id = args.IsMap() ? args.Get("meeting_id") : args;
  // Stored as text so ApplyTemplateMeetingItem can match the returned item. This assignment comes
  // before the empty check.
  template_meeting_id_ = IdText(meeting_id);
  if (template_meeting_id_.empty()) {
    TLOG(1) << "invalid params: template meeting id missing";
    return;
  }
  FireScheduleCommonEvent("update_handle_set_template_meeting_id", meeting_id);
  QueryMeetingItem(meeting_id, vm::kQueryPurposeTemplate);
}

void ScheduleViewModel::OnEventQueryByIdComplete(const Variant& data) {
  if (!data.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  const int32_t purpose = data.Get("purpose_type").GetInt32(0);
  // Answers with any other purpose are ignored.
  if (purpose != vm::kQueryPurposeModify && purpose != vm::kQueryPurposeTemplate) return;
  const Variant item = data.Get("meeting_item");
  // A missing result reads as -1 and counts as failure.
  if (data.Get("result").GetInt32(-1) != 0 || !item.IsMap()) {
    if (purpose == vm::kQueryPurposeTemplate) {
      TLOG(3) << "Meeting id not found";
    } else {
      TLOG(3) << "query meeting item failed, result " << data.Get("result").ToString();
    }
    return;
  }
  if (purpose == vm::kQueryPurposeTemplate) {
    ApplyTemplateMeetingItem(item);
    return;
  }
  // A modify answer only replaces the stored item and forwards it. It does not reload the form as
  // LoadMeetingItem does.
  modify_meeting_item_ = item;
  SetPropValue(vm::kPropMeetingItem, item);
  FireScheduleCommonEvent("update_meeting_item", item);
}

void ScheduleViewModel::ApplyTemplateMeetingItem(const Variant& item) {
  // Only the answer for the last requested template is applied; an answer whose id differs is
  // dropped.
  if (IdText(item.Get("meeting_id")) != template_meeting_id_) {
    TLOG(3) << "Meeting id not found";
    return;
  }
  UpdateSubjectFromModify(item);
  // The template gives the length; the start stays the form's.
  const int64_t length =
      ScheduleTimeListBuilder::SecondsBetween(item.Get("begin_time").GetInt64(), item.Get("end_time").GetInt64());
  // For example, a template running 10:00 to 11:30 gives a length of 5400; with the form starting
  // at 14:00 the end becomes 15:30. A length of 0 or less keeps the current window.
  if (length > 0) {
    UpdateDateInfo(begin_time_, ScheduleTimeListBuilder::AddSeconds(begin_time_, length), false, true);
  }
  const std::string password = item.Get("password").GetString();
  // A template without a password leaves the form's password state as it is.
  if (!password.empty()) {
    has_password_ = true;
    SetPropValue(vm::kPropPasswordSwitch, Variant(true));
    SetPropValue(vm::kPropPassword, Variant(password));
  }
  FireScheduleCommonEvent("update_template_meeting_info", item);
}

void ScheduleViewModel::OnEventQueryHistoryScheduleInfoComplete(const Variant& data) {
  if (!data.IsMap() || data.Get("result").GetInt32(-1) != 0) {
    TLOG(3) << "reschedule_meeting failed";
    return;
  }
  // The info is read from "schedule_info" when present, otherwise from the event itself.
  const Variant info = data.Has("schedule_info") ? data.Get("schedule_info") : data;
  UpdateSubjectFromModify(info);
  // As with templates, only the length is taken and the start stays the form's; a length of 0 or
  // less keeps the window and is logged.
  const int64_t length =
      ScheduleTimeListBuilder::SecondsBetween(info.Get("begin_time").GetInt64(), info.Get("end_time").GetInt64());
  if (length <= 0) {
    TLOG(3) << "reschedule_meeting, duration 0";
  } else {
    UpdateDateInfo(begin_time_, ScheduleTimeListBuilder::AddSeconds(begin_time_, length), false, true);
  }
  // Each list is replaced and sent to extensions only when it is an array.
  if (info.Get("invite_list").IsArray()) UpdateInviteList(vm::kUserTypeInvitee, info.Get("invite_list"));
  if (info.Get("appointed_host_list").IsArray()) UpdateInviteList(vm::kUserTypeHost, info.Get("appointed_host_list"));
  FireScheduleCommonEvent("update_reschedule_meeting_info", info);
}

void ScheduleViewModel::HandleSetIsIsScheduleMeeting(const Variant& args) {
  if (!args.IsBool()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  // Only a bool is stored, and the same value goes on to extensions.
  is_schedule_meeting_ = args.GetBoolean();
  FireScheduleCommonEvent("is_schedule_meeting_flag", args);
}

void ScheduleViewModel::HandleScrollFinish(const Variant&) { FireScheduleCommonEvent("on_scroll_finish", Variant(0)); }

// ---------------------------------------------------------------- defaults from the profile

void ScheduleViewModel::SaveDefaultMeetingInfo() {
  // Runs at attach and on each profile change. Nickname and app uid are always republished.
  const Variant profile = CallAppModel(vm::app_model::kProfile, vm::profile_call::kGetProfile, Variant());
  const std::string nickname = profile.Get("nickname").GetString();
  SetPropValue(vm::kPropNickname, Variant(nickname));
  SetPropValue(vm::kPropAppUserId, Variant(profile.Get("app_uid").GetString()));
  // The default subject is set only for a new meeting whose subject is neither given nor edited,
  // and only when there is a nickname.
  if (subject_given_ || is_modify_ || nickname.empty()) return;
  // Remembered so HandleUpdatePreMeetingName can tell a user's edit from the default.
  default_subject_ = tarvix_common::utils::FormatString(vm::kStringDefaultSubject, {Variant(nickname)});
  SetPropValue(vm::kPropSubject, Variant(default_subject_));
}

void ScheduleViewModel::HandleUpdatePreMeetingName(const Variant& args) {
  // The view sends the subject as the user edits it; it already shows it, so nothing is republished.
  const Variant name = args.IsMap() ? args.Get("name") : args;
  // Once subject_given_ is true it stays true. Text equal to default_subject_ does not set it, so
  // leaving the default untouched still lets a profile change refresh it.
  if (!name.IsString()) {
    TLOG(1) << "params is error.";
    return;
  }
  // A subject of the user's own is kept when the profile changes later.
  subject_given_ = subject_given_ || name.StringRef() != default_subject_;
}

void ScheduleViewModel::PublishFormTitle() {
  const std::string title =
      GetLocalizedString(is_modify_ ? vm::kStringWindowTitleModify : vm::kStringWindowTitleSchedule);
  SetPropValue(vm::kPropWindowTitle, Variant(title));
  SetPropValue(vm::kPropDialogTitle, Variant(title));
}

void ScheduleViewModel::UpdatePrivateMeeting() {
  const bool is_private = schedule_meeting_type_ == vm::kScheduleMeetingTypePrivate;
  // A private meeting is sent through the messenger in two steps: no calendar cell, a step banner.
  SetPropValue(vm::kPropVisibleFlag725, Variant(!is_private));
  // The two visibility flags are always opposite: one shows for regular meetings and the other for
  // private ones.
  SetPropValue(vm::kPropVisibleFlag731, Variant(is_private));
  SetPropValue(vm::kPropCalendarCellHidden, Variant(is_private));
  // The calendar cell shows as checked only for a non-private meeting whose calendar box is
  // checked.
  SetPropValue(vm::kPropCalendarCellChecked,
               Variant(!is_private && GetPropValue(vm::kPropCalendarChecked).GetBoolean(false)));
  Variant banner = Variant::MakeMap();
  banner.Set("visible", is_private);
  banner.Set("fill_in_text", GetLocalizedString(vm::kStringInviteStepFillIn));
  banner.Set("send_invite_text", GetLocalizedString(vm::kStringInviteStepSend));
  // The fill-in step gets the active color and the send step the pending color.
  banner.Set("fill_in_color", vm::kInviteStepActiveColor);
  banner.Set("send_invite_color", vm::kInviteStepPendingColor);
  SetPropValue(vm::kPropInviteStepBanner, banner);
}

void ScheduleViewModel::UpdateSettingsLockInfo() {
  Variant lock = Variant::MakeMap();
  lock.Set("membership_type_lock",
           ReadConfig(std::string(vm::kConfigGroupMeetingAbility) + "/meeting-member-type-lock", Variant(false))
               .GetBoolean());
  SetPropValue(vm::kPropSettingsLock, lock);
}

void ScheduleViewModel::ResolveLargeRoomAbilityTip() {
  const int32_t capacity =
      ReadConfig(std::string(vm::kConfigGroupMeetingAbility) + "/capacity", Variant(0)).GetInt32(0);
  // The tip shows only with a positive configured capacity, no capacity card selected and no
  // recurring meeting. PublishCapacityCardCell calls this, so the tip follows every cell update.
  const bool visible = capacity > 0 && selected_capacity_card_id_.empty() && !is_period_meeting_;
  SetPropValue(vm::kPropLargeRoomTipVisible, Variant(visible));
  Variant tip = Variant::MakeMap();
  tip.Set("capacity", capacity);
  SetPropValue(vm::kPropLargeRoomTip, tip);
}

// ---------------------------------------------------------------- member limit and capacity cards

void ScheduleViewModel::HandleShowMemberLimitList(const Variant&) {
  bool answered = false;
  const Variant reply =
      CallAppModel(vm::app_model::kMemberLimit, vm::member_limit_call::kGetMemberLimitList, Variant(), &answered);
  // No answer, a non-map reply or a missing item_desc all lead to the failure toast.
  if (!answered || !reply.IsMap() || !reply.Has("item_desc")) {
    TLOG(3) << "get member limit list failed";
    ShowToast(GetLocalizedString(vm::kStringMemberLimitFailed));
    return;
  }
  Variant data = Variant::MakeMap();
  data.Set("default_limit_for_normal", reply.Get("default_limit_for_normal"));
  data.Set("item_desc", reply.Get("item_desc"));
  SetPropValue(vm::kPropMemberLimitList, data);
}

void ScheduleViewModel::HandleMemberShipTypeSelected(const Variant& args) {
  const Variant* type = args.Find("member_limit_type");
  if (!type || !type->IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'member_limit_type'";
    return;
  }
  member_limit_type_ = type->GetInt32();
  analytics::LogEventWithProperty(ScheduleOrModifyEvent("member_limit#click"), "member_limit_type",
                                  Variant(member_limit_type_));
}

void ScheduleViewModel::HandleMemberLimitUpgradeClick(const Variant&) {
  const Variant plan = CallAppModel(vm::app_model::kProfile, vm::profile_call::kGetPayPlan, Variant());
  // A pay_type of kPayTypeBusiness or higher selects the business analytics event and plan page;
  // lower or missing values select the personal ones.
  const bool business = plan.Get("pay_type").GetInt32(0) >= vm::kPayTypeBusiness;
  analytics::LogEvent(business ? "schedulemeetingpage_null_null_numberlimit_businessandenterpriseversion_null_click"
                               : "schedulemeetingpage_null_null_numberlimit_personalversion_null_click");
  const std::string url =
      tarvix_common::utils::web::ReviseWebUrl(business ? vm::kBusinessPlanPath : vm::kPersonalPlanPath);
  // Without a revised URL nothing is opened.
  if (url.empty()) {
    TLOG(3) << "plan page unavailable: no portal host";
    return;
  }
  tarvix::OpenWebPage(url, context(), false);
}

// Linear search by the card id's text. An empty id, a non-array card list or no match all give a
// null Variant.
Variant ScheduleViewModel::FindCapacityCard(const std::string& card_id) const {
  if (card_id.empty() || !capacity_cards_.IsArray()) return Variant();
  for (const Variant& card : capacity_cards_.AsArray()) {
    if (IdText(card.Get("card_id")) == card_id) return card;
  }
  return Variant();
}

void ScheduleViewModel::PublishCapacityCardCell() {
  const bool selected = !selected_capacity_card_id_.empty();
  Variant cell = Variant::MakeMap();
  // Cancel needs a selected card, reselect needs more than one known card, and click needs a
  // non-recurring meeting with at least one card.
  cell.Set("cancellable", selected);
  cell.Set("reselectable", selected && capacity_cards_.Size() > 1);
  cell.Set("clickable", !is_period_meeting_ && capacity_cards_.Size() > 0);
  cell.Set("hover_tips", is_period_meeting_ ? GetLocalizedString(vm::text_map::kTextCapacityCardCancelSelectionTips)
                                            : std::string());
  cell.Set("new_layout_style", true);
  // The row's label data, also part of the row's state.
  Variant label = Variant::MakeMap();
  // The same count and color go both into the cell and into the separate style property.
  label.Set("capacityCardsNum", static_cast<int32_t>(capacity_cards_.Size()));
  label.Set("desc_color", selected ? "#006FFF" : "#8F959E");
  cell.Set("capacityCardsNum", label.Get("capacityCardsNum"));
  cell.Set("desc_color", label.Get("desc_color"));
  SetPropValue(vm::kPropCapacityCardCell, cell);
  SetPropValue(vm::kPropCapacityCardCellStyle, label);
  ResolveLargeRoomAbilityTip();
}

void ScheduleViewModel::HandleUpdateSelectedCardId(const Variant& args) {
  // Only null, which clears the selection, or a non-empty string is accepted; an empty string or
  // any other type is rejected.
  if (!args.IsNull() && (!args.IsString() || args.StringRef().empty())) {
    TLOG(1) << "unknown params: " << args.ToSafeString();
    return;
  }
  selected_capacity_card_id_ = args.IsNull() ? std::string() : args.StringRef();
  const Variant card = FindCapacityCard(selected_capacity_card_id_);
  if (card.IsNull() && !selected_capacity_card_id_.empty()) {
    // Kept: the submission checks it against the cards known by then.
    TLOG(3) << "selected capacity card is not among the known cards";
  }
  std::string desc;
  if (!card.IsNull()) {
    // A card without a positive expire time gets an empty date in its description.
    const int64_t expire = card.Get("expire_time").GetInt64(0);
    std::string expire_text;
    if (expire > 0) {
      // "%Y/%m/%d %H:%M" in the form's zone.
      const int64_t local = ScheduleTimeListBuilder::LocalSeconds(time_zone_rule_, expire);
      // LocalSeconds already shifts to the form's zone, so formatting as UTC prints that zone's
      // wall-clock time without a second shift by the machine zone.
      expire_text = QDateTime::fromSecsSinceEpoch(local, Qt::UTC).toString("yyyy/MM/dd HH:mm").toStdString();
    }
    desc = tarvix_common::utils::FormatString(vm::kStringCapacityCardDesc,
                                              {card.Get("upgrade_capacity"), Variant(expire_text)});
  }
  Variant changed = Variant::MakeMap();
  // Without a card the maximum is 0 and the description is empty.
  changed.Set("invite_max_count", card.Get("upgrade_capacity").GetInt32(0));
  changed.Set("text_desc", desc);
  SetPropValue(vm::kPropCapacityCardChanged, changed);
  PublishCapacityCardCell();
}

void ScheduleViewModel::HandleCancelCapacityCard(const Variant&) {
  HandleUpdateSelectedCardId(Variant());
  analytics::LogEvent("schedulemeetingpage_null_null_numberlimit_canceluseexperiencecard_null_click");
}

void ScheduleViewModel::HandleOpenCapacityCardList(const Variant&) {
  Variant params = Variant::MakeMap();
  params.Set("selected_card_id", selected_capacity_card_id_);
  framework::module::Navigator::Of(context(), vm::kPageStack).Push(vm::kRouteCapacityCardList, params);
}

void ScheduleViewModel::OnEventQueryAvailableCapacityCardsComplete(const Variant& data) {
  // Accepts {"card_list": [...]} or a bare array.
  const Variant cards = data.IsMap() ? data.Get("card_list") : data;
  if (!cards.IsArray()) {
    TLOG(3) << "query capacity cards failed";
    return;
  }
  capacity_cards_ = cards;
  // A selection that is missing from the new list is cleared before the cell is republished.
  if (!selected_capacity_card_id_.empty() && FindCapacityCard(selected_capacity_card_id_).IsNull()) {
    TLOG(3) << "selected capacity card is no longer available";
    selected_capacity_card_id_.clear();
  }
  PublishCapacityCardCell();
}

void ScheduleViewModel::OnEventQueryCardInfoComplete(const Variant& data) {
  if (!data.IsMap() || data.Get("result").GetInt32(-1) != 0 || !data.Get("card_info").IsMap()) {
    TLOG(3) << "query card info failed";
    return;
  }
  // Updates or appends one card by id.
  const Variant info = data.Get("card_info");
  const std::string card_id = IdText(info.Get("card_id"));
  Variant cards = capacity_cards_.IsArray() ? capacity_cards_ : Variant::MakeArray();
  bool replaced = false;
  // Every entry with a matching id is replaced, duplicates included; with no match the card is
  // appended.
  for (Variant& card : cards.MutableArray()) {
    if (IdText(card.Get("card_id")) == card_id) {
      card = info;
      replaced = true;
    }
  }
  if (!replaced) cards.Add(info);
  capacity_cards_ = cards;
  PublishCapacityCardCell();
}

// ---------------------------------------------------------------- pay tips

void ScheduleViewModel::HandleChangePayPlan(const Variant& args) {
  // The entrance comes from a map's "entrance" or a bare string. An unknown entrance is only
  // logged.
  const std::string entrance = args.IsMap() ? args.Get("entrance").GetString() : args.GetString();
  if (entrance == vm::kEntrancePayPro) {
    analytics::LogEvent("schedule_pay_tips_pay_pro_click");
  } else if (entrance == vm::kEntrancePayCount) {
    analytics::LogEvent("schedule_pay_tips_pay_count_click");
  } else {
    TLOG(1) << "invalid entrance: " << entrance;
  }
}

void ScheduleViewModel::HandleCloseTips(const Variant& args) {
  const std::string tips = args.Get("tips_type").GetString();
  if (tips == vm::kTipsPay) {
    analytics::LogEvent("schedule_pay_tips_close_click");
  } else if (tips == vm::kTipsOverDuration) {
    analytics::LogEvent("schedule_over_duration_tips_close_click");
  } else {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'tips_type'";
    return;
  }
  // Without no_more_tips the close is only reported.
  if (!args.Get("no_more_tips").GetBoolean()) return;
  // Free and paid plans remember the choice separately.
  const bool pro = args.Has("pay_type") ? args.Get("pay_type").GetInt32(0) != 0 : tips_pay_type_ != 0;
  // A pay_type in the args decides the plan and overrides tips_pay_type_: pay_type 0 sets the free
  // flag, and any other value sets the pro flag.
  if (pro) {
    tips_always_hide_pro_ = true;
    configure::WriteConfigureValue(vm::kConfigTipsAlwaysHidePro, Variant(true));
  } else {
    tips_always_hide_free_ = true;
    configure::WriteConfigureValue(vm::kConfigTipsAlwaysHideFree, Variant(true));
  }
}

// ---------------------------------------------------------------- calendar

void ScheduleViewModel::HandleSetCalendarEnable(const Variant& args) {
  if (!args.IsBool()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  // Both the property and the stored setting follow a bool argument.
  SetPropValue(vm::kPropCalendarEnable, args);
  configure::WriteConfigureValue(vm::kConfigCalendarEnable, args);
}

void ScheduleViewModel::HandleSetCalendarChecked(const Variant& args) {
  if (!args.IsBool()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  // The stored choice is kept even for a private meeting, but the cell shows checked only for
  // non-private ones.
  SetPropValue(vm::kPropCalendarChecked, args);
  SetPropValue(vm::kPropCalendarCellChecked,
               Variant(schedule_meeting_type_ != vm::kScheduleMeetingTypePrivate && args.GetBoolean()));
  configure::WriteConfigureValue(vm::kConfigCalendarChecked, args);
}

// Stores the app name under kConfigCalendarAppName, while attach reads
// kConfigCalendarAppNameSelected.
void ScheduleViewModel::HandleSetUserCalendarAppIdAction(const Variant& args) {
  if (!args.IsString()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  SetPropValue(vm::kPropCalendarAppName, args);
  configure::WriteConfigureValue(vm::kConfigCalendarAppName, args);
}

void ScheduleViewModel::HandleShowCalendarLoadingAction(const Variant& args) {
  if (!args.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  Variant data = args;
  // A line given by its text id only gets its text.
  for (const auto& [id_key, text_key] : {std::pair<const char*, const char*>{"line_first_id", "line_first"},
                                         std::pair<const char*, const char*>{"line_second_id", "line_second"}}) {
    // A line's text is filled from its integer id only when no text was given; given texts are
    // published unchanged.
    const Variant* id = args.Find(id_key);
    if (id && id->IsInteger() && args.Get(text_key).GetString().empty()) {
      data.Set(text_key, GetLocalizedString(id->GetUint32()));
    }
  }
  SetPropValue(vm::kPropCalendarLoading, data);
}

void ScheduleViewModel::HandleCalendarClickReport(const Variant& args) {
  analytics::LogEventWithProperty("meeting_calendar_modify", "calendar_meeting_type",
                                  args.IsMap() ? args.Get("calendar_meeting_type") : args);
}

void ScheduleViewModel::HandleAddCalendarClickReport(const Variant& args) {
  analytics::LogEventWithProperty("meetingdetail_null_null_addcalendar_null_null_click", "operate_from",
                                  args.IsMap() ? args.Get("operate_from") : args);
}

void ScheduleViewModel::HandleDidFinishSharingAction(const Variant& args) {
  const Variant* target = args.Find("share_target");
  // The share target must be a non-empty string; the whole args go on to extensions.
  if (!target || !target->IsString() || target->StringRef().empty()) {
    TLOG(1) << "invalid share target";
    return;
  }
  FireScheduleCommonEvent("dispatch_schedule_meeting_info", args);
}

// ---------------------------------------------------------------- notification timestamps

void ScheduleViewModel::HandlekActionGetNotifyTimestampAction(const Variant&) {
  // A timestamp that was never stored reads as 0.
  SetPropValue(vm::kPropNotifyTimestamp,
               Variant(ReadConfig(vm::kConfigNotifyTimestamp, Variant(static_cast<uint64_t>(0))).GetUint64(0)));
}

void ScheduleViewModel::HandleSetNotifyTimestamp(const Variant& args) {
  // Non-integers and negative values are rejected; GetInt64(-1) makes an unreadable value fail the
  // same way.
  if (!args.IsInteger() || args.GetInt64(-1) < 0) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  configure::WriteConfigureValue(vm::kConfigNotifyTimestamp, Variant(args.GetUint64()));
}

void ScheduleViewModel::HandleGetNoNotify(const Variant&) {
  SetPropValue(vm::kPropNoNotify, Variant(ReadConfig(vm::kConfigNoNotify, Variant(false)).GetBoolean()));
}

// ---------------------------------------------------------------- internal meeting

void ScheduleViewModel::HandleSelectScheduleMeetingType(const Variant& args) {
  // Accepts a map with "schedule_meeting_type_selected" or a bare integer, which must be the
  // normal or internal type.
  const Variant selected = args.IsMap() ? args.Get("schedule_meeting_type_selected") : args;
  if (!selected.IsInteger() ||
      (selected.GetInt32() != vm::kMeetingTypeNormal && selected.GetInt32() != vm::kMeetingTypeInternal)) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  const bool internal = selected.GetInt32() == vm::kMeetingTypeInternal;
  Variant data = Variant::MakeMap();
  data.Set("schedule_meeting_type_selected", selected.GetInt32());
  data.Set("schedule_meeting_type_desc",
           GetLocalizedString(internal ? vm::kStringMeetingTypeInternal : vm::kStringMeetingTypeNormal));
  SetPropValue(vm::kPropInternalMeetingSelected, data);
  // The switch event fires only when the selection really changes the flag.
  if (internal != internal_meeting_on_) HandleSetInternalMeeting(Variant(internal));
}

void ScheduleViewModel::HandleSetInternalMeeting(const Variant& args) {
  if (!args.IsBool()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  // Updates the flag and tells extensions, but does not republish the chooser property.
  internal_meeting_on_ = args.GetBoolean();
  FireScheduleCommonEvent("update_internal_meeting_switch", args);
}

// Merges only the keys present into the chooser, keeping the rest.
void ScheduleViewModel::OnInternalMeetingStateCommand(const Variant& args) {
  if (!args.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  Variant chooser = GetPropValue(vm::kPropInternalMeetingChooser);
  if (!chooser.IsMap()) chooser = Variant::MakeMap();
  if (const Variant* support = args.Find("support_internal_meeting")) {
    internal_meeting_enabled_ = support->GetBoolean();
    chooser.Set("support_internal_meeting", internal_meeting_enabled_);
  }
  if (const Variant* on = args.Find("is_internal_meeting")) {
    internal_meeting_on_ = on->GetBoolean();
    chooser.Set("schedule_meeting_type_selected",
                internal_meeting_on_ ? vm::kMeetingTypeInternal : vm::kMeetingTypeNormal);
  }
  SetPropValue(vm::kPropInternalMeetingChooser, chooser);
}

// ---------------------------------------------------------------- close and navigation

void ScheduleViewModel::HandleClose(const Variant& args) {
  // A non-bool argument counts as false.
  const bool back_to_select = args.GetBoolean(false);
  bool need_pop = true;
  // Only when the room setting is on, the meeting is regular and the account check passes do
  // extensions decide on popping. An answer without need_pop still pops.
  if (ReadConfig(GroupKey(vm::kConfigGroupPreMeeting, vm::kConfigItMeetingRoomVisible), Variant(false)).GetBoolean() &&
      schedule_meeting_type_ == vm::kScheduleMeetingTypeRegular && tarvix_common::utils::account::IsOstradaAccount()) {
    Variant input = Variant::MakeMap();
    input.Set("is_back_to_schedule_select", back_to_select);
    Variant answer = Variant::MakeMap();
    FireExtensionEvent(vm::kEventCheckIsHasItMeetingRoom, input, &answer);
    need_pop = answer.Get("need_pop").GetBoolean(true);
  }
  // The close event goes to extensions whether or not the page pops.
  FireScheduleCommonEvent(is_modify_ ? "on_closed_modify_window" : "on_closed_schedule_window");
  if (need_pop) framework::module::Navigator::Of(context(), vm::kPageStack).PopOther(vm::kRouteSchedule);
  analytics::LogEvent(ScheduleOrModifyEvent("cancel#click"));
}

void ScheduleViewModel::HandleBackToScheduleSelect(const Variant&) {
  framework::module::Navigator::Of(context(), vm::kPageStack).Push(vm::kRouteScheduleSelect);
}

void ScheduleViewModel::HandleOpenTransferIntroduction(const Variant&) {
  const std::string url = tarvix_common::utils::web::ReviseWebUrl(vm::kTransferIntroductionPath);
  if (url.empty()) {
    TLOG(3) << "transfer introduction unavailable: no portal host";
    return;
  }
  tarvix::OpenWebPage(url, context(), false);
}

// Goes through OnNewParams, so before attach these params are queued; extensions get them straight
// away either way.
void ScheduleViewModel::HandleUpdateRouterParams(const Variant& args) {
  OnNewParams(args);
  FireScheduleCommonEvent("update_router_params", args);
}

void ScheduleViewModel::HandleShowToast(const Variant&) {
  ShowToast(GetAssetLocalizedString(vm::kStringToastAsset));
}

void ScheduleViewModel::HandleModuleServiceCall(const Variant& args) {
  Variant output;
  // Only failure is logged; output is not read.
  if (!framework::module::GetModuleService()->Call(args, &output)) TLOG(3) << "module service call failed";
}

// ---------------------------------------------------------------- extension commands

void ScheduleViewModel::OnScheduleCommonCommand(const Variant& args, Variant*) {
  if (!args.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  // Only args carrying "state" have an effect.
  if (args.Has("state")) SetFormStateFromExtension(args);
}

void ScheduleViewModel::SetFormStateFromExtension(const Variant& args) {
  const int32_t state = args.Get("state").GetInt32(0);
  // Accepts three states. Modify-accepted carries no data; finished and failed carry the action,
  // and failed also carries the error message from "msg".
  if (state != vm::kStateModifyAccepted && state != vm::kStateFinished && state != vm::kStateFailed) {
    TLOG(1) << "invalid params: state " << args.Get("state").ToString();
    return;
  }
  if (state == vm::kStateModifyAccepted) {
    SetStatefulData(state);
    return;
  }
  Variant data = Variant::MakeMap();
  data.Set("action", args.Get("action"));
  if (state == vm::kStateFailed) data.Set("error_msg", args.Get("msg").GetString());
  SetStatefulData(state, data);
}

void ScheduleViewModel::OnCommitButtonLockCommand(const Variant& args) {
  // The fields are checked in order: "enable", then "lock" (inverted), then a bare bool. For
  // example, {"lock": true} gives enable false and adds kCommitLockExtension. All extensions share
  // that one reason, so any single unlock removes it.
  bool enable = false;
  if (const Variant* value = args.Find("enable")) {
    enable = value->GetBoolean();
  } else if (const Variant* lock = args.Find("lock")) {
    enable = !lock->GetBoolean();
  } else if (args.IsBool()) {
    enable = args.GetBoolean();
  } else {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'enable'";
    return;
  }
  UpdateCommitButtonEnableState(vm::kCommitLockExtension, enable);
}

void ScheduleViewModel::OnThirdUpdateCommand(const std::string& event_type, const Variant& args) {
  Variant event = Variant::MakeMap();
  event.Set("event_type", event_type);
  event.Set("param", args);
  // Same shape as FireScheduleCommonEvent but sent under the third-party update event id.
  FireExtensionEvent(vm::kEventThirdUpdateScheduleInfo, event);
}

void ScheduleViewModel::OnCrewlyConnectTypeChangeCommand(const Variant& args) {
  if (!args.Has("invite_visible")) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'invite_visible'";
    return;
  }
  Variant event = Variant::MakeMap();
  event.Set("event_type", "crewly_connect_type_change");
  event.Set("param", args.Get("invite_visible"));
  FireExtensionEvent(vm::kEventInviteCommonInfo, event);
}

// ---------------------------------------------------------------- host events

void ScheduleViewModel::OnEventProfileChanged(const Variant&) { SaveDefaultMeetingInfo(); }

void ScheduleViewModel::OnEventPayPlanChanged(const Variant&) {
  const Variant plan = CallAppModel(vm::app_model::kProfile, vm::profile_call::kGetPayPlan, Variant());
  // Keeps the previous type when the plan has none, stores it for the pay tips, and refreshes the
  // capacity cell and tip.
  tips_pay_type_ = plan.Get("pay_type").GetInt32(tips_pay_type_);
  configure::WriteConfigureValue(vm::kConfigTipsPayType, Variant(tips_pay_type_));
  PublishCapacityCardCell();
}

void ScheduleViewModel::OnEventMeetingSubjectLengthChanged(const Variant& data) {
  const Variant* limit = data.Find("meeting_subject_length_limit");
  if (!limit || !limit->IsInteger()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  // The limit is republished only when it is an integer.
  SetPropValue(vm::kPropSubjectLengthLimit, Variant(limit->GetInt64()));
}

void ScheduleViewModel::OnEventCrewlyGetSessionKey(const Variant& data) {
  if (!data.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  PublishCrewlySessionData(data);
}

void ScheduleViewModel::OnEventQueryCrewLySelectedTicketComplete(const Variant& data) {
  const Variant list = data.Get("invite_list");
  if (!list.IsArray()) {
    TLOG(3) << "query selected ticket failed";
    return;
  }
  // Without a user_type the list counts as invitees.
  UpdateInviteList(data.Get("user_type").GetInt32(vm::kUserTypeInvitee), list);
}

void ScheduleViewModel::OnEventInvitationToast(const Variant& data) {
  const std::string text = data.Get("toast").GetString();
  if (!text.empty()) ShowToast(text);
}

void ScheduleViewModel::OnEventRoleChanged(const Variant& data) {
  // Only changes that carry a role code are forwarded.
  if (!data.Has("role_code")) return;
  TLOG(6) << "role changed: " << data.Get("role_code").ToString();
  Variant event = Variant::MakeMap();
  event.Set("event_type", "role_change");
  event.Set("param", data.Get("role_code"));
  FireExtensionEvent(vm::kEventInviteCommonInfo, event);
}

void ScheduleViewModel::OnEventInviteListUpdated(const Variant& data) {
  // Only updates flagged with has_update_invite_list reach extensions.
  if (!data.Get("has_update_invite_list").GetBoolean()) return;
  Variant event = Variant::MakeMap();
  event.Set("event_type", "invite_list_update");
  event.Set("param", data.Get("invite_list_id"));
  FireExtensionEvent(vm::kEventInviteCommonInfo, event);
}

void ScheduleViewModel::OnEventUpdateSelectedListFromCompanyContacts(const Variant& data) {
  const Variant list = data.Get("selected_list");
  if (!list.IsArray()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  UpdateInviteList(data.Get("user_type").GetInt32(vm::kUserTypeInvitee), list);
}

void ScheduleViewModel::OnEventAddContactsTip(const Variant& data) {
  Variant event = Variant::MakeMap();
  event.Set("event_type", "add_contacts_tip");
  event.Set("param", data);
  FireExtensionEvent(vm::kEventInviteCommonInfo, event);
}

void ScheduleViewModel::OnEventAccountNavigation(const Variant& data) {
  // Coming back from the company contacts page to the form.
  const std::string from = data.Get("from").GetString();
  // Forwarded only for the move from the company contacts page back to the form.
  if (from == vm::kRouteCompanyContacts && data.Get("to").GetString() == vm::kRouteSchedule) {
    FireScheduleCommonEvent("update_router_params", data);
  }
}

void ScheduleViewModel::OnEventGetInviteMembers(const Variant& data) {
  Variant event = Variant::MakeMap();
  event.Set("event_type", "get_invite_members");
  event.Set("param", data);
  Variant answer = Variant::MakeMap();
  // Extensions are asked through the invite common-info event like the other invite events.
  FireExtensionEvent(vm::kEventInviteCommonInfo, event, &answer);
  TLOG(6) << "get_invite_members answered";
}

}  // namespace schedule_meeting
