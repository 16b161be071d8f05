/*
 * Runs the module's two signed queries as a process-wide service and passes their results to a
 * single delegate. Each query method builds its request, binds a callback that holds only a weak
 * reference to the service, and starts the request. When the reply comes, DelegateOf resolves the
 * delegate at that moment. If the service has been released or no delegate is set, the reply is
 * dropped with a log.
 */
#include "schedule_meeting/service/schedule_meeting_service.h"

#include "base/log/log.h"
#include "schedule_meeting/service/get_meeting_member_limit_request.h"
#include "schedule_meeting/service/query_webinar_expand_request.h"

namespace schedule_meeting {

ScheduleMeetingService::ScheduleMeetingService() = default;
ScheduleMeetingService::~ScheduleMeetingService() = default;

std::shared_ptr<ScheduleMeetingService> ScheduleMeetingService::GetInstance() {
  // Never destroyed: requests still in flight at exit only hold weak references to it.
  static auto* instance = new std::shared_ptr<ScheduleMeetingService>(std::make_shared<ScheduleMeetingService>());
  return *instance;
}

IScheduleMeetingServiceDelegate* ScheduleMeetingService::DelegateOf(const std::weak_ptr<ScheduleMeetingService>& weak) {
  auto self = weak.lock();
  if (!self) {
    TLOG(4) << "service has released";
    return nullptr;
  }
  if (!self->delegate_) {
    TLOG(1) << "Please set delegate!";
    return nullptr;
  }
  return self->delegate_;
}

bool ScheduleMeetingService::QueryMeetingMemberLimitWith(const MeetingMemberLimitParams& params) {
  TLOG(6) << "get meeting member limit" << " , meeting_id : " << params.meeting_id << " , app_id : " << params.app_id
          << " , app_uid : " << params.app_uid;
  auto request = std::make_shared<GetMeetingMemberLimitRequest>();
  request->Configure(params);
  std::weak_ptr<ScheduleMeetingService> weak = weak_from_this();
  request->SetCallback([weak](const MeetingMemberLimitResult& result) {
    if (auto* delegate = DelegateOf(weak)) delegate->OnResponseQueryMeetingMemberLimitComplete(result);
  });
  // The return value is only what Run reports about starting the request; the outcome comes solely
  // through the delegate.
  return request->Run();
}

bool ScheduleMeetingService::QueryWebianrExpandWith(uint64_t meeting_id) {
  TLOG(6) << "query webianr expand , meeting_id : " << meeting_id;
  auto request = std::make_shared<QueryWebinarExpandRequest>();
  request->Configure(meeting_id);
  std::weak_ptr<ScheduleMeetingService> weak = weak_from_this();
  request->SetCallback([weak](const QueryWebinarExpandResult& result) {
    if (auto* delegate = DelegateOf(weak)) delegate->OnResponseQueryWebianrExpandComplete(result);
  });
  return request->Run();
}

}  // namespace schedule_meeting
