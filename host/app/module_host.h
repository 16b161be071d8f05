#pragma once

#include <memory>
#include <string>

#include "module_library.h"

namespace framework::module {
class IModuleRuntime;
}

namespace tarvix::shell {

// Brings one module up the way the client runs it, and down again:
//   Start: open the library, record its directory in the module's manifest, call Activate, create
//   each registered runtime through its factory and activate it, run the module initialisers, then
//   the desktop UI initialiser of every registered UI loader the module initialiser did not run.
//   Shutdown (also on destruction): UI uninitialisers, module uninitialisers, runtimes
//   unactivated, Deactivate.
// The application models must be registered before Start (RegisterApplicationModels).
class ModuleHost {
 public:
  ModuleHost();
  ~ModuleHost();
  ModuleHost(const ModuleHost&) = delete;
  ModuleHost& operator=(const ModuleHost&) = delete;

  // False with *error (also logged) when the module cannot be loaded or brings no runtime.
  bool Start(const std::string& module_dir, const ModuleDescriptor& descriptor, std::string* error);
  void Shutdown();
  bool IsStarted() const { return started_; }

  // The module's runtime once started; null before.
  framework::module::IModuleRuntime* runtime() const { return runtime_; }
  const ModuleLibrary* library() const { return library_.get(); }

 private:
  std::unique_ptr<ModuleLibrary> library_;
  framework::module::IModuleRuntime* runtime_ = nullptr;
  bool started_ = false;
};

}  // namespace tarvix::shell
