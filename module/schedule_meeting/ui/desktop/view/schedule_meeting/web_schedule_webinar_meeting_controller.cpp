/*
 * Binds the webinar scheduling route to the common page controller; the view name given only
 * labels the log line.
 */
#include "schedule_meeting/ui/desktop/view/schedule_meeting/web_schedule_webinar_meeting_controller.h"

namespace schedule_meeting {

WebScheduleWebinarMeetingController::WebScheduleWebinarMeetingController(framework::module::IModuleRuntime* runtime)
    : ModulePageController(runtime, "WebScheduleWebinarMeetingView") {}

WebScheduleWebinarMeetingController::~WebScheduleWebinarMeetingController() = default;

}  // namespace schedule_meeting
