/*
 * Binds the cross-meeting tips route to the common page controller; the name only labels its log
 * line.
 */
#include "schedule_meeting/ui/desktop/view/join_tips/join_meeting_tips_controller.h"

namespace schedule_meeting {

JoinMeetingTipsController::JoinMeetingTipsController(framework::module::IModuleRuntime* runtime)
    : ModulePageController(runtime, "JoinMeetingTipsView") {}

JoinMeetingTipsController::~JoinMeetingTipsController() = default;

}  // namespace schedule_meeting
