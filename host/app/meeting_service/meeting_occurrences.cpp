/*
 * Turns a stored meeting into its occurrences. RuleOccurrences expands the rule, Active removes
 * cancelled occurrences and applies moved times, and Next scans that list for the first one that
 * has not ended.
 */
#include "meeting_service/meeting_occurrences.h"

#include <algorithm>

#include "base/log/log.h"
#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

bool MeetingOccurrences::RuleOccurrences(const MeetingRecord& record, std::vector<Occurrence>* out) {
  out->clear();
  if (!record.rule) {
    // A one-time meeting yields exactly one occurrence with its own times.
    out->push_back(Occurrence{record.begin_time, record.end_time, WallTime{}});
    return true;
  }
  std::string error;
  if (!RecurrenceExpander::Expand(*record.rule, ZoneFor(record.time_zone_id), record.begin_time,
                                  record.end_time - record.begin_time, out, &error)) {
    TLOG(3) << "meetings: series " << record.meeting_id << " does not expand: " << error;
    return false;
  }
  return true;
}

std::vector<ActiveOccurrence> MeetingOccurrences::Active(const MeetingRecord& record) {
  std::vector<Occurrence> all;
  std::vector<ActiveOccurrence> out;
  if (!RuleOccurrences(record, &all)) return out;
  out.reserve(all.size());
  for (const Occurrence& o : all) {
    // Cancellations and overrides are both keyed by the rule's original start, which also stays as
    // the period id.
    if (record.cancelled_occurrences.count(o.begin)) continue;
    ActiveOccurrence a{o.begin, o.begin, o.end};
    if (auto changed = record.occurrence_overrides.find(o.begin); changed != record.occurrence_overrides.end()) {
      a.begin = changed->second.begin;
      a.end = changed->second.end;
    }
    out.push_back(a);
  }
  // A stable sort on the new start moves a rescheduled occurrence to its new place, while ties
  // keep the rule's order.
  std::stable_sort(out.begin(), out.end(),
                   [](const ActiveOccurrence& a, const ActiveOccurrence& b) { return a.begin < b.begin; });
  return out;
}

const ActiveOccurrence* MeetingOccurrences::Next(const std::vector<ActiveOccurrence>& active, int64_t after) {
  for (const ActiveOccurrence& a : active) {
    // Example: with [10,20] and [30,40] and after=20, the second is returned, since end must
    // exceed after. The pointer points into active.
    if (a.end > after) return &a;
  }
  return nullptr;
}

}  // namespace tarvix::meeting_service
