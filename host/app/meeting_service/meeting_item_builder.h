#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/variant/variant.h"
#include "meeting_service/meeting_occurrences.h"
#include "meeting_service/meeting_record.h"
#include "meeting_service/service_settings.h"

namespace tarvix::meeting_service {

// Builds the meeting-item record the module reads from a stored meeting.
class MeetingItemBuilder {
 public:
  struct Context {
    int64_t now = 0;
    OwnerProfile owner;
    int32_t data_source = 0;
  };

  // shown: the occurrence the item stands for (a series' next one), whose times and texts it
  // shows; null for a series whose occurrences are all over, which then shows its first times.
  static base::variant::Variant Build(const MeetingRecord& record, const std::vector<ActiveOccurrence>& active,
                                      const ActiveOccurrence* shown, const Context& context);
  // One row of a series' occurrence list, with that occurrence's times and texts.
  static base::variant::Variant Period(const MeetingRecord& record, const ActiveOccurrence& occurrence, int64_t now);
  // 2 (started) while now is within [begin, end), else 0.
  static int32_t StateAt(int64_t begin, int64_t end, int64_t now);
};

}  // namespace tarvix::meeting_service
