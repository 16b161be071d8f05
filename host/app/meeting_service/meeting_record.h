#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "meeting_service/recurring_rule.h"

namespace tarvix::meeting_service {

// One occurrence of a series moved to other times (modified on its own).
struct MovedOccurrenceRecord {
  int64_t begin = 0;
  int64_t end = 0;
};

// A meeting as the store keeps it. Times are UTC seconds; a series keeps its first occurrence in
// begin_time/end_time and its rule; occurrences are expanded on demand, never stored.
struct MeetingRecord {
  uint64_t meeting_id = 0;
  std::string meeting_code;  // nine digits
  std::string ical_uid;      // stable for the meeting's life
  std::string subject;
  std::string location;
  std::string description;
  std::string password;
  int64_t begin_time = 0;
  int64_t end_time = 0;
  std::string time_zone_id;
  std::string creator_time_zone;
  int32_t meeting_type = 0;
  int32_t create_type = 0;
  std::string host_uid;
  std::string host_app_id;
  std::string host_nickname;
  bool is_invitation = false;  // somebody else's meeting the user was invited to
  bool cancelled = false;
  int32_t sequence = 0;
  int64_t created_time = 0;
  int64_t last_modify_time = 0;
  // Further settings of the request (mute on join, invitees, ...) as compact JSON of a map.
  std::string settings_json = "{}";
  std::optional<RecurringRule> rule;
  // Keyed by the original start of the occurrence (its period id).
  std::set<int64_t> cancelled_occurrences;
  std::map<int64_t, MovedOccurrenceRecord> moved_occurrences;

  bool IsSeries() const { return rule.has_value(); }
};

}  // namespace tarvix::meeting_service
