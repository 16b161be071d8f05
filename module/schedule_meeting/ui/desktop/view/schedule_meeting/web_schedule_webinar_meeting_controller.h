/*
 * Declares the webinar scheduling page controller; it overrides nothing from ModulePageController,
 * so show and close answer false.
 */
#pragma once

#include "schedule_meeting/ui/desktop/module_page_controller.h"

namespace schedule_meeting {

// The web-based webinar scheduling page.
class WebScheduleWebinarMeetingController : public ModulePageController {
 public:
  explicit WebScheduleWebinarMeetingController(framework::module::IModuleRuntime* runtime);
  ~WebScheduleWebinarMeetingController() override;
};

}  // namespace schedule_meeting
