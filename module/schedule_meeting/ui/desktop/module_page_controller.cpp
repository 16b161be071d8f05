/*
 * Sends the "show" and "close" actions of the module's route controllers to OnShow and OnClose
 * after a trace line, and passes every other action to the framework Controller. The base OnShow
 * logs that the view is missing, and both base handlers answer false.
 */
#include "schedule_meeting/ui/desktop/module_page_controller.h"

#include "base/log/log.h"

namespace schedule_meeting {

using base::variant::Variant;

ModulePageController::ModulePageController(framework::module::IModuleRuntime* runtime, std::string view_name)
    : Controller(runtime), view_name_(std::move(view_name)) {}

ModulePageController::~ModulePageController() = default;

bool ModulePageController::Call(const std::string& action, const Variant& params) {
  if (action == "show" || action == "close") {
    TLOG(6) << action << " route: " << route() << ", params: " << params.ToSafeString();
    // Only these two actions are intercepted; anything else keeps the base Controller's handling.
    return action == "show" ? OnShow(params) : OnClose(params);
  }
  return Controller::Call(action, params);
}

bool ModulePageController::OnShow(const Variant&) {
  TLOG(3) << view_name_ << " is not available yet, route " << route() << " shows nothing";
  return false;
}

bool ModulePageController::OnClose(const Variant&) { return false; }

}  // namespace schedule_meeting
