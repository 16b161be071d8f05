#pragma once

#include "schedule_meeting/ui/desktop/module_page_controller.h"

namespace schedule_meeting {

// The pop-up shown when joining runs into a cross-meeting limit.
class JoinMeetingTipsController : public ModulePageController {
 public:
  explicit JoinMeetingTipsController(framework::module::IModuleRuntime* runtime);
  ~JoinMeetingTipsController() override;
};

}  // namespace schedule_meeting
