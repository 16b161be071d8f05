/*
 * Describes the home navigation's schedule button: it sits at position 3, is served by the
 * module's shared runtime and is backed by the schedule meeting view model.
 */
#include "schedule_meeting/schedule_meeting_extension.h"

#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"

namespace schedule_meeting {

using base::variant::Variant;

ScheduleMeetingExtension::ScheduleMeetingExtension() = default;
ScheduleMeetingExtension::~ScheduleMeetingExtension() = default;

void ScheduleMeetingExtension::FillExtensionProperties(Variant& properties) {
  properties.Set("position", Variant(3));
}

framework::module::IModuleRuntime* ScheduleMeetingExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int ScheduleMeetingExtension::GetViewModelType() { return view_model_id::kScheduleMeetingViewModel; }

}  // namespace schedule_meeting
