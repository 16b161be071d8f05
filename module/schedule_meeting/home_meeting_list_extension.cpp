/*
 * Hooks the home page's meeting list into the schedule-meeting module. The extension reports no
 * properties and answers with the module's shared runtime instance and the home meeting-list
 * view-model id, so the host builds that view model from this module.
 */
#include "schedule_meeting/home_meeting_list_extension.h"

#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"

namespace schedule_meeting {

HomeMeetingListExtension::HomeMeetingListExtension() = default;
HomeMeetingListExtension::~HomeMeetingListExtension() = default;

void HomeMeetingListExtension::FillExtensionProperties(base::variant::Variant&) {}

framework::module::IModuleRuntime* HomeMeetingListExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int HomeMeetingListExtension::GetViewModelType() { return view_model_id::kHomeMeetingListViewModel; }

}  // namespace schedule_meeting
