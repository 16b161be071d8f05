#pragma once

namespace framework::module {
class IModuleRuntime;
}

namespace schedule_meeting {

// Wires the host's scheme router, navigator and extension managers for the module, then runs
// the module's desktop UI initialiser. Idempotent: a second run only re-runs the desktop part.
void InitScheduleMeetingModule(framework::module::IModuleRuntime* runtime);
// Releases what InitScheduleMeetingModule made, so a later run rebuilds it.
void UninitScheduleMeetingModule();

}  // namespace schedule_meeting
