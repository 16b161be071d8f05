#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meeting_service/recurrence_expander.h"
#include "meeting_service/recurring_rule.h"

namespace tarvix::meeting_service {

// What a meeting's calendar file says.
struct IcsEvent {
  // One occurrence written as its own component: moved away from where the rule puts it, or
  // with texts of its own. Unset texts are the series'.
  struct Override {
    int64_t original_begin = 0;
    int64_t begin = 0;
    int64_t end = 0;
    std::optional<std::string> subject;
    std::optional<std::string> location;
    std::optional<std::string> description;
  };

  std::string uid;
  int32_t sequence = 0;
  std::string zone_id;  // accepted IANA id (IsAcceptedZoneId)
  int64_t begin = 0;    // first occurrence, UTC seconds
  int64_t end = 0;
  int64_t created = 0;
  int64_t last_modified = 0;
  std::string subject;
  std::string location;
  std::string description;
  std::string url;
  std::optional<RecurringRule> rule;
  // Every occurrence the rule gives (cancelled ones included), first to last, with its rule wall time.
  std::vector<Occurrence> occurrences;
  // Original starts of cancelled occurrences.
  std::vector<int64_t> cancelled;
  std::vector<Override> overrides;
};

// Writes RFC 5545 calendar files with libical: METHOD:PUBLISH; times in the meeting's zone under
// its bare IANA id, with a VTIMEZONE (from the system tz database) trimmed to the span of the
// events; RRULE with UNTIL in UTC or COUNT, never both; EXDATE for cancelled occurrences; a
// component with RECURRENCE-ID for each modified occurrence, with its own times and texts;
// CRLF line ends and lines folded at 75 octets without splitting a UTF-8 character.
// Calendar programs read wall times that a clock change skips or repeats in different ways, so
// no instant is left to them: such an occurrence of a series gets its own component pinned in
// UTC, and a one-time meeting at such a time is written in UTC.
class IcsWriter {
 public:
  // False with *error when the zone is unknown to libical or the event is inconsistent.
  static bool Write(const IcsEvent& event, int64_t dtstamp, std::string* ics, std::string* error);

  // Folds CRLF-terminated lines longer than 75 octets (continuation lines start with one space).
  static std::string FoldLines(const std::string& text);
  // Undoes folding (removes CRLF followed by one space or tab).
  static std::string UnfoldLines(const std::string& text);
  // What a TEXT value may hold: line breaks become "\n"; other control characters are dropped.
  static std::string CleanText(const std::string& text);
};

}  // namespace tarvix::meeting_service
