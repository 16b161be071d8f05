#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/variant/variant.h"
#include "meeting_service/recurring_rule.h"

namespace tarvix::meeting_service {

// One occurrence of a series modified on its own: where it takes place (the rule's times when it
// was not moved) and the texts it holds instead of the series' (unset: the series' text, so a
// later change of the series reaches it). An empty location or description is a text of its own.
struct OccurrenceOverride {
  int64_t begin = 0;
  int64_t end = 0;
  std::optional<std::string> subject;
  std::optional<std::string> location;
  std::optional<std::string> description;
};

// The texts a meeting or one of its occurrences is shown with.
struct MeetingTexts {
  std::string subject;
  std::string location;
  std::string description;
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
  std::map<int64_t, OccurrenceOverride> occurrence_overrides;

  // The stored settings as a map; an empty map when they do not parse.
  base::variant::Variant Settings() const {
    bool ok = false;
    base::variant::Variant settings = base::variant::Variant::FromJson(settings_json, &ok);
    return ok && settings.IsMap() ? settings : base::variant::Variant::MakeMap();
  }

  // The texts of the occurrence with that period id, its own laid over the series'; the series'
  // for any other period (-1: the series itself).
  MeetingTexts TextsOf(int64_t period) const {
    MeetingTexts texts{subject, location, description};
    const auto it = occurrence_overrides.find(period);
    if (it == occurrence_overrides.end()) return texts;
    if (it->second.subject) texts.subject = *it->second.subject;
    if (it->second.location) texts.location = *it->second.location;
    if (it->second.description) texts.description = *it->second.description;
    return texts;
  }
};

}  // namespace tarvix::meeting_service
