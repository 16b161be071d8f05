#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QTimeZone>

#include "meeting_service/recurring_rule.h"
#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

// One occurrence of a series, in UTC seconds.
struct Occurrence {
  int64_t begin = 0;
  int64_t end = 0;
  // The wall time the rule gives it in the series' zone; it differs from the wall time of `begin`
  // when a clock change skips it. Invalid for a one-time meeting.
  WallTime wall;

  bool operator==(const Occurrence& o) const { return begin == o.begin && end == o.end; }
};

// Expands a series with libical's recurrence iterator over wall-clock times in the meeting's zone,
// so every occurrence keeps the local start time across daylight-saving changes; each wall time
// becomes an instant as WallTimeToUtc reads it, and lasts the series' duration.
class RecurrenceExpander {
 public:
  // More than this many occurrences is refused as a malformed rule.
  static constexpr size_t kMaxOccurrences = 2000;

  // The RRULE text of the rule for a series whose first occurrence starts at `first` (wall time in
  // `zone`), without COUNT or UNTIL.
  static std::string RecurrenceText(const RecurringRule& rule, const WallTime& first);

  // The occurrences of the series that is asked to start no earlier than `requested_begin`. The
  // first occurrence is the first wall time of the rule at or after it (a weekly rule on Mondays
  // asked to start on a Wednesday begins the Monday after). False with *error when the zone is
  // invalid, nothing occurs, or the series is longer than kMaxOccurrences.
  static bool Expand(const RecurringRule& rule, const QTimeZone& zone, int64_t requested_begin, int64_t duration,
                     std::vector<Occurrence>* out, std::string* error);

  // The last wall-clock day of an until-date rule in the zone.
  static QDate UntilDay(const RecurringRule& rule, const QTimeZone& zone);
};

}  // namespace tarvix::meeting_service
