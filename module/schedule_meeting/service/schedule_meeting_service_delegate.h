#pragma once

#include "schedule_meeting/service/schedule_meeting_request_types.h"

namespace schedule_meeting {

// Receives the results of ScheduleMeetingService's requests, on the UI thread.
class IScheduleMeetingServiceDelegate {
 public:
  virtual ~IScheduleMeetingServiceDelegate() = default;
  virtual void OnResponseQueryWebianrExpandComplete(const QueryWebinarExpandResult& result) = 0;
  virtual void OnResponseQueryMeetingMemberLimitComplete(const MeetingMemberLimitResult& result) = 0;
};

}  // namespace schedule_meeting
