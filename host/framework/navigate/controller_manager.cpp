/*
 * Process-wide holder of route controller factories; creating stamps the route on the new
 * controller, and unregistering also discards any live controller the navigate service keeps for
 * that route.
 */
#include "framework/navigate/controller_manager.h"

#include "framework/navigate/navigate_service.h"

namespace framework {

ControllerManager::ControllerManager() = default;
ControllerManager::~ControllerManager() = default;

ControllerManager& ControllerManager::Instance() {
  static ControllerManager* instance = new ControllerManager();  // module controllers unregister at shutdown
  return *instance;
}

bool ControllerManager::IocUnregister(const std::string& route) {
  const bool removed = container_.Unregister(route);
  // The live controller is dropped even when no factory was removed.
  GetNavigateService()->DropController(route);
  return removed;
}

std::shared_ptr<Controller> ControllerManager::Create(const std::string& route) const {
  std::shared_ptr<Controller> controller = container_.Create(route);
  if (controller) controller->set_route(route);
  return controller;
}

}  // namespace framework
