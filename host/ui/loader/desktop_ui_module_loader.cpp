/*
 * Keeps a module's view factories, each keyed by a contributes id and an extension id, and mirrors
 * each one into an extension-view service as a factory that calls back into this loader. The
 * service is looked up once, from the runtime's service provider or else the global one, then
 * cached so Uninit unregisters from the service it registered with. A view is made by the first
 * matching registration and gets the loader's runtime if it has none.
 */
#include "ui/loader/desktop_ui_module_loader.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/extension/extension_view_service.h"
#include "framework/module/module_runtime.h"
#include "framework/provider/service_provider_base_impl.h"
#include "ui/view/app_qt_view.h"

DesktopUIModuleLoader::DesktopUIModuleLoader() = default;

// Running Uninit here leaves no factory in the service that refers to this loader.
DesktopUIModuleLoader::~DesktopUIModuleLoader() { Uninit(); }

void DesktopUIModuleLoader::Init(framework::module::IModuleRuntime* runtime) {
  runtime_ = runtime;
  // Init only stores the runtime; registration does not check initialized_, and without a runtime
  // ViewService falls back to the global service.
  initialized_ = true;
}

void DesktopUIModuleLoader::Uninit() {
  if (!registrations_.empty()) {
    std::shared_ptr<framework::ExtensionViewService> service = ViewService();
    for (const Registration& registration : registrations_) {
      service->UnregisterViewFactory(registration.contributes_id, registration.extension_id);
    }
    registrations_.clear();
  }
  view_service_.reset();
  initialized_ = false;
}

std::shared_ptr<framework::ExtensionViewService> DesktopUIModuleLoader::ViewService() {
  // Kept from the first registration so Uninit withdraws from the same service.
  if (view_service_) return view_service_;
  // The runtime's provider is asked first; with no runtime, no provider or no service from it, the
  // global service is used.
  framework::ServiceProviderBaseImpl* services = runtime_ ? runtime_->GetServiceProvider() : nullptr;
  view_service_ = services ? services->GetExtensionViewService() : nullptr;
  if (!view_service_) view_service_ = framework::GetExtensionViewService();
  return view_service_;
}

bool DesktopUIModuleLoader::RegisterGetExtensionViewFunc(const std::string& contributes_id,
                                                         const std::string& extension_id, ViewFactory factory) {
  if (!factory) {
    TLOG(1) << "empty view factory for " << extension_id;
    return false;
  }
  if (HasExtensionView(contributes_id, extension_id)) {
    TLOG(4) << "view of " << extension_id << " in " << contributes_id << " is already registered";
    return false;
  }
  // Recorded before the service gets the factory, so a call through the service finds this entry.
  registrations_.push_back(Registration{contributes_id, extension_id, factory});
  // The loader withdraws this factory before it goes (Uninit), so `this` stays valid in it.
  ViewService()->RegisterViewFactory(contributes_id, extension_id,
                                     [this, contributes_id, extension_id](const framework::ExtensionInfo&)
                                         -> std::shared_ptr<framework::IView> {
                                       return CreateExtensionView(contributes_id, extension_id);
                                     });
  return true;
}

bool DesktopUIModuleLoader::HasExtensionView(const std::string& contributes_id, const std::string& extension_id) const {
  return std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.contributes_id == contributes_id && r.extension_id == extension_id;
  });
}

std::shared_ptr<AppQTView> DesktopUIModuleLoader::CreateExtensionView(const std::string& contributes_id,
                                                                      const std::string& extension_id) const {
  // The first match is the only one, since Register refuses a pair that HasExtensionView already
  // finds.
  for (const Registration& registration : registrations_) {
    if (registration.contributes_id == contributes_id && registration.extension_id == extension_id) {
      std::shared_ptr<AppQTView> view = registration.factory();
      // A view that already has a runtime keeps it.
      if (view && !view->GetModuleRuntime()) view->SetModuleRuntime(runtime_);
      return view;
    }
  }
  TLOG(4) << "no view registered for " << extension_id << " in " << contributes_id;
  return nullptr;
}
