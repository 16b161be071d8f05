/*
 * Binds both schedule form routes to the common page controller; the name only labels its log
 * line.
 */
#include "schedule_meeting/ui/desktop/view/schedule_meeting/schedule_meeting_controller.h"

namespace schedule_meeting {

ScheduleMeetingController::ScheduleMeetingController(framework::module::IModuleRuntime* runtime)
    : ModulePageController(runtime, "ScheduleMeetingView") {}

ScheduleMeetingController::~ScheduleMeetingController() = default;

}  // namespace schedule_meeting
