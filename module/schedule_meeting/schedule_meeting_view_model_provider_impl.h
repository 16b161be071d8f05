/*
 * Declares the module's view-model provider, which the module runtime creates with itself as
 * owner. It overrides only the id list and the per-id build, leaving everything else to the base.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/provider/view_model_provider_base_impl.h"

namespace schedule_meeting {

// Hands every request to the view-model builder.
class ScheduleMeetingViewModelProviderImpl : public framework::ViewModelProviderBaseImpl {
 public:
  explicit ScheduleMeetingViewModelProviderImpl(framework::module::IModuleRuntime* runtime);
  ~ScheduleMeetingViewModelProviderImpl() override;

  std::vector<int> ViewModelIds() const override;

 protected:
  std::shared_ptr<framework::StatefulViewModel> BuildById(int id) override;
};

}  // namespace schedule_meeting
