#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"

class AppQTView;

namespace framework {
class ExtensionViewService;
namespace module {
class IModuleRuntime;
}
}  // namespace framework

// A module's desktop views of its extensions. Each registration is kept in order and also given to
// the host's extension-view service, so host windows can make the view for (point, extension id);
// Uninit withdraws them. Views it makes get the loader's runtime when they have none.
class HOST_API DesktopUIModuleLoader {
 public:
  using ViewFactory = std::function<std::shared_ptr<AppQTView>()>;
  struct Registration {
    std::string contributes_id;
    std::string extension_id;
    ViewFactory factory;
  };

  DesktopUIModuleLoader();
  virtual ~DesktopUIModuleLoader();
  DesktopUIModuleLoader(const DesktopUIModuleLoader&) = delete;
  DesktopUIModuleLoader& operator=(const DesktopUIModuleLoader&) = delete;

  void Init(framework::module::IModuleRuntime* runtime);
  // Withdraws the registrations from the extension-view service and forgets them.
  void Uninit();
  bool IsInitialized() const { return initialized_; }
  framework::module::IModuleRuntime* runtime() const { return runtime_; }

  // False, logged, for an empty factory (level 1) or a pair that already has one (level 4).
  bool RegisterGetExtensionViewFunc(const std::string& contributes_id, const std::string& extension_id,
                                    ViewFactory factory);
  const std::vector<Registration>& registrations() const { return registrations_; }
  bool HasExtensionView(const std::string& contributes_id, const std::string& extension_id) const;
  // A new view for the pair; null (logged at level 4) when none is registered.
  std::shared_ptr<AppQTView> CreateExtensionView(const std::string& contributes_id,
                                                 const std::string& extension_id) const;

 private:
  std::shared_ptr<framework::ExtensionViewService> ViewService();

  framework::module::IModuleRuntime* runtime_ = nullptr;
  bool initialized_ = false;
  std::vector<Registration> registrations_;
  std::shared_ptr<framework::ExtensionViewService> view_service_;
};
