/*
 * Declares the meeting-detail controller; it overrides nothing, so show and close answer false.
 */
#pragma once

#include "schedule_meeting/ui/desktop/module_page_controller.h"

namespace schedule_meeting {

// The meeting-detail page.
class MeetingDetailController : public ModulePageController {
 public:
  explicit MeetingDetailController(framework::module::IModuleRuntime* runtime);
  ~MeetingDetailController() override;
};

}  // namespace schedule_meeting
