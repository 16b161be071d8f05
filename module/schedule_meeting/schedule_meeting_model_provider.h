#pragma once

#include <memory>
#include <vector>

#include "framework/provider/model_provider_base_impl.h"

namespace schedule_meeting {

// Builds the module's models by model id (schedule_meeting_ids.h); the base caches them.
class ScheduleMeetingModelProvider : public framework::ModelProviderBaseImpl {
 public:
  explicit ScheduleMeetingModelProvider(framework::module::IModuleRuntime* runtime);
  ~ScheduleMeetingModelProvider() override;

  std::vector<int> ModelIds() const override;

 protected:
  // An id without a model class yields none, silently.
  std::shared_ptr<framework::ModelImpl> BuildById(int id) override;
};

}  // namespace schedule_meeting
