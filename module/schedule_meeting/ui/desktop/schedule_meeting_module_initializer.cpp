/*
 * Creates the module's scheme router manager over the host router service, a navigator manager
 * over the host navigate service, and an extension manager whose every extension is a
 * ScheduleMeetingExtensionView. It makes each of them only while it is absent, then asks the UI
 * module loader register to initialise the module's runtime loader. The three globals are the
 * shared state. Uninit releases them in creation order, so a later Init rebuilds them.
 */
#include "schedule_meeting/ui/desktop/schedule_meeting_module_initializer.h"

#include <memory>

#include "base/log/log.h"
#include "framework/extension/extension_manager.h"
#include "framework/module/module_runtime.h"
#include "framework/navigate/navigator_manager.h"
#include "framework/navigate/scheme_router_manager.h"
#include "framework/provider/service_provider_base_impl.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"
#include "ui/loader/ui_module_loader_register.h"

namespace schedule_meeting {

namespace {

std::unique_ptr<framework::SchemeRouterManager> g_scheme_router_manager;
std::shared_ptr<framework::NavigatorManager> g_navigator_manager;
std::unique_ptr<framework::ExtensionManager> g_extension_manager;

}  // namespace

// A null runtime or service provider is logged and nothing is built.
void InitScheduleMeetingModule(framework::module::IModuleRuntime* runtime) {
  framework::ServiceProviderBaseImpl* services = runtime ? runtime->GetServiceProvider() : nullptr;
  if (!services) {
    TLOG(1) << "module initializer needs a runtime with services";
    return;
  }
  if (!g_scheme_router_manager) {
    g_scheme_router_manager = std::make_unique<framework::SchemeRouterManager>(services->GetRouterService());
    g_scheme_router_manager->InitRouterManager();
  }
  if (!g_navigator_manager) {
    g_navigator_manager = std::make_shared<framework::NavigatorManager>(services->GetNavigateService());
    g_navigator_manager->InitNavigatorManager();
  }
  if (!g_extension_manager) {
    g_extension_manager = std::make_unique<framework::ExtensionManager>(runtime);
    // The factory captures runtime by value, ignores the ExtensionInfo and makes a new view on
    // each call.
    g_extension_manager->InitExtensionManager(
        [runtime](const framework::ExtensionInfo&) { return std::make_shared<ScheduleMeetingExtensionView>(runtime); });
  }
  // Runs on every call, not only the first.
  UiModuleLoaderRegister::GetInstance()->InitRuntimeLoader(kModuleName, runtime);
}

// Leaves the runtime loader that InitRuntimeLoader set up untouched.
void UninitScheduleMeetingModule() {
  if (g_scheme_router_manager) {
    g_scheme_router_manager->UninitRouterManager();
    g_scheme_router_manager.reset();
  }
  if (g_navigator_manager) {
    g_navigator_manager->UninitNavigatorManager();
    g_navigator_manager.reset();
  }
  if (g_extension_manager) {
    g_extension_manager->UninitExtensionManager();
    g_extension_manager.reset();
  }
}

}  // namespace schedule_meeting
