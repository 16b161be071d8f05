#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meeting_service/meeting_record.h"
#include "meeting_service/recurrence_expander.h"

namespace tarvix::meeting_service {

// An occurrence as users see it: its period id is the original start the rule gives it (decimal
// in "period_id"), its times are where it takes place now.
struct ActiveOccurrence {
  int64_t period = 0;
  int64_t begin = 0;
  int64_t end = 0;
};

class MeetingOccurrences {
 public:
  // Everything the rule gives, cancelled occurrences included. A one-time meeting is its own
  // single occurrence. False (logged) when a stored series no longer expands.
  static bool RuleOccurrences(const MeetingRecord& record, std::vector<Occurrence>* out);
  // The occurrences that take place, by start time: cancelled ones removed, moved ones moved.
  static std::vector<ActiveOccurrence> Active(const MeetingRecord& record);
  // The first active occurrence that has not ended at `after` (end > after); null when none.
  static const ActiveOccurrence* Next(const std::vector<ActiveOccurrence>& active, int64_t after);
};

}  // namespace tarvix::meeting_service
