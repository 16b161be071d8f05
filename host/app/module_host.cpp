/*
 * Loads one module library and drives the module service through start and stop. Start opens the
 * library, records its directory and calls the library's Activate. It then creates and activates a
 * runtime for every registered name, keeping the one named in the descriptor, runs the
 * initialisers and sets up each UI loader not yet initialised. Shutdown undoes these steps in
 * reverse and is guarded by started_, so repeated calls and the destructor's call do nothing once
 * stopped.
 */
#include "module_host.h"

#include <QResource>
#include <QString>

#include "base/log/log.h"
#include "framework/module/module_runtime.h"
#include "framework/module/module_service.h"
#include "framework/tarvix/module_config.h"
#include "sdk/util/file_util.h"
#include "ui/loader/ui_module_loader_register.h"
#include "ui/util/tr_qt_ui_util.h"

namespace tarvix::shell {

namespace {

// The module registers its resource file at activation and never withdraws it; the host does.
void UnloadModuleResources(const std::string& module_dir, const std::string& module_name) {
  // Qt module resources are released first. Then the extension resource file, built as
  // Asset/<module_name>_extension.rcc under the module directory, is unregistered.
  TRQtUiUtil::UnloadQtModuleResource(module_dir, module_name);
  const std::string path = util::file::MakeFilePath(util::file::MakeFilePath(module_dir, "Asset"),
                                                    module_name + "_extension.rcc");
  QResource::unregisterResource(QString::fromStdString(path));
}

}  // namespace

ModuleHost::ModuleHost() = default;

ModuleHost::~ModuleHost() { Shutdown(); }

bool ModuleHost::Start(const std::string& module_dir, const ModuleDescriptor& descriptor, std::string* error) {
  // A second Start while started returns true without reloading, even for a different descriptor.
  if (started_) return true;
  std::string message;
  library_ = ModuleLibrary::Open(module_dir, descriptor, nullptr, &message);
  if (!library_) {
    if (error) *error = message;
    return false;
  }
  // The module reads its directory from its manifest during Activate.
  tarvix::SetModuleDirectory(descriptor.module_name, library_->directory());
  TLOG(6) << "activating module " << descriptor.module_name;
  library_->Activate();

  framework::module::ModuleService* modules = framework::module::GetModuleService();
  // Every registered module gets a runtime, not only this one. A runtime that is already activated
  // is left as it is.
  for (const std::string& name : modules->RegisteredModuleNames()) {
    framework::module::IModuleRuntime* runtime = modules->CreateRuntime(name);
    if (!runtime) continue;
    if (!runtime->IsActivated()) runtime->Activate();
    if (name == descriptor.module_name) runtime_ = runtime;
  }
  if (!runtime_) {
    const std::string text = "module " + descriptor.module_name + " registered no runtime";
    TLOG(1) << text;
    if (error) *error = text;
    // Shutdown clears started_ again, so the host ends stopped.
    started_ = true;  // what it did register is still torn down by Shutdown
    Shutdown();
    return false;
  }
  // Initialisers run only after every runtime is active. UI loaders come after them, so loaders
  // the initialisers already set up are skipped.
  modules->RunInitializers();
  UiModuleLoaderRegister* ui_loaders = UiModuleLoaderRegister::GetInstance();
  for (const std::string& name : ui_loaders->RegisteredNames()) {
    if (ui_loaders->IsInitialized(name)) continue;
    // A loader whose name has no runtime is skipped with a warning rather than failing Start.
    framework::module::IModuleRuntime* runtime = modules->GetRuntime(name);
    if (!runtime) {
      TLOG(3) << "ui module loader " << name << " has no runtime";
      continue;
    }
    ui_loaders->InitRuntimeLoader(name, runtime);
  }
  started_ = true;
  TLOG(6) << "module " << descriptor.module_name << " started";
  return true;
}

void ModuleHost::Shutdown() {
  if (!started_) return;
  // Cleared before teardown, so a nested or repeated call returns immediately.
  started_ = false;
  UiModuleLoaderRegister::GetInstance()->UninitAll();
  framework::module::ModuleService* modules = framework::module::GetModuleService();
  modules->RunUninitializers();
  for (const std::string& name : modules->RegisteredModuleNames()) {
    framework::module::IModuleRuntime* runtime = modules->GetRuntime(name);
    if (runtime && runtime->IsActivated()) runtime->Unactivate();
  }
  if (library_) {
    library_->Deactivate();
    UnloadModuleResources(library_->directory(), library_->descriptor().module_name);
  }
  // library_ is kept, so library() still answers after Shutdown and the shared library stays
  // loaded.
  runtime_ = nullptr;
  TLOG(6) << "modules shut down";
}

}  // namespace tarvix::shell
