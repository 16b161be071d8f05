#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/variant/variant.h"
#include "meeting_service/recurring_rule.h"

namespace tarvix::meeting_service {

// The fields of a schedule or modify request, checked. In a modify request every field is
// optional and only those present change the meeting.
struct MeetingDraft {
  std::optional<std::string> subject;
  std::optional<std::string> location;
  std::optional<std::string> description;
  std::optional<std::string> password;
  std::optional<int64_t> begin_time;
  std::optional<int64_t> end_time;
  std::optional<std::string> time_zone_id;
  std::optional<std::string> creator_time_zone;
  std::optional<int32_t> meeting_type;
  std::optional<int32_t> create_type;
  std::optional<RecurringRule> rule;
  // Further settings the request carried (see kKeptSettingKeys), merged into the stored ones.
  base::variant::Variant settings;
};

// Limits a request is checked against.
struct RequestLimits {
  int32_t subject_length = 128;  // characters
};

// Request keys that are kept with the meeting and returned in its item, as sent.
extern const char* const kKeptSettingKeys[];

class MeetingRequest {
 public:
  // A schedule request: "subject", "begin_time" and "end_time" are required.
  static bool ParseSchedule(const base::variant::Variant& request, const RequestLimits& limits, MeetingDraft* draft,
                            std::string* error);
  // A modify request: only the fields present are read ("meeting_id" and "period_id" are the caller's).
  static bool ParseModify(const base::variant::Variant& request, const RequestLimits& limits, MeetingDraft* draft,
                          std::string* error);
  // A meeting id given as an unsigned integer or as decimal digits; 0 when it is neither.
  static uint64_t ReadMeetingId(const base::variant::Variant& value);
  // A period id (the original start of an occurrence) as decimal digits or an integer; -1 otherwise.
  static int64_t ReadPeriodId(const base::variant::Variant& value);
};

}  // namespace tarvix::meeting_service
