/*
 * Two settings extensions that differ only in the container view model they name and the position
 * they report: the advanced container at 19 and the safe container at 18. Both resolve to the same
 * process-wide module runtime, creating it on first use. Whichever extension is asked first may
 * therefore be the one that builds the runtime.
 */
#include "schedule_meeting/schedule_meeting_setting_extensions.h"

#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"

namespace schedule_meeting {

using base::variant::Variant;

ScheduleMeetingAdvancedExtension::ScheduleMeetingAdvancedExtension() = default;
ScheduleMeetingAdvancedExtension::~ScheduleMeetingAdvancedExtension() = default;

void ScheduleMeetingAdvancedExtension::FillExtensionProperties(Variant& properties) {
  properties.Set("position", Variant(19));
}

framework::module::IModuleRuntime* ScheduleMeetingAdvancedExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int ScheduleMeetingAdvancedExtension::GetViewModelType() { return view_model_id::kAdvancedContainerViewModel; }

ScheduleMeetingSafeExtension::ScheduleMeetingSafeExtension() = default;
ScheduleMeetingSafeExtension::~ScheduleMeetingSafeExtension() = default;

void ScheduleMeetingSafeExtension::FillExtensionProperties(Variant& properties) {
  properties.Set("position", Variant(18));
}

framework::module::IModuleRuntime* ScheduleMeetingSafeExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int ScheduleMeetingSafeExtension::GetViewModelType() { return view_model_id::kSafeContainerViewModel; }

}  // namespace schedule_meeting
