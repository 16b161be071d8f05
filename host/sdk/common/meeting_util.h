#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

// Predicates on a meeting-item record (the Variant map the meeting services deliver) and on the
// signed-in account. All are read-only; a malformed item answers false.
//
// Item fields read here, beyond the list's own ("meeting_id", "state", "meeting_type", ...):
//   "creator_uid", "creator_appid"   who created the meeting ("host_uid", "host_appid" stand in
//                                    when the creator fields are absent, as in list items)
//   "recurring_rule"                 map, present on items of a recurring series
//   "is_recurring_single"            bool, the item is one occurrence of a series
//   "webinar_role"                   int32, see webinar::WebinarRole; 0 or absent: not a webinar
//   "meeting_admission_type"         int32, see MeetingAdmissionType
//   "enroll_status"                  int32, see EnrollStatus
//   "activity_info"                  map with "activity_id" for activity meetings
//   "bit_mask_meeting_info_mask_flag" uint32, see kMeetingInfoMask*
namespace tarvix_common::utils {

// "meeting_type" of an item or request.
enum MeetingType : int32_t {
  kMeetingTypeOneTime = 0,
  kMeetingTypeRecurring = 1,
  kMeetingTypePrivate = 2,  // the messenger-invited private meeting
};

// "state" of an item.
enum MeetingState : int32_t {
  kMeetingStateNotStarted = 0,
  kMeetingStateStarted = 2,
  kMeetingStateCancelled = 3,
};

// "meeting_admission_type": how attendees get in.
enum MeetingAdmissionType : int32_t {
  kAdmissionFree = 0,
  kAdmissionEnroll = 1,              // enrolment, accepted at once
  kAdmissionEnrollWithApproval = 2,  // enrolment, reviewed by the organiser
};

// "enroll_status": the user's own enrolment.
enum EnrollStatus : int32_t {
  kEnrollStatusNone = 0,
  kEnrollStatusUnderReview = 1,
  kEnrollStatusApproved = 2,
  kEnrollStatusDenied = 3,
};

// Bits of "bit_mask_meeting_info_mask_flag": what the user may not see or pass on.
constexpr uint32_t kMeetingInfoMaskUrl = 1u << 0;
constexpr uint32_t kMeetingInfoMaskCode = 1u << 1;

// The signed-in user created the meeting (app uid, and app id when the item carries one, match the profile's).
HOST_API bool IsMeetingCreator(const base::variant::Variant& item);
// Part of a recurring series: "meeting_type" 1, or a non-empty "recurring_rule" map.
HOST_API bool IsMeetingRecurring(const base::variant::Variant& item);
HOST_API bool IsMeetingRecurringSingle(const base::variant::Variant& item);
HOST_API bool IsMeetingPrivate(const base::variant::Variant& item);
// Works on items and on schedule requests alike: an admission type that asks attendees to enrol.
HOST_API bool IsMeetingEnrollNeeded(const base::variant::Variant& item);
HOST_API bool IsMeetingUrlMask(const base::variant::Variant& item);
HOST_API bool IsMeetingCodeMask(const base::variant::Variant& item);

namespace webinar {
enum WebinarRole : int32_t {
  kWebinarRoleNone = 0,
  kWebinarRoleHost = 1,
  kWebinarRoleCoHost = 2,
  kWebinarRolePanelist = 3,
  kWebinarRoleAttendee = 4,
};
HOST_API bool IsMeetingWebinar(const base::variant::Variant& item);
// Host or co-host of a webinar: roles this desktop client cannot take in a webinar.
HOST_API bool IsWebinarHostRole(const base::variant::Variant& item);
}  // namespace webinar

namespace activity {
// Has an "activity_info" map with a non-empty "activity_id".
HOST_API bool IsMeetingActivity(const base::variant::Variant& item);
}  // namespace activity

namespace join {
// Analytics properties describing the meeting of a join alert: "meeting_id" (decimal),
// "meeting_code" and "tarvix_meeting_type" ("meeting_type" + 1, decimal). Empty map for a non-map item.
HOST_API base::variant::Variant GetJoinAlertReportParam(const base::variant::Variant& item);
}  // namespace join

// Six random decimal digits from the system's secure generator.
HOST_API std::string GenerateMeetingPassword();

// How long the home list gathers a burst of schedule pushes before processing them again, in ms;
// 0 processes every push at once. Setting kFrequencyPushCacheTimeKey, default 1000, at most 60000.
inline constexpr char kFrequencyPushCacheTimeKey[] = "meeting_list.push_cache_interval_ms";
HOST_API uint32_t GetFrequencyPushCacheTime();

}  // namespace tarvix_common::utils

namespace tarvixsdk {
// Whether the signed-in user may join the meeting from this client: a map item with a
// "meeting_id", not cancelled, not a webinar in a host role, and, where enrolment is needed,
// approved (or the creator). The reason for a refusal is logged at level 6.
HOST_API bool CanUserJoinTheMeeting(const base::variant::Variant& item);
}  // namespace tarvixsdk
