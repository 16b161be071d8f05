/*
 * Implements the usual module runtime. Each provider is built on first request through a virtual
 * Create* hook, except the asset provider, which is built directly from the manifest; unique_ptrs
 * then own the providers for the runtime's lifetime. Activate builds the four hooked providers,
 * then initialises services before models. Unactivate undoes them in reverse, and the destructor
 * unactivates a runtime that is still active. Both transitions are guarded by one flag, so
 * repeated calls do nothing.
 */
#include "framework/module/module_runtime_base_impl.h"

#include "base/log/log.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/provider/asset_provider.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/provider/service_provider_base_impl.h"
#include "framework/provider/view_model_provider_base_impl.h"

namespace framework::module {

ModuleRuntimeBaseImpl::ModuleRuntimeBaseImpl(std::shared_ptr<ModuleManifest> manifest, Resource* resource)
    : manifest_(manifest ? std::move(manifest) : std::make_shared<ModuleManifest>()), resource_(resource) {}

ModuleRuntimeBaseImpl::~ModuleRuntimeBaseImpl() {
  // Runs inside the base destructor, so this class's Unactivate executes, not a derived override.
  if (activated_) Unactivate();
}

std::string ModuleRuntimeBaseImpl::GetModuleName() const { return manifest_->module_name; }

ModelProviderBaseImpl* ModuleRuntimeBaseImpl::GetModelProvider() {
  // The unique_ptr adopts the hook's raw pointer. A hook that returns null leaves the slot empty,
  // so the next call asks again.
  if (!model_provider_) model_provider_.reset(CreateModelProvider());
  return model_provider_.get();
}

ServiceProviderBaseImpl* ModuleRuntimeBaseImpl::GetServiceProvider() {
  if (!service_provider_) service_provider_.reset(CreateServiceProvider());
  return service_provider_.get();
}

AssetProvider* ModuleRuntimeBaseImpl::GetAssetProvider() {
  // Built directly rather than through a hook, so a module cannot substitute its own asset
  // provider here.
  if (!asset_provider_) asset_provider_ = std::make_unique<AssetProvider>(manifest_);
  return asset_provider_.get();
}

ViewModelProviderBaseImpl* ModuleRuntimeBaseImpl::GetViewModelProvider() {
  if (!view_model_provider_) view_model_provider_.reset(CreateViewModelProvider());
  return view_model_provider_.get();
}

nxui::ext::NXModuleRuntimeBase* ModuleRuntimeBaseImpl::GetNXRuntime() { return nullptr; }

extension::ExtensionProviderBase* ModuleRuntimeBaseImpl::GetExtensionProvider() {
  if (!extension_provider_) extension_provider_.reset(CreateExtensionProvider());
  return extension_provider_.get();
}

bool ModuleRuntimeBaseImpl::IsActivated() const { return activated_; }

void ModuleRuntimeBaseImpl::Activate() {
  if (activated_) {
    TLOG(4) << "module " << GetModuleName() << " is already activated";
    return;
  }
  ServiceProviderBaseImpl* services = GetServiceProvider();
  ModelProviderBaseImpl* models = GetModelProvider();
  // These two are only built here; Activate initialises the service and model providers alone.
  GetViewModelProvider();
  GetExtensionProvider();
  // Services are initialised before models, and a null provider from an overridden hook is
  // skipped.
  if (services) services->Init();
  if (models) models->Init();
  // Set only after both Init calls, so IsActivated stays false while they run.
  activated_ = true;
  TLOG(6) << "module " << GetModuleName() << " activated";
}

void ModuleRuntimeBaseImpl::Unactivate() {
  if (!activated_) return;
  // Cleared first, so a nested Unactivate during UnInit returns at once. Models are uninitialised
  // before services, the reverse of Activate.
  activated_ = false;
  // Uses the members, not the getters, so unactivating never creates a provider.
  if (model_provider_) model_provider_->UnInit();
  if (service_provider_) service_provider_->UnInit();
  TLOG(6) << "module " << GetModuleName() << " unactivated";
}

Resource* ModuleRuntimeBaseImpl::GetResourceProvider() { return resource_; }

void ModuleRuntimeBaseImpl::HandleRuntimeEvent(const base::variant::Variant& event) {
  TLOG(6) << "module " << GetModuleName() << " runtime event " << event.ToSafeString();
}

ModelProviderBaseImpl* ModuleRuntimeBaseImpl::CreateModelProvider() { return new ModelProviderBaseImpl(this); }

ServiceProviderBaseImpl* ModuleRuntimeBaseImpl::CreateServiceProvider() { return new ServiceProviderBaseImpl(); }

ViewModelProviderBaseImpl* ModuleRuntimeBaseImpl::CreateViewModelProvider() {
  return new ViewModelProviderBaseImpl(this);
}

extension::ExtensionProviderBase* ModuleRuntimeBaseImpl::CreateExtensionProvider() {
  return new extension::ExtensionProviderBase();
}

}  // namespace framework::module
