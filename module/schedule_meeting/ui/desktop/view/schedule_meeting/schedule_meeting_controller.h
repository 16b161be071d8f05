#pragma once

#include "schedule_meeting/ui/desktop/module_page_controller.h"

namespace schedule_meeting {

// The schedule form's page ("schedule" and "schedule_select").
class ScheduleMeetingController : public ModulePageController {
 public:
  explicit ScheduleMeetingController(framework::module::IModuleRuntime* runtime);
  ~ScheduleMeetingController() override;
};

}  // namespace schedule_meeting
