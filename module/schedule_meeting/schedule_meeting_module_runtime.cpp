/*
 * Holds the module's single runtime and gives the base runtime the module's model, service,
 * view-model and extension providers through its Create hooks. GetInstance creates the runtime
 * lazily. It reuses the manifest that the entry's Activate stored in the shared slot, or loads it
 * by module name when that slot is still empty. Construction asks the model provider for two
 * models up front. Activation runs the base first, then initialises the NX runtime singleton with
 * this runtime, a config made from the same manifest, and the host route.
 */
#include "schedule_meeting/schedule_meeting_module_runtime.h"

#include "framework/provider/model_provider_base_impl.h"
#include "framework/resource/resource.h"
#include "framework/tarvix/module_config.h"
#include "schedule_meeting/nx_schedule_meeting_nx_module_runtime.h"
#include "schedule_meeting/schedule_meeting_extension_provider.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_manifest.h"
#include "schedule_meeting/schedule_meeting_model_provider.h"
#include "schedule_meeting/schedule_meeting_routes.h"
#include "schedule_meeting/schedule_meeting_service_provider.h"
#include "schedule_meeting/schedule_meeting_view_model_provider_impl.h"

namespace schedule_meeting {

namespace {
// Created on the first factory call, on the UI thread; the module never destroys it.
ScheduleMeetingModuleRuntime* g_runtime = nullptr;
}  // namespace

ScheduleMeetingModuleRuntime* ScheduleMeetingModuleRuntime::GetInstance() {
  if (!g_runtime) {
    std::shared_ptr<framework::module::ModuleManifest>& manifest = ScheduleMeetingManifest();
    // Covers a factory call made before the entry's Activate filled the slot. The slot is a
    // reference, so the config loaded here is kept for later callers.
    if (!manifest) manifest = tarvix::GetModuleConfigByName(kModuleName);
    g_runtime = new ScheduleMeetingModuleRuntime(manifest);
  }
  return g_runtime;
}

ScheduleMeetingModuleRuntime::ScheduleMeetingModuleRuntime(std::shared_ptr<framework::module::ModuleManifest> manifest)
    : ModuleRuntimeBaseImpl(std::move(manifest), framework::Resource::GetInstance()) {
  // Both models must exist before any view model asks for them; the provider keeps them.
  GetModelProvider()->ModelOf(model_id::kScheduleMeetingModel);
  GetModelProvider()->ModelOf(model_id::kAfterScheduleDialogModel);
}

ScheduleMeetingModuleRuntime::~ScheduleMeetingModuleRuntime() = default;

std::string ScheduleMeetingModuleRuntime::GetModuleName() const { return kModuleName; }

nxui::ext::NXModuleRuntimeBase* ScheduleMeetingModuleRuntime::GetNXRuntime() {
  // This is the same singleton that Activate initialises, so callers get one instance whether or
  // not Init has run yet.
  return NXScheduleMeetingNXModuleRuntime::GetInstance();
}

void ScheduleMeetingModuleRuntime::Activate() {
  ModuleRuntimeBaseImpl::Activate();
  NXScheduleMeetingNXModuleRuntime::GetInstance()->Init(this, nxui::ext::NXModuleConfig::Of(manifest()),
                                                        route::kNxuiHost);
}

// Runtime events are accepted and ignored.
void ScheduleMeetingModuleRuntime::HandleRuntimeEvent(const base::variant::Variant&) {}

framework::ModelProviderBaseImpl* ScheduleMeetingModuleRuntime::CreateModelProvider() {
  return new ScheduleMeetingModelProvider(this);
}

framework::ServiceProviderBaseImpl* ScheduleMeetingModuleRuntime::CreateServiceProvider() {
  return new ScheduleMeetingServiceProvider();
}

framework::ViewModelProviderBaseImpl* ScheduleMeetingModuleRuntime::CreateViewModelProvider() {
  return new ScheduleMeetingViewModelProviderImpl(this);
}

framework::extension::ExtensionProviderBase* ScheduleMeetingModuleRuntime::CreateExtensionProvider() {
  return new ScheduleMeetingExtensionProvider();
}

}  // namespace schedule_meeting
