#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "framework/extension/extension_view_service.h"

namespace framework {
namespace module {
class IModuleRuntime;
}

// Gives the module's home-navigation extensions their views: on init, the view factory is
// registered with the extension-view service for every extension the runtime's module
// registered under "contributes:app.home_navigation"; uninit withdraws them.
class HOST_API ExtensionManager {
 public:
  static constexpr const char* kHomeNavigationContributesId = "contributes:app.home_navigation";

  explicit ExtensionManager(module::IModuleRuntime* runtime);
  ~ExtensionManager();

  void InitExtensionManager(ExtensionViewService::ViewFactory home_navigation_view_factory);
  void UninitExtensionManager();
  // (contribution point, extension id) pairs registered by init.
  const std::vector<std::pair<std::string, std::string>>& registered_views() const { return registered_; }

 private:
  module::IModuleRuntime* runtime_;
  std::vector<std::pair<std::string, std::string>> registered_;
};

}  // namespace framework
