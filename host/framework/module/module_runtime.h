#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace nxui::ext {
class NXModuleRuntimeBase;
}

namespace framework {
class ModelProviderBaseImpl;
class ServiceProviderBaseImpl;
class ViewModelProviderBaseImpl;
class AssetProvider;
class Resource;
namespace extension {
class ExtensionProviderBase;
}
}  // namespace framework

namespace framework::module {

// One module's runtime: the providers through which the host reaches the module's objects.
// Providers are owned by the runtime and live as long as it does.
class HOST_API IModuleRuntime {
 public:
  virtual ~IModuleRuntime();
  virtual std::string GetModuleName() const = 0;
  virtual ModelProviderBaseImpl* GetModelProvider() = 0;
  virtual ServiceProviderBaseImpl* GetServiceProvider() = 0;
  virtual AssetProvider* GetAssetProvider() = 0;
  virtual ViewModelProviderBaseImpl* GetViewModelProvider() = 0;
  virtual nxui::ext::NXModuleRuntimeBase* GetNXRuntime() = 0;
  virtual extension::ExtensionProviderBase* GetExtensionProvider() = 0;
  virtual bool IsActivated() const = 0;
  virtual void Activate() = 0;
  virtual void Unactivate() = 0;
  virtual Resource* GetResourceProvider() = 0;
  virtual void HandleRuntimeEvent(const base::variant::Variant& event) = 0;
};

}  // namespace framework::module
