#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"

namespace tarvix::meeting_service {

// Configuration keys the meeting service reads (host configuration service).
namespace setting_key {
inline constexpr char kNickname[] = "profile.nickname";        // default: the login name
inline constexpr char kUid[] = "profile.uid";                  // default: the data directory's own id
inline constexpr char kAppId[] = "profile.app_id";             // default "tarvix"
inline constexpr char kPayType[] = "profile.pay_type";         // default 0 (free plan)
inline constexpr char kIsBindVelbo[] = "profile.is_bind_velbo";  // default false
inline constexpr char kPrivateMeetingAvailable[] = "meetings.private_meeting_available";  // default true
inline constexpr char kSubjectLengthLimit[] = "meetings.subject_length_limit";            // default 128
// Recurrence limits: "meetings.recurring_limits." + a limit key of sdk/common/recurring_util.h.
inline constexpr char kRecurringLimitPrefix[] = "meetings.recurring_limits.";
inline constexpr char kTimeZone[] = "meetings.time_zone";  // the user's zone; default the system's
}  // namespace setting_key

// The owner of the meetings this service keeps (the signed-in user).
struct OwnerProfile {
  std::string nickname;
  std::string uid;
  std::string app_id;
  int32_t pay_type = 0;
  bool is_bind_velbo = false;
};

// Reads the service's settings at the moment they are needed, so changes apply at once.
class ServiceSettings {
 public:
  // The join link of a meeting code on the web portal host (setting "web_portal_host");
  // empty when no portal host is configured.
  static std::string JoinUrl(const std::string& meeting_code);
  // False when meetings get no join links (no usable "web_portal_host").
  static bool HasJoinUrls();
  static int32_t SubjectLengthLimit();
  static bool PrivateMeetingAvailable();
  // Every limit key with its value (times limits default to 50, step limits to 12; a configured
  // value below 1 falls back to the default).
  static base::variant::Variant RecurringLimits();
  static int32_t RecurringLimit(const char* key);
  // fallback_uid: used when no uid is configured.
  static OwnerProfile Profile(const std::string& fallback_uid);
  // The user's zone: the configured one when the system knows it, else the system's.
  static std::string UserTimeZone();
};

}  // namespace tarvix::meeting_service
