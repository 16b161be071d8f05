/*
 * Reads meeting item maps: creator, recurrence, admission, webinar and activity predicates, and
 * whether the user can join. It also has helpers for report parameters, a meeting password and a
 * push cache time. Creator checks read the signed-in identity through account_util on each call,
 * so they depend on the account models answering.
 */
#include "sdk/common/meeting_util.h"

#include <algorithm>

#include <QRandomGenerator>

#include "base/log/log.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"

namespace tarvix_common::utils {

using base::variant::Variant;

namespace {

// The creator field when the item has it, else the host field that list items carry.
std::string CreatorField(const Variant& item, const char* creator_key, const char* host_key) {
  // Has is checked rather than emptiness, so an item whose creator_uid is present but empty does
  // not fall back to host_uid.
  if (item.Has(creator_key)) return item.Get(creator_key).GetString();
  return item.Get(host_key).GetString();
}

}  // namespace

// The creator uid must equal the user's app uid, and an empty own uid (nobody signed in) never
// matches. The app id is compared only when the item carries one, so an item without it matches on
// uid alone.
bool IsMeetingCreator(const Variant& item) {
  if (!item.IsMap()) return false;
  const std::string creator_uid = CreatorField(item, "creator_uid", "host_uid");
  if (creator_uid.empty()) return false;
  const std::string self_uid = GetSelfAppUid();
  if (self_uid.empty() || self_uid != creator_uid) return false;
  const std::string creator_app_id = CreatorField(item, "creator_appid", "host_appid");
  return creator_app_id.empty() || creator_app_id == GetSelfAppId();
}

bool IsMeetingRecurring(const Variant& item) {
  if (!item.IsMap()) return false;
  // Either the type says recurring or the item has a non-empty recurring_rule map.
  if (item.Get("meeting_type").GetInt32(-1) == kMeetingTypeRecurring) return true;
  const Variant rule = item.Get("recurring_rule");
  return rule.IsMap() && rule.Size() > 0;
}

bool IsMeetingRecurringSingle(const Variant& item) { return item.Get("is_recurring_single").GetBoolean(); }

bool IsMeetingPrivate(const Variant& item) { return item.Get("meeting_type").GetInt32(-1) == kMeetingTypePrivate; }

bool IsMeetingEnrollNeeded(const Variant& item) {
  // A missing admission type counts as free admission, so no enrolment is needed.
  const int32_t admission = item.Get("meeting_admission_type").GetInt32(kAdmissionFree);
  return admission == kAdmissionEnroll || admission == kAdmissionEnrollWithApproval;
}

bool IsMeetingUrlMask(const Variant& item) {
  return (item.Get("bit_mask_meeting_info_mask_flag").GetUint32() & kMeetingInfoMaskUrl) != 0;
}

bool IsMeetingCodeMask(const Variant& item) {
  return (item.Get("bit_mask_meeting_info_mask_flag").GetUint32() & kMeetingInfoMaskCode) != 0;
}

namespace webinar {

bool IsMeetingWebinar(const Variant& item) {
  const int32_t role = item.Get("webinar_role").GetInt32(kWebinarRoleNone);
  // This needs the role values from host to attendee to form one unbroken range.
  return role >= kWebinarRoleHost && role <= kWebinarRoleAttendee;
}

bool IsWebinarHostRole(const Variant& item) {
  const int32_t role = item.Get("webinar_role").GetInt32(kWebinarRoleNone);
  return role == kWebinarRoleHost || role == kWebinarRoleCoHost;
}

}  // namespace webinar

namespace activity {

bool IsMeetingActivity(const Variant& item) {
  return !item.Get("activity_info").Get("activity_id").GetString().empty();
}

}  // namespace activity

namespace join {

Variant GetJoinAlertReportParam(const Variant& item) {
  // A non-map item yields an empty map rather than a null value.
  Variant params = Variant::MakeMap();
  if (!item.IsMap()) return params;
  params.Set("meeting_id", std::to_string(item.Get("meeting_id").GetUint64()));
  params.Set("meeting_code", item.Get("meeting_code").GetString());
  // The type is reported one higher than the item's value, as text: a meeting_type of 0 is sent as
  // "1".
  params.Set("tarvix_meeting_type", std::to_string(item.Get("meeting_type").GetInt32() + 1));
  return params;
}

}  // namespace join

std::string GenerateMeetingPassword() {
  std::string password(6, '0');
  // Each of the six characters is a digit 0 to 9 from the system generator, so a password may
  // start with 0.
  for (char& c : password) c = static_cast<char>('0' + QRandomGenerator::system()->bounded(10));
  return password;
}

uint32_t GetFrequencyPushCacheTime() {
  constexpr int64_t kDefaultMs = 1000;
  constexpr int64_t kMaxMs = 60000;
  const int64_t ms = tarvixsdk::QueryConfigureService()->GetInt64(kFrequencyPushCacheTimeKey, kDefaultMs);
  // The setting is read on every call with a default of 1000 ms; clamping keeps negative values at
  // 0 and large ones at 60000, so the cast to uint32 cannot wrap.
  return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, kMaxMs));
}

}  // namespace tarvix_common::utils

namespace tarvixsdk {

bool CanUserJoinTheMeeting(const base::variant::Variant& item) {
  namespace utils = tarvix_common::utils;
  // A missing or zero meeting_id marks the item as not a meeting.
  if (!item.IsMap() || item.Get("meeting_id").GetUint64() == 0) {
    TLOG(1) << "CanUserJoinTheMeeting: not a meeting item";
    return false;
  }
  const uint64_t id = item.Get("meeting_id").GetUint64();
  if (item.Get("state").GetInt32() == utils::kMeetingStateCancelled) {
    TLOG(6) << "meeting " << id << " cannot be joined: cancelled";
    return false;
  }
  // Webinar hosts and co-hosts are refused here.
  if (utils::webinar::IsWebinarHostRole(item)) {
    TLOG(6) << "meeting " << id << " cannot be joined: webinar host role";
    return false;
  }
  // Enrolment blocks joining only when it is required, not approved, and the user is not the
  // creator, so a creator can join their own enrolment meeting.
  if (utils::IsMeetingEnrollNeeded(item) &&
      item.Get("enroll_status").GetInt32() != utils::kEnrollStatusApproved && !utils::IsMeetingCreator(item)) {
    TLOG(6) << "meeting " << id << " cannot be joined: enrolment not approved";
    return false;
  }
  return true;
}

}  // namespace tarvixsdk
