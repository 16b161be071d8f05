/*
 * Default controller behaviour: every action is refused and every query is answered with a null
 * variant, so subclasses override only what they handle.
 */
#include "framework/navigate/controller.h"

#include "base/log/log.h"

namespace framework {

Controller::Controller(module::IModuleRuntime* runtime) : runtime_(runtime) {}

Controller::~Controller() = default;

bool Controller::Call(const std::string& action, const base::variant::Variant&) {
  TLOG(4) << "controller of " << route_ << " does not handle action " << action;
  return false;
}

base::variant::Variant Controller::Query(const std::string&, const base::variant::Variant&) {
  return base::variant::Variant();
}

}  // namespace framework
