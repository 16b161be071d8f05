/*
 * Supplies no module-specific services: every id passed to CreateServiceById yields an empty
 * pointer, which leaves any services to the base.
 */
#include "schedule_meeting/schedule_meeting_service_provider.h"

namespace schedule_meeting {

ScheduleMeetingServiceProvider::ScheduleMeetingServiceProvider() = default;
ScheduleMeetingServiceProvider::~ScheduleMeetingServiceProvider() = default;

std::shared_ptr<framework::IService> ScheduleMeetingServiceProvider::CreateServiceById(int) { return nullptr; }

}  // namespace schedule_meeting
