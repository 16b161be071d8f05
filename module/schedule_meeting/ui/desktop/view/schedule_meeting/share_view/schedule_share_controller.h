/*
 * Declares the share window controller; it overrides nothing, so show and close answer false.
 */
#pragma once

#include "schedule_meeting/ui/desktop/module_page_controller.h"

namespace schedule_meeting {

// The share window's page.
class ScheduleShareController : public ModulePageController {
 public:
  explicit ScheduleShareController(framework::module::IModuleRuntime* runtime);
  ~ScheduleShareController() override;
};

}  // namespace schedule_meeting
