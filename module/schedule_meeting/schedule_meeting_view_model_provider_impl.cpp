/*
 * Connects the framework's view-model provider to the module's builder. Both the ids it reports
 * and the objects it builds come from ScheduleMeetingViewModelBuilder, so an unknown id yields an
 * empty pointer. The runtime given at construction goes only to the base.
 */
#include "schedule_meeting/schedule_meeting_view_model_provider_impl.h"

#include "schedule_meeting/schedule_meeting_view_model_builder.h"

namespace schedule_meeting {

ScheduleMeetingViewModelProviderImpl::ScheduleMeetingViewModelProviderImpl(framework::module::IModuleRuntime* runtime)
    : ViewModelProviderBaseImpl(runtime) {}

ScheduleMeetingViewModelProviderImpl::~ScheduleMeetingViewModelProviderImpl() = default;

std::vector<int> ScheduleMeetingViewModelProviderImpl::ViewModelIds() const {
  return ScheduleMeetingViewModelBuilder::Ids();
}

std::shared_ptr<framework::StatefulViewModel> ScheduleMeetingViewModelProviderImpl::BuildById(int id) {
  return ScheduleMeetingViewModelBuilder::Build(id);
}

}  // namespace schedule_meeting
