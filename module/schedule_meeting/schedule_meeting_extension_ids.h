/*
 * Names the contribution points of other windows that this module fills and the ids of the
 * extensions it contributes, and pairs them in kExtensionRegistrations. One point can take several
 * extensions: five go into the meeting info panel and three into the schedule form. An extension
 * id without a factory in ScheduleMeetingExtensionProvider gets no object when it is built.
 */
#pragma once

// Contribution points of other windows and the ids of the extensions this module contributes.
namespace schedule_meeting {

namespace contributes_id {
inline constexpr char kHomeNavigation[] = "contributes:app.home_navigation";
inline constexpr char kMeetingInfo[] = "contributes:app.meeting_info";
inline constexpr char kHomeListContainer[] = "contributes:home.list_container";
inline constexpr char kHomeMeetingInfoTab[] = "contributes:app.home_meeting_info_tab";
inline constexpr char kScheduleMeeting[] = "contributes:app.schedule_meeting";
}  // namespace contributes_id

namespace extension_id {
inline constexpr char kScheduleMeeting[] = "schedule_meeting:extension:schedule_meeting";
inline constexpr char kEnrollMeetingInfo[] = "extension:enroll.meeting_info";
inline constexpr char kEnrollCountMeetingInfo[] = "extension:enrollCount.meeting_info";
inline constexpr char kWebinarSettingMeetingInfo[] = "extension:webinarSetting.meeting_info";
inline constexpr char kEnrollQuestionMeetingInfo[] = "extension:enrollQuestion.meeting_info";
inline constexpr char kPayOrderMeetingInfo[] = "extension:payorder.meeting_info";
inline constexpr char kHomeMeetingList[] = "schedule_meeting:extension:schedule_meeting.home_meeting_list";
inline constexpr char kMeetingListWithTab[] = "schedule_meeting:extension:schedule_meeting.meeting_list_with_tab";
inline constexpr char kPromotionCard[] = "extension:app.schedule_meeting.promotion_card";
inline constexpr char kScheduleAdvanced[] = "extension:schedule.advanced";
inline constexpr char kScheduleSafe[] = "extension:schedule.safe";
}  // namespace extension_id

// The module's registrations, in the order Activate makes them.
struct ExtensionRegistration {
  // Both pointers refer to the string constants above, which have static storage, so the table can
  // be constexpr.
  const char* contributes_id;
  const char* extension_id;
};
// Entries that share a contribution point keep this order. The provider's factory table lists the
// same ids in another order, which matters only to its linear search.
inline constexpr ExtensionRegistration kExtensionRegistrations[] = {
    {contributes_id::kHomeNavigation, extension_id::kScheduleMeeting},
    {contributes_id::kMeetingInfo, extension_id::kEnrollMeetingInfo},
    {contributes_id::kMeetingInfo, extension_id::kEnrollCountMeetingInfo},
    {contributes_id::kMeetingInfo, extension_id::kWebinarSettingMeetingInfo},
    {contributes_id::kMeetingInfo, extension_id::kEnrollQuestionMeetingInfo},
    {contributes_id::kMeetingInfo, extension_id::kPayOrderMeetingInfo},
    {contributes_id::kHomeListContainer, extension_id::kHomeMeetingList},
    {contributes_id::kHomeMeetingInfoTab, extension_id::kMeetingListWithTab},
    {contributes_id::kScheduleMeeting, extension_id::kPromotionCard},
    {contributes_id::kScheduleMeeting, extension_id::kScheduleAdvanced},
    {contributes_id::kScheduleMeeting, extension_id::kScheduleSafe},
};

}  // namespace schedule_meeting
