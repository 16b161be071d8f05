#pragma once

#include <string>

#include "framework/module/module_runtime_base_impl.h"

namespace schedule_meeting {

// The module's runtime: one per process, made by the runtime factory and never destroyed.
class ScheduleMeetingModuleRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  // The runtime factory: makes the runtime on the first call (with the module's manifest)
  // and returns the same one afterwards.
  static ScheduleMeetingModuleRuntime* GetInstance();

  ~ScheduleMeetingModuleRuntime() override;

  std::string GetModuleName() const override;
  nxui::ext::NXModuleRuntimeBase* GetNXRuntime() override;
  // The base activation, then the NX runtime on the host route.
  void Activate() override;
  void HandleRuntimeEvent(const base::variant::Variant& event) override;

 protected:
  framework::ModelProviderBaseImpl* CreateModelProvider() override;
  framework::ServiceProviderBaseImpl* CreateServiceProvider() override;
  framework::ViewModelProviderBaseImpl* CreateViewModelProvider() override;
  framework::extension::ExtensionProviderBase* CreateExtensionProvider() override;

 private:
  explicit ScheduleMeetingModuleRuntime(std::shared_ptr<framework::module::ModuleManifest> manifest);
};

}  // namespace schedule_meeting
