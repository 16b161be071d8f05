#pragma once

#include <cstdint>
#include <memory>

#include "schedule_meeting/service/schedule_meeting_request_types.h"
#include "schedule_meeting/service/schedule_meeting_service_delegate.h"

namespace schedule_meeting {

// Sends the module's two portal requests and hands their results to one delegate.
// UI thread only. Results that arrive after the service is gone are dropped.
class ScheduleMeetingService : public std::enable_shared_from_this<ScheduleMeetingService> {
 public:
  ScheduleMeetingService();
  ~ScheduleMeetingService();
  ScheduleMeetingService(const ScheduleMeetingService&) = delete;
  ScheduleMeetingService& operator=(const ScheduleMeetingService&) = delete;

  // The module's instance, created on first use and kept until the process exits.
  static std::shared_ptr<ScheduleMeetingService> GetInstance();

  // Borrowed: the delegate clears itself (SetDelegate(nullptr)) before it goes away.
  void SetDelegate(IScheduleMeetingServiceDelegate* delegate) { delegate_ = delegate; }
  IScheduleMeetingServiceDelegate* delegate() const { return delegate_; }

  // Both return whether the request went out (TarVixSignalRequestBase::Run). Once the request
  // service has it, the delegate hears of it, sent or refused; without a request service
  // nothing follows.
  bool QueryMeetingMemberLimitWith(const MeetingMemberLimitParams& params);
  bool QueryWebianrExpandWith(uint64_t meeting_id);

 private:
  // Null when the service is gone (logged) or has no delegate (logged).
  static IScheduleMeetingServiceDelegate* DelegateOf(const std::weak_ptr<ScheduleMeetingService>& weak);

  IScheduleMeetingServiceDelegate* delegate_ = nullptr;
};

}  // namespace schedule_meeting
