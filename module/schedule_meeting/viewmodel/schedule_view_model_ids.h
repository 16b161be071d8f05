/*
 * Defines the fixed identifiers that the schedule form's view model shares with its view, its host
 * application and its extensions; it holds no state or logic. Integer command ids arrive at
 * Handle, and typed PropertyKey constants name the values the form publishes. The app_model ids
 * pair with per-model call and event namespaces, which list the requests sent to the host and the
 * answers it sends back. String constants carry routes, extension event and command names and
 * configuration keys, all compared as exact text, while the time rules and uint32_t text ids feed
 * date limits and localized strings. Both sides must agree on every value, so changing one here
 * changes what the other side receives or sends.
 */
#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property, command, text and host ids of ScheduleViewModel (the schedule form).
namespace schedule_meeting::schedule_vm {

// Every constant in this header is inline constexpr, so it has a single definition shared by all
// translation units that include it, and including the header in many files does not break the
// one-definition rule.
inline constexpr char kContributesId[] = "contributes:app.schedule_meeting";

// ---- Commands (Handle) ----
inline constexpr int kActionSchedule = 273408789;
// The command numbers are identifiers with no arithmetic meaning and no ordering, so their size
// says nothing about priority. A new command needs a number not already used in this list, because
// a repeated number could not be told apart from the command that already holds it.
inline constexpr int kActionModify = 461105376;
inline constexpr int kActionUpdatePassword = 265963343;
inline constexpr int kActionMuteOnJoinClick = 534088721;
inline constexpr int kActionSelectBeginDate = 214280987;
inline constexpr int kActionSelectDuration = 65152132;
inline constexpr int kActionShowBeginTimeList = 363382390;
inline constexpr int kActionShowEndTimeList = 94906128;
inline constexpr int kActionClickBeginTimeListItem = 711263477;
inline constexpr int kActionClickEndTimeListItem = 367056737;
inline constexpr int kActionShowEndTimeSelector = 380285276;
inline constexpr int kActionSetEndTimeFromSelector = 77132199;
inline constexpr int kActionSelectTimeZone = 1296279;
inline constexpr int kActionTimeZoneClickReport = 241269719;
inline constexpr int kActionDurationClickReport = 297256573;
inline constexpr int kActionReportExposure = 922448130;
inline constexpr int kActionSetPeriodMeeting = 988430204;
inline constexpr int kActionSelectRecurringType = 294885649;
inline constexpr int kActionSelectPeriodRecurringStep = 1059580842;
inline constexpr int kActionSelectPeriodRecurringFrequency = 905370319;
inline constexpr int kActionSelectPeriodRecurringCustomMonthType = 629854244;
inline constexpr int kActionSelectPeriodRecurringChecked = 1028407743;
inline constexpr int kActionSelectRecurringWeekday = 1091088352;
inline constexpr int kActionShowRecurringRuleList = 609304373;
inline constexpr int kActionShowUntilRuleList = 612775466;
inline constexpr int kActionSelectUntilDate = 90504307;
inline constexpr int kActionSelectUntilType = 1004672592;
inline constexpr int kActionUntilTimes = 1058517683;
inline constexpr int kActionCrewlyInviteResult = 536424051;
inline constexpr int kActionCrewlyInviteResultToast = 846734185;
inline constexpr int kActionScrollFinish = 1136825242;
inline constexpr int kActionSetModifyMeetingInfo = 680462956;
inline constexpr int kActionQueryMeetingItem = 954411671;
inline constexpr int kActionSetTemplateMeetingId = 262303934;
inline constexpr int kActionSetIsIsScheduleMeeting = 616727572;
inline constexpr int kActionInviteeInit = 711255042;
inline constexpr int kActionUpdateInviteList = 206839085;
inline constexpr int kActionRemoveInvitee = 1026675874;
inline constexpr int kActionPickCrewlyItems = 943627116;
inline constexpr int kActionCrewlyInviteError = 10946694;
inline constexpr int kActionShowMemberLimitList = 370509676;
inline constexpr int kActionMemberShipTypeSelected = 1075159107;
inline constexpr int kActionMemberLimitUpgradeClick = 1183790988;
inline constexpr int kActionUpdateSelectedCardId = 200783429;
inline constexpr int kActionCancelCapacityCard = 559097822;
inline constexpr int kActionOpenCapacityCardList = 1042020691;
inline constexpr int kActionChangePayPlan = 191773408;
inline constexpr int kActionCloseTips = 509282587;
inline constexpr int kActionSetCalendarEnable = 825300756;
inline constexpr int kActionSetCalendarChecked = 1071747428;
inline constexpr int kActionSetUserCalendarAppId = 588191185;
inline constexpr int kActionShowCalendarLoading = 1125441620;
inline constexpr int kActionCalendarClickReport = 1058680974;
inline constexpr int kActionAddCalendarClickReport = 528977321;
inline constexpr int kActionDidFinishSharing = 65211242;
inline constexpr int kActionUpdatePreMeetingName = 636172594;
inline constexpr int kActionGetNotifyTimestamp = 195111798;
inline constexpr int kActionSetNotifyTimestamp = 610238714;
inline constexpr int kActionGetNoNotify = 1105085198;
inline constexpr int kActionAllowJoinBeforeHostReminderClick = 39319273;
inline constexpr int kActionSelectScheduleMeetingType = 661542267;
inline constexpr int kActionSetInternalMeeting = 650109971;
inline constexpr int kActionClose = 501689579;
inline constexpr int kActionBackToScheduleSelect = 140648034;
inline constexpr int kActionOpenTransferIntroduction = 1136421193;
inline constexpr int kActionInviteModelCall = 106851524;
inline constexpr int kActionUpdateRouterParams = 410725870;
inline constexpr int kActionSubjectClearReport = 325657624;
inline constexpr int kActionShowToast = 763131070;
inline constexpr int kActionModuleServiceCall = 824591844;
inline constexpr int kActionIgnored = 73152447;

// ---- Properties ----
inline constexpr framework::PropertyKey<int64_t> kPropSubjectLengthLimit{341549};
// The template argument of PropertyKey records the value type each id carries, so changing it
// changes what every reader of that id gets. Most ids sit in the 5607xx block; the int64_t subject
// length limit just above is the only one outside it.
inline constexpr framework::PropertyKey<bool> kPropLocationVisible{560700};
inline constexpr framework::PropertyKey<std::string> kPropCalendarType{560701};
inline constexpr framework::PropertyKey<std::string> kPropCalendarAppName{560702};
inline constexpr framework::PropertyKey<bool> kPropCalendarEnable{560703};
inline constexpr framework::PropertyKey<std::string> kPropNickname{560704};
inline constexpr framework::PropertyKey<std::string> kPropAppUserId{560705};
inline constexpr framework::PropertyKey<std::string> kPropSubject{560706};
inline constexpr framework::PropertyKey<bool> kPropCommitEnabled{560709};
inline constexpr framework::PropertyKey<bool> kPropModifyFinished{560710};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropModifyResult{560711};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropMeetingItem{560714};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropBeginTimeList{560716};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropEndTimeList{560717};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropShareInfo{560718};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropTimeWindow{560720};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCapacityCardChanged{560722};
inline constexpr framework::PropertyKey<bool> kPropMeetingActionReply{560724};
inline constexpr framework::PropertyKey<bool> kPropVisibleFlag725{560725};
inline constexpr framework::PropertyKey<std::string> kPropWindowTitle{560728};
// Held as uint64_t, so a signed time value stored here must not be negative or it wraps to a very
// large number.
inline constexpr framework::PropertyKey<uint64_t> kPropNotifyTimestamp{560729};
inline constexpr framework::PropertyKey<bool> kPropNoNotify{560730};
inline constexpr framework::PropertyKey<bool> kPropVisibleFlag731{560731};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropMemberLimitList{560732};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropTimeZoneRow{560734};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropTimeZone{560735};  // "time_zone_offset" in minutes
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCrewlySession{560736};
inline constexpr framework::PropertyKey<int32_t> kPropScheduleMode{560739};  // 1 = one occurrence of a series
// recurrence on; false to true asks for 560745
inline constexpr framework::PropertyKey<bool> kPropShowUntilRuleTrigger{560740};
// The recurrence-related keys 560741 to 560747 are all VariantMap, so their fields are agreed with
// the view by key text, and the compiler checks none of them.
inline constexpr framework::PropertyKey<framework::VariantMap> kPropRecurringDesc{560741};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropRecurringSelectedRule{560742};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropRecurringRuleList{560743};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUntilSelectedRule{560744};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUntilRuleList{560745};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUntilDateLimit{560746};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUntilTimesStepper{560747};
inline constexpr framework::PropertyKey<bool> kPropCalendarCellHidden{560748};  // true hides the calendar cell
inline constexpr framework::PropertyKey<bool> kPropCalendarCellChecked{560749};  // calendar sync checked and offered
// {"visible", "fill_in_text", "send_invite_text", "fill_in_color", "send_invite_color" (0xRRGGBB)}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropInviteStepBanner{560750};
inline constexpr framework::PropertyKey<bool> kPropRecurringCellVisible{560751};
inline constexpr framework::PropertyKey<std::string> kPropDialogTitle{560752};  // the title inside the form
inline constexpr framework::PropertyKey<std::string> kPropDoneButtonText{560754};
inline constexpr framework::PropertyKey<bool> kPropLargeRoomTipVisible{560771};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropLargeRoomTip{560772};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCapacityCardCell{560774};
// the label: "capacityCardsNum", "desc_color"
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCapacityCardCellStyle{560775};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCalendarLoadingPopup{560781};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropInviteeState{560783};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropSettingsLock{560785};
inline constexpr framework::PropertyKey<bool> kPropPasswordSwitch{560787};
inline constexpr framework::PropertyKey<std::string> kPropPassword{560788};
inline constexpr framework::PropertyKey<bool> kPropAccountType{560793};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropRecurringDefaultChecked{560798};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropRecurringStepList{560800};
// The only key typed AnyVariant, so its value is not tied to one kind, and a reader has to check
// what it holds before using it.
inline constexpr framework::PropertyKey<framework::AnyVariant> kPropRecurringCustomApplied{560801};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropPeriodMeetingPayLock{560802};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCalendarLoading{560807};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropInternalMeetingChooser{560810};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropInternalMeetingSelected{560811};
// "time_zone_offset" decimal minutes
inline constexpr framework::PropertyKey<framework::VariantMap> kPropEndTimeSelectorData{560813};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropEndTimeFromSelector{560814};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropJoinBeforeHostReminder{560815};
inline constexpr framework::PropertyKey<bool> kPropCalendarChecked{560816};
inline constexpr framework::PropertyKey<framework::VariantMap> kPropScrollToExtension{560817};
inline constexpr framework::PropertyKey<std::string> kPropModifySubject{560818};

// ---- Form states (SetStatefulData) ----
inline constexpr int kStateModifyAccepted = 1;
// The states count up from 1 and none of them is 0, so a zero state matches no named form state.
inline constexpr int kStateFinished = 2;
inline constexpr int kStateFailed = 3;
inline constexpr int kStateHandled = 4;

// ---- Host application models, with the calls and events this form uses ----
namespace app_model {
// Each app_model id names a host model. The namespaces that follow list, per model, the call
// numbers sent to it and the event numbers it sends back. A call and an event may share a number
// without being the same thing, since they live in separate namespaces.
inline constexpr int kUserSettings = 501;
inline constexpr int kHistory = 502;
inline constexpr int kAccount = 504;
inline constexpr int kMeeting = 505;
inline constexpr int kMeetingAction = 514;
inline constexpr int kContacts = 520;
inline constexpr int kRole = 535;
inline constexpr int kProfile = 537;
inline constexpr int kMemberLimit = 556;
inline constexpr int kInvitation = 559;
inline constexpr int kScheduleNotify = 565;
inline constexpr int kCapacityCard = 602;
inline constexpr int kTimeZone = 604;
inline constexpr int kInviteList = 644;
inline constexpr int kCompanyContacts = 1000016;
// Unlike the small ids above, this model id falls in the same large range as the command ids and
// kGetInviteMembers. It is still used as a model id, not as a command.
inline constexpr int kScheduleMeetingModel = 1205137277;
}  // namespace app_model

namespace meeting_call {
// For the meeting model, a call and the event named as its answer mostly share a number: call 1
// with event 1, 3 with 3, 30 with 30 and 31 with 31. Call 6 has two events named for it, 6 and 9,
// and events 17 and 32 answer no call listed here.
inline constexpr int kSchedule = 1;
inline constexpr int kQueryById = 3;
inline constexpr int kModify = 6;
inline constexpr int kQueryMeetingPayConfig = 30;
inline constexpr int kQueryMsMeetingId = 31;
inline constexpr int kGetRecurringLimits = 52;
}  // namespace meeting_call
namespace meeting_event {
inline constexpr int kScheduleComplete = 1;
inline constexpr int kQueryByIdComplete = 3;
inline constexpr int kModifyResult = 6;
inline constexpr int kModifyComplete = 9;
inline constexpr int kShareContent = 17;
inline constexpr int kMeetingPayConfig = 30;
inline constexpr int kQueryMsMeetingIdComplete = 31;
inline constexpr int kPeriodMeetingConfigChanged = 32;
}  // namespace meeting_event

namespace history_call {
// The history call and the event that completes it share the number 44.
inline constexpr int kQueryHistoryScheduleInfo = 44;
}  // namespace history_call
namespace history_event {
inline constexpr int kQueryHistoryScheduleInfoComplete = 44;
}  // namespace history_event

namespace account_event {
inline constexpr int kNavigation = 13;
inline constexpr int kAccountInfoChanged = 17;  // the account map (call 3) changed
}  // namespace account_event

namespace meeting_action_event {
inline constexpr int kReply = 1;
}  // namespace meeting_action_event

namespace contacts_event {
inline constexpr int kAddContactsTip = 6;
}  // namespace contacts_event

namespace role_event {
inline constexpr int kRoleChanged = 28;
}  // namespace role_event

namespace profile_call {
inline constexpr int kGetProfile = 12;   // {"nickname", "app_id", "app_uid", ...}
inline constexpr int kGetPayPlan = 16;   // {"pay_type", ...}
}  // namespace profile_call
namespace profile_event {
// Profile event 12 shares its number with call 12. The pay plan of call 16 has two events, 14 and
// 18, and neither of them is numbered 16.
inline constexpr int kProfileChanged = 12;
inline constexpr int kPayPlanChanged = 14;
inline constexpr int kPayPlanRefresh = 18;
}  // namespace profile_event

namespace member_limit_call {
inline constexpr int kGetMemberLimitList = 1;
}  // namespace member_limit_call

namespace invitation_call {
inline constexpr int kForward = 1;
inline constexpr int kGetCrewlySession = 2;
inline constexpr int kQuerySelectedTicket = 3;  // answered by event kQueryCrewlySelectedTicketComplete
}  // namespace invitation_call
namespace invitation_event {
inline constexpr int kCrewlySessionKey = 1;
inline constexpr int kInviteToast = 2;
inline constexpr int kQueryCrewlySelectedTicketComplete = 3;
inline constexpr int kInviteListChanged = 8;
}  // namespace invitation_event

namespace user_settings_call {
inline constexpr int kGetUserSettings = 1;  // {"meeting_subject_length_limit"}
}  // namespace user_settings_call
namespace user_settings_event {
// Event 15 of the user-settings model has no call of its own. By name, it goes with the
// meeting_subject_length_limit field of call 1 and with the int64_t key 341549.
inline constexpr int kSubjectLengthChanged = 15;
}  // namespace user_settings_event

namespace schedule_notify_call {
inline constexpr int kScheduleFinished = 1;
}  // namespace schedule_notify_call

namespace capacity_card_call {
// Unlike the meeting model, these numbers do not line up: the available-cards call and its
// completion are both 1, but the card-info call is 2 while its completion event is 0.
inline constexpr int kQueryAvailableCards = 1;
inline constexpr int kQueryCardInfo = 2;
}  // namespace capacity_card_call
namespace capacity_card_event {
inline constexpr int kQueryCardInfoComplete = 0;
inline constexpr int kQueryAvailableCardsComplete = 1;
}  // namespace capacity_card_event

namespace time_zone_call {
inline constexpr int kGetTimeZoneList = 7;  // {"time_zone_list", "select_index", "time_zone_id"}
}  // namespace time_zone_call

namespace invite_list_event {
// Event numbers start at 0 in this model and in the capacity-card model, so 0 is a real event here
// and not a placeholder.
inline constexpr int kInviteListUpdated = 0;
}  // namespace invite_list_event

namespace company_contacts_event {
inline constexpr int kSelectedListUpdated = 1;
}  // namespace company_contacts_event

namespace schedule_meeting_model_event {
inline constexpr int kGetInviteMembers = 424871733;
}  // namespace schedule_meeting_model_event

// ---- Values exchanged with the host ----
// "purpose_type" of a meeting query: the item is loaded for modification, or as a template.
inline constexpr int32_t kQueryPurposeModify = 1;
// Only 1 and 2 are named, so a purpose_type of 0 matches neither modification nor template.
inline constexpr int32_t kQueryPurposeTemplate = 2;
// "user_type" of invitee records and lists.
inline constexpr int32_t kUserTypeHost = 1;
// As with purpose_type, 0 is not a named user_type; only the host and invitee values 1 and 2 are
// defined.
inline constexpr int32_t kUserTypeInvitee = 2;
// "modify_scene" of a loaded meeting: the whole meeting (or series), or one occurrence of a series.
inline constexpr int32_t kModifySceneWhole = 0;
// kModifySceneOneOccurrence and kScheduleModeOneOccurrence are both 1 but belong to different
// fields. The first is a modify_scene value of the loaded meeting, and the second is the value of
// property 560739.
inline constexpr int32_t kModifySceneOneOccurrence = 1;
// Property 560739 while one occurrence of a series is modified.
inline constexpr int32_t kScheduleModeOneOccurrence = 1;
// Error codes of the messenger invitation ("error_code").
inline constexpr int32_t kCrewlyErrorNotLinked = 1;
// Only the error codes 1 and 2 have constants; any other error_code has no named meaning in this
// header.
inline constexpr int32_t kCrewlyErrorOverLimit = 2;
// "pay_type" of the profile's plan: below kPayTypeBusiness a personal plan.
inline constexpr int32_t kPayTypeBusiness = 2;
// Internal-meeting chooser: 0 normal meeting, 1 internal meeting.
inline constexpr int32_t kMeetingTypeNormal = 0;
// These chooser values 0 and 1 share their numbers with kScheduleMeetingTypeRegular and
// kScheduleMeetingTypePrivate below, but they belong to a separate field, so one must not be
// passed where the other is expected.
inline constexpr int32_t kMeetingTypeInternal = 1;
// HandleChangePayPlan and HandleCloseTips entrances.
inline constexpr char kEntrancePayPro[] = "pay_pro";
// These are plain text values, so any comparison against them matches only the exact spelling,
// including case and the underscore.
inline constexpr char kEntrancePayCount[] = "pay_count";
inline constexpr char kTipsPay[] = "pay";
inline constexpr char kTipsOverDuration[] = "over_duration";
// Web portal pages of the plans.
inline constexpr char kPersonalPlanPath[] = "/v2/pay/personal";
inline constexpr char kBusinessPlanPath[] = "/v2/pay/business";

// ---- Routes ----
inline constexpr char kRouteSchedule[] = "tarvix://page/premeeting/schedule";
inline constexpr char kRouteScheduleSelect[] = "tarvix://page/premeeting/schedule_select";
inline constexpr char kRouteCapacityCardList[] = "tarvix://page/capacity_card_list";
inline constexpr char kRouteCompanyContacts[] = "tarvix://page/company_contacts";
inline constexpr char kTransferIntroductionPath[] = "/v2/hybrid/transfer/introduction";
inline constexpr int kPageStack = 6;

// ---- Extension events the form fires and commands it accepts ----
inline constexpr char kEventScheduleCommon[] = "ScheduleCommonEvent";
// Extension names are matched as exact text, so the literal text, not the constant's name, must
// stay stable; a constant can be renamed freely, but its text cannot. The finish events come in
// Pre and Post pairs for scheduling and for modifying.
inline constexpr char kEventFillExtensionUiParams[] = "FillExtensionUiParams";
inline constexpr char kEventQueryScheduleSettingInfo[] = "QueryScheduleSettingInfoEvent";
inline constexpr char kEventCheckMeetingRoomSelected[] = "CheckMeetingRoomSelectedEvent";
inline constexpr char kEventPeriodScheduleMeeting[] = "PeriodScheduleMeetingEvent";
inline constexpr char kEventCheckIsHasItMeetingRoom[] = "CheckIsHasItMeetingRoomEvent";
inline constexpr char kEventInviteCommonInfo[] = "InviteCommonInfoEvent";
inline constexpr char kEventInviteUpdateInviteeItems[] = "InviteUpdateInviteeItemsEvent";
inline constexpr char kEventInvitePickCrewlyItems[] = "InvitePickCrewlyItemsEvent";
inline constexpr char kEventLoadMoreCrewLyInviteList[] = "LoadMoreCrewLyInviteListEvent";
inline constexpr char kEventInitInternalMeeting[] = "InitInternalMeetingEvent";
inline constexpr char kEventThirdUpdateScheduleInfo[] = "ThirdUpdateScheduleInfoEvent";
inline constexpr char kEventPreScheduleFinished[] = "PreScheduleFinished";
inline constexpr char kEventPostScheduleFinished[] = "PostScheduleFinished";
inline constexpr char kEventPreModifyFinished[] = "PreModifyFinished";
inline constexpr char kEventPostModifyFinished[] = "PostModifyFinished";

// The command texts follow the same rule as the event texts. Keep each literal byte for byte as
// written, even where it does not read like the constant's name, because the text is what is
// compared.
inline constexpr char kCommandScheduleCommon[] = "ScheduleCommonCommand";
inline constexpr char kCommandScheduleScrollToEnd[] = "ScheduleScrollToEndCommand";
inline constexpr char kCommandInviteRouter[] = "InviteRouterCommand";
inline constexpr char kCommandInviteSetResolveState[] = "InviteSetResolveStateCommand";
inline constexpr char kCommandCommitButtonLock[] = "CommitButtonLockCommand";
inline constexpr char kCommandMeetingRoomPeriodSelect[] = "MeetingRoomPeriodSelectCommand";
inline constexpr char kCommandClickInviteMemberFailAlert[] = "ClickInviteMemberFailAlertEvent";
inline constexpr char kCommandQueryMsMeetingIdInfo[] = "QueryMsMettingIDInfoCommand";
inline constexpr char kCommandInternalMeetingState[] = "InternalMeetingStateCommand";
inline constexpr char kCommandThirdUpdateScheduleWaitingInfo[] = "ThirdUpdateScheduleWaitingInfoCommand";
inline constexpr char kCommandThirdUpdateScheduleMuteInfo[] = "ThirdUpdateScheduleMuteInfoCommand";
inline constexpr char kCommandThirdUpdateScheduleSubjectInfo[] = "ThirdUpdateScheduleSubjectInfoCommand";
inline constexpr char kCommandThirdUpdateAutoRecordType[] = "ThirdUpdateAutoRecordTypeCommand";
inline constexpr char kCommandThirdUpdateAllowInBeforeHost[] = "ThirdUpdateAllowInBeforeHostCommand";
inline constexpr char kCommandCrewlyConnectTypeChange[] = "CrewlyConnectTypeChangeCommand";

// Commit lock reasons.
inline constexpr char kCommitLockLegacy[] = "legacy";
// kCommitLockExtension has the same text as kCommandCommitButtonLock, so this lock reason and that
// command's name compare equal, while "legacy" is a separate reason.
inline constexpr char kCommitLockExtension[] = "CommitButtonLockCommand";

// ---- Configuration keys ----
inline constexpr char kConfigScheduleMeetingType[] = "schedule.meeting.type";
// Keys mix dotted and underscored styles. Each is looked up as the exact text shown, so bringing
// them to one style would change which setting is read.
inline constexpr char kConfigLocationVisible[] = "schedule_location_visible";
inline constexpr char kConfigTipsAlwaysHideFree[] = "schedule.tips.always_hide.free";
inline constexpr char kConfigTipsAlwaysHidePro[] = "schedule.tips.always_hide.pro";
inline constexpr char kConfigTipsPayType[] = "schedule.tips.pay_type";
inline constexpr char kConfigCalendarType[] = "schedule_calendar_type";
inline constexpr char kConfigCalendarAppNameSelected[] = "schedule.user.select.calendar_app_name";
inline constexpr char kConfigCalendarAppName[] = "calendar.app_name";
inline constexpr char kConfigCalendarSwitchOn[] = "schedule_calendar_switch_on";
inline constexpr char kConfigCalendarChecked[] = "schedule.user.select.calendar_checked";
inline constexpr char kConfigCalendarEnable[] = "schedule.calendar.enable";
inline constexpr char kConfigNotifyTimestamp[] = "schedule.plugin.notify_timestamp";
inline constexpr char kConfigNoNotify[] = "schedule.plugin.no_notify";
inline constexpr char kConfigAutoGeneratePassword[] = "auto_generate_random_password";
inline constexpr char kConfigItMeetingRoomVisible[] = "schedule_it_meeting_room_visible";
inline constexpr char kConfigEnableInternalMeeting[] = "enable_internal_meeting";
inline constexpr char kConfigIsEnableDoc[] = "is_enable_doc";
inline constexpr char kConfigShowAllowJoinBeforeHost[] = "schedule.reminder.show_allow_join_before_host_new";
// Group of the keys that live under "pre-meeting".
inline constexpr char kConfigGroupPreMeeting[] = "pre-meeting";
inline constexpr char kConfigGroupMeetingAbility[] = "meeting-ability";

// ---- Time rules ----
inline constexpr int64_t kGridStep = 900;
// All time rules are in seconds, as the 90-day window confirms (90 × 86400 = 7776000). kGridStep
// is 15 minutes, and kDefaultDuration is exactly two steps, so a default meeting that starts on a
// grid point also ends on one; for example, 9:00 plus 1800 gives 9:30.
inline constexpr int64_t kDefaultDuration = 1800;
// 86399 is one second short of a full day, and that second is the only difference from
// kEndMaxAfterModifyLoad's 86400. With a start of 36000, adding each gives 122399 and 122400.
inline constexpr int64_t kEndMaxAfterNewStart = 86399;
inline constexpr int64_t kEndMaxAfterModifyLoad = 86400;
inline constexpr int64_t kPrivateMeetingWindow = 7776000;  // 90 days
// kLatestBegin is a multiple of kGridStep (281558078 × 900), so it lies on the grid. kLatestEnd is
// 1740 seconds after it, which is less than kDefaultDuration, so a default-length meeting begun at
// kLatestBegin would end 60 seconds past kLatestEnd.
inline constexpr int64_t kLatestBegin = 253402270200;      // 9999-12-31 15:30:00 UTC
inline constexpr int64_t kLatestEnd = 253402271940;        // 9999-12-31 15:59:00 UTC
// 28800 is 8 hours counted in seconds. The time_zone_offset entries of 560735 and 560813 are
// counted in minutes, where the same offset reads 480, so a factor of 60 lies between this default
// and those maps.
inline constexpr int32_t kDefaultTimeZoneOffset = 28800;   // UTC+8 when the host gives none

// Regular is 0, so a zero type reads as regular. These values are unrelated to the
// internal-meeting chooser values above, even though 0 and 1 appear in both.
inline constexpr int32_t kScheduleMeetingTypeRegular = 0;
inline constexpr int32_t kScheduleMeetingTypePrivate = 1;
inline constexpr int32_t kScheduleMeetingTypeWebinar = 2;

// ---- Texts ----
inline constexpr uint32_t kStringInviteFailedTitle = 0xD11BF3A5;
// Text ids are opaque uint32_t keys, not text. Entries noted with {0} and {1} are filled by
// position, so arguments must be passed in the order given in each entry's comment.
inline constexpr uint32_t kStringInviteFailedContent = 0x38155405;
inline constexpr uint32_t kStringInviteFailedPositive = 0x38AE1235;
inline constexpr uint32_t kStringCancel = 0x833B933A;
inline constexpr uint32_t kStringToastAsset = 0x5DBF084E;         // asset
inline constexpr uint32_t kStringBeginTimeTooEarly = 0xB4E0E685;
inline constexpr uint32_t kStringBeginTimeTooLate = 0xF100DA5F;
inline constexpr uint32_t kStringEndTimeTooLate = 0x0D964274;
inline constexpr uint32_t kStringConfirm = 0xFBB7BF59;
inline constexpr uint32_t kStringCrewlyNotLinked = 0x6B7C309E;
inline constexpr uint32_t kStringCrewlyOverLimit = 0xF8F02773;
inline constexpr uint32_t kStringMemberLimitFailed = 0xC6969DFA;
inline constexpr uint32_t kStringCapacityCardDesc = 0xD97ED636;   // {0} participants, {1} expiry date
inline constexpr uint32_t kStringMeetingTypeNormal = 0xE614FD5F;
inline constexpr uint32_t kStringMeetingTypeInternal = 0x8CA7CA2A;
inline constexpr uint32_t kStringDefaultSubject = 0x0E1DDBA7;     // {0} the user's name
inline constexpr uint32_t kStringWindowTitleSchedule = 0xD4AE1E87;
inline constexpr uint32_t kStringWindowTitleModify = 0x15CBCBC1;
// The two steps of a messenger-invited private meeting.
inline constexpr uint32_t kStringInviteStepFillIn = 0x46CBDF51;
inline constexpr uint32_t kStringInviteStepSend = 0x1AA482A9;
// Both colors are in the 0xRRGGBB form that the banner map of 560750 uses. The top byte stays
// zero, so each value fits int32_t as a positive number.
inline constexpr int32_t kInviteStepActiveColor = 0x006FFF;
inline constexpr int32_t kInviteStepPendingColor = 0x8F959E;

// Texts of the form's text map (InitStatefulData), by key.
namespace text_map {
// The text_map ids are keys of the text map that InitStatefulData hands over. They serve as keys,
// so two entries given the same number would collide and one text would be lost.
inline constexpr uint32_t kInvitePlaceholder = 0x3399F0AB;
inline constexpr uint32_t kTextExpandMembers = 0x14A9EB07;
inline constexpr uint32_t kTextFoldMembers = 0x66EE83DB;
inline constexpr uint32_t kTextMemberLimitTitle = 0x646A7CED;
inline constexpr uint32_t kTextSubjectHint = 0x21EAB197;
inline constexpr uint32_t kTextStartTime = 0xCB814885;
inline constexpr uint32_t kTextEndTime = 0xE9B55433;
inline constexpr uint32_t kTextPasswordTitle = 0xC84AA995;
inline constexpr uint32_t kTextTimeZone = 0xC5297BEA;
inline constexpr uint32_t kTextMeetingBeginTimeTitle = 0xC2EED173;
inline constexpr uint32_t kTextMeetingDurationTitle = 0x755D3FF1;
inline constexpr uint32_t kTextPasswordHint = 0x2B1CEFDB;
inline constexpr uint32_t kTextPassword = 0x9D2106E7;
inline constexpr uint32_t kTextLocationHint = 0x394D5DD0;
inline constexpr uint32_t kTextCalendarTitle = 0x458267E4;
inline constexpr uint32_t kTextUseCalendarCheckboxTitle = 0xA1C9646C;
inline constexpr uint32_t kTextCalendarIcalTitle = 0xE9E83922;
inline constexpr uint32_t kTextCalendarOutlookTitle = 0xB08648B5;
inline constexpr uint32_t kTextCalendarOtherTitle = 0x9E8D167C;
inline constexpr uint32_t kTextCheckCalendar = 0x81B722C9;
inline constexpr uint32_t kTextCalendarTips = 0xBB35299F;
inline constexpr uint32_t kTextLoginUsersOnly = 0xB18379E5;
inline constexpr uint32_t kTextLocation = 0xF67DC9F9;
inline constexpr uint32_t kTextSubject = 0x7F5159D7;
inline constexpr uint32_t kTextInviteMember = 0xD0648B68;
inline constexpr uint32_t kTextInviteMemberHint = 0x341FD81D;
inline constexpr uint32_t kTextHostMember = 0xBA66F602;
inline constexpr uint32_t kTextHostMemberHint = 0xE25E98F3;
inline constexpr uint32_t kTextPasswordSwitch = 0x350FE8D2;
inline constexpr uint32_t kTextSettings = 0x4DA6E0F7;
inline constexpr uint32_t kTextMembershipTypeAll = 0xB145EFA2;
inline constexpr uint32_t kTextMembershipTypeInternal = 0x88E631A8;
inline constexpr uint32_t kTextCapacityCardTitle = 0xD4D1F7F9;
inline constexpr uint32_t kTextIsPeriodMeeting = 0xC6193A3C;
inline constexpr uint32_t kTextPeriodMeetingRecurringRule = 0x442E2BE2;
inline constexpr uint32_t kTextPeriodMeetingUntilRule = 0x50A4A95A;
inline constexpr uint32_t kTextPeriodMeetingCalendarTips = 0x4A18BB36;
inline constexpr uint32_t kTextPeriodMeetingEditTips = 0x5B4DFB89;
inline constexpr uint32_t kTextPeriodMeetingSubTime = 0x51E89C19;
inline constexpr uint32_t kTextLockTip = 0x735553A1;
inline constexpr uint32_t kMoreText = 0x93FA6E99;
inline constexpr uint32_t kTextMembershipLimit = 0x203F506F;
inline constexpr uint32_t kTextMembershipType = 0x20EE5010;
// Two button texts, one for scheduling and one for modifying, paired the same way as
// kStringWindowTitleSchedule and kStringWindowTitleModify.
inline constexpr uint32_t kScheduleButtonTextSchedule = 0x7E21C6F9;
inline constexpr uint32_t kScheduleButtonTextModify = 0xE4DA7D93;
inline constexpr uint32_t kTextCapacityCardCancelSelection = 0xCF6DAA94;
inline constexpr uint32_t kTextCapacityCardCancelSelectionTips = 0x3334DA50;
inline constexpr uint32_t kTextCapacityCardChangeSelection = 0x3FD1C969;
inline constexpr uint32_t kScheduleMeetingRoom = 0x6D1B4C9A;
inline constexpr uint32_t kMeetingRoomLabel = 0x0C2A79CF;
}  // namespace text_map

}  // namespace schedule_meeting::schedule_vm
