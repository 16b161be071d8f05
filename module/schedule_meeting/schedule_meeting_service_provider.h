#pragma once

#include <memory>

#include "framework/provider/service_provider_base_impl.h"

namespace schedule_meeting {

// The module has no services of its own: only the host's router, navigate and extension-view
// services, which the base hands out.
class ScheduleMeetingServiceProvider : public framework::ServiceProviderBaseImpl {
 public:
  ScheduleMeetingServiceProvider();
  ~ScheduleMeetingServiceProvider() override;

 protected:
  std::shared_ptr<framework::IService> CreateServiceById(int id) override;
};

}  // namespace schedule_meeting
