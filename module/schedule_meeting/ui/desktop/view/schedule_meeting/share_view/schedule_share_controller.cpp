/*
 * Binds the share-meeting route to the common page controller; the name only labels its log line.
 */
#include "schedule_meeting/ui/desktop/view/schedule_meeting/share_view/schedule_share_controller.h"

namespace schedule_meeting {

ScheduleShareController::ScheduleShareController(framework::module::IModuleRuntime* runtime)
    : ModulePageController(runtime, "ShareView") {}

ScheduleShareController::~ScheduleShareController() = default;

}  // namespace schedule_meeting
