// The module's only exported symbols: the host enters the library through Activate.
#include <string>

#include <QResource>
#include <QString>

#include "base/log/log.h"
#include "framework/extension/extension_info.h"
#include "framework/extension/extension_service.h"
#include "framework/module/module_service.h"
#include "framework/tarvix/module_config.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_manifest.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/ui/desktop/schedule_meeting_desktop_ui_initializer.h"
#include "schedule_meeting/ui/desktop/schedule_meeting_module_initializer.h"
#include "sdk/util/file_util.h"
#include "ui/loader/ui_module_loader_register.h"
#include "ui/util/tr_qt_ui_util.h"

#ifndef SCHEDULE_MEETING_BUILD_ID
#error "SCHEDULE_MEETING_BUILD_ID must be defined by the build"
#endif

namespace {

// The factory registered below. Each call returns the one process-wide runtime, which is created
// on the first call.
framework::module::IModuleRuntime* CreateModuleRuntime() {
  return schedule_meeting::ScheduleMeetingModuleRuntime::GetInstance();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void Activate() {
  using namespace schedule_meeting;

  // This is a reference to the module-wide manifest slot. The assignment below is therefore what
  // ScheduleMeetingModuleRuntime::GetInstance finds later, instead of loading the config a second
  // time.
  std::shared_ptr<framework::module::ModuleManifest>& manifest = ScheduleMeetingManifest();
  manifest = tarvix::GetModuleConfigByName(kModuleName);
  // If no config exists for the module name, nothing below is registered and the module stays
  // inert.
  if (!manifest) {
    TLOG(1) << "no manifest for module " << kModuleName;
    return;
  }
  // The build id comes from the compile-time macro, which the #error check above makes mandatory.
  manifest->build_id = SCHEDULE_MEETING_BUILD_ID;

  TRQtUiUtil::LoadQtModuleResource(manifest->module_dir, manifest->module_name);
  UiModuleLoaderRegister::GetInstance()->Register(kModuleName, &InitQtRouterManager, &UninitQtRouterManager);

  // The extension resource file is optional. It is looked for at
  // <module_dir>/Asset/schedule_meeting_extension.rcc and registered at the root resource path
  // only when present.
  const std::string rcc_path = util::file::MakeFilePath(util::file::MakeFilePath(manifest->module_dir, "Asset"),
                                                        "schedule_meeting_extension.rcc");
  if (util::file::IsFileExist(rcc_path)) QResource::registerResource(QString::fromStdString(rcc_path), QString());

  framework::module::ModuleService* modules = framework::module::GetModuleService();
  modules->RegisterModuleInitializer(kModuleName, &InitScheduleMeetingModule, &UninitScheduleMeetingModule);

  modules->RegisterModuleRuntimeFactory(kModuleName, &CreateModuleRuntime);
  framework::extension::ExtensionService* extensions = framework::extension::GetExtensionService();
  // Each entry contributes its extension id to the contribution point it names, tagged with this
  // module's name.
  for (const ExtensionRegistration& registration : kExtensionRegistrations) {
    extensions->RegisterExtension(registration.contributes_id,
                                  framework::ExtensionInfo{registration.extension_id, kModuleName});
  }
  modules->RegisterModuleRuntimeFactory(kModuleName, &CreateModuleRuntime);
}

// Nothing to withdraw: the host's shutdown tears the registrations down.
extern "C" __attribute__((visibility("default"))) void Deactivate() {}
