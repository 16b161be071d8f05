#pragma once

#include <string>

#include "base/host_api.h"
#include "framework/navigate/controller.h"
#include "framework/navigate/ioc_container.h"

namespace framework {

// The host's controllers by route.
class HOST_API ControllerManager {
 public:
  static ControllerManager& Instance();

  IocContainer<Controller>& container() { return container_; }

  // Stores a factory for route only when it has none; true when it stored one.
  template <typename T>
  bool Register(module::IModuleRuntime* runtime, const std::string& route) {
    return container_.Register<T>(runtime, route);
  }
  // Removes route's factory and drops the controller the navigate service made from it.
  bool IocUnregister(const std::string& route);
  bool Has(const std::string& route) const { return container_.Has(route); }
  // A new controller for route (route() set), or null.
  std::shared_ptr<Controller> Create(const std::string& route) const;

 private:
  ControllerManager();
  ~ControllerManager();
  IocContainer<Controller> container_;
};

}  // namespace framework
