#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meeting_service/meeting_record.h"
#include "meeting_service/meeting_request.h"
#include "meeting_service/recurrence_expander.h"

namespace tarvix::meeting_service {

// What a modify request may change for one occurrence of a series, and how a request for the
// whole series treats occurrences that have their own texts.
//
// An occurrence has its own times, subject, location and description. Everything else belongs to
// the series: the password (one meeting code admits to every occurrence), the zone, the rule, the
// kind of meeting and its settings. Forms send their whole record again, so such a value passes
// when it is what the series holds, and is refused otherwise: one occurrence cannot carry it.
class OccurrenceEdit {
 public:
  // The request keys whose values differ from the series'; empty when the request fits one
  // occurrence. The rule's day mask is not compared: a form editing one occurrence derives it
  // from that occurrence's day.
  static std::vector<std::string> SeriesWideChanges(const MeetingRecord& series, const MeetingDraft& draft);
  // True when the draft holds times or texts, what an occurrence has of its own.
  static bool HasOccurrenceFields(const MeetingDraft& draft);
  // Lays the draft's times and texts over the occurrence `original` of the series. A text equal to
  // the series' is not kept as the occurrence's own, so the occurrence follows later changes of the
  // series; an occurrence left as the rule gives it loses its override.
  static void Apply(const MeetingDraft& draft, const Occurrence& original, MeetingRecord* series);
  // A form edits the whole series through the occurrence it shows (the one with period id
  // `shown_period`, whose times the request carries), so a text equal to that occurrence's own
  // text is read as shown, not typed: it is removed from the draft and the series keeps its own.
  // Other texts replace the series' and reach every occurrence without a text of its own.
  static void DropShownTexts(const MeetingRecord& series, int64_t shown_period, MeetingDraft* draft);
};

}  // namespace tarvix::meeting_service
