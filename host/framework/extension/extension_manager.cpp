/*
 * Connects a module runtime's home-navigation extensions to a view factory: init scans the
 * extension registry for entries under that point whose module is the runtime's, registers the one
 * factory for each in the view service, and records the keys. Uninit unregisters every recorded
 * key and empties the list, so it withdraws only what an earlier init registered.
 */
#include "framework/extension/extension_manager.h"

#include "base/log/log.h"
#include "framework/extension/extension_service.h"
#include "framework/module/module_runtime.h"
#include "framework/provider/service_provider_base_impl.h"

namespace framework {

namespace {
// Prefers the view service of the runtime's service provider and falls back to the host-wide one
// when there is no runtime or provider, so init and uninit reach the same service as long as the
// provider does not change.
std::shared_ptr<ExtensionViewService> ViewServiceOf(module::IModuleRuntime* runtime) {
  ServiceProviderBaseImpl* services = runtime ? runtime->GetServiceProvider() : nullptr;
  return services ? services->GetExtensionViewService() : GetExtensionViewService();
}
}  // namespace

ExtensionManager::ExtensionManager(module::IModuleRuntime* runtime) : runtime_(runtime) {}

ExtensionManager::~ExtensionManager() = default;

void ExtensionManager::InitExtensionManager(ExtensionViewService::ViewFactory home_navigation_view_factory) {
  if (!runtime_ || !home_navigation_view_factory) {
    TLOG(1) << "extension manager needs a runtime and a view factory";
    return;
  }
  std::shared_ptr<ExtensionViewService> views = ViewServiceOf(runtime_);
  const std::string module_name = runtime_->GetModuleName();
  for (const ExtensionInfo& info : extension::GetExtensionService()->GetExtensions(kHomeNavigationContributesId)) {
    if (info.module_name != module_name) continue;
    const std::pair<std::string, std::string> key(kHomeNavigationContributesId, info.extension_id);
    views->RegisterViewFactory(key.first, key.second, home_navigation_view_factory);
    bool known = false;
    // The linear scan keeps registered_ free of duplicates when init runs twice; the factory
    // itself is registered again and replaces the earlier one.
    for (const auto& k : registered_) known = known || k == key;
    if (!known) registered_.push_back(key);
  }
  TLOG(6) << "extension manager of " << module_name << ": " << registered_.size() << " home navigation views";
}

void ExtensionManager::UninitExtensionManager() {
  // With a null runtime, init returned early, so registered_ is empty and the loop does nothing.
  std::shared_ptr<ExtensionViewService> views = ViewServiceOf(runtime_);
  for (const auto& key : registered_) views->UnregisterViewFactory(key.first, key.second);
  registered_.clear();
}

}  // namespace framework
