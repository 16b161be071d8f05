#pragma once

#include <memory>
#include <string>

#include "base/host_api.h"
#include "framework/module/module_manifest.h"
#include "framework/module/module_runtime.h"

namespace framework::module {

// The usual runtime: makes each provider on first request through the Create* hooks
// (so a derived constructor may already ask for models), initialises the model and service
// providers on Activate and releases their objects on Unactivate.
class HOST_API ModuleRuntimeBaseImpl : public IModuleRuntime {
 public:
  ModuleRuntimeBaseImpl(std::shared_ptr<ModuleManifest> manifest, Resource* resource);
  ~ModuleRuntimeBaseImpl() override;

  // The manifest's module name.
  std::string GetModuleName() const override;
  ModelProviderBaseImpl* GetModelProvider() override;
  ServiceProviderBaseImpl* GetServiceProvider() override;
  AssetProvider* GetAssetProvider() override;
  ViewModelProviderBaseImpl* GetViewModelProvider() override;
  // None unless a module overrides it.
  nxui::ext::NXModuleRuntimeBase* GetNXRuntime() override;
  extension::ExtensionProviderBase* GetExtensionProvider() override;
  bool IsActivated() const override;
  void Activate() override;
  void Unactivate() override;
  Resource* GetResourceProvider() override;
  // Logged at level 6; modules override it.
  void HandleRuntimeEvent(const base::variant::Variant& event) override;

  const std::shared_ptr<ModuleManifest>& manifest() const { return manifest_; }

 protected:
  virtual ModelProviderBaseImpl* CreateModelProvider();
  virtual ServiceProviderBaseImpl* CreateServiceProvider();
  virtual ViewModelProviderBaseImpl* CreateViewModelProvider();
  virtual extension::ExtensionProviderBase* CreateExtensionProvider();

 private:
  std::shared_ptr<ModuleManifest> manifest_;
  Resource* resource_;
  std::unique_ptr<ModelProviderBaseImpl> model_provider_;
  std::unique_ptr<ServiceProviderBaseImpl> service_provider_;
  std::unique_ptr<ViewModelProviderBaseImpl> view_model_provider_;
  std::unique_ptr<extension::ExtensionProviderBase> extension_provider_;
  std::unique_ptr<AssetProvider> asset_provider_;
  bool activated_ = false;
};

}  // namespace framework::module
