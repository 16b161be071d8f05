/*
 * Binds the meeting-detail route to the common page controller; the name only labels its log line.
 */
#include "schedule_meeting/ui/desktop/view/meeting_detail/meeting_detail_controller.h"

namespace schedule_meeting {

MeetingDetailController::MeetingDetailController(framework::module::IModuleRuntime* runtime)
    : ModulePageController(runtime, "MeetingDetailView") {}

MeetingDetailController::~MeetingDetailController() = default;

}  // namespace schedule_meeting
