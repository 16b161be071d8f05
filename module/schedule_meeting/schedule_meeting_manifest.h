#pragma once

#include <memory>

#include "framework/module/module_manifest.h"

namespace schedule_meeting {

// The module's manifest: set by Activate, shared with the runtime, kept until process exit.
std::shared_ptr<framework::module::ModuleManifest>& ScheduleMeetingManifest();

}  // namespace schedule_meeting
