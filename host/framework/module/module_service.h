#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "framework/module/module_runtime.h"

namespace framework::module {

using RuntimeFactory = std::function<IModuleRuntime*()>;
using ModuleInitializer = std::function<void(IModuleRuntime*)>;
using ModuleUninitializer = std::function<void()>;
using ModuleServiceCallHandler = std::function<bool(const base::variant::Variant& input, base::variant::Variant* output)>;

// The host's registry of modules: what each module registered at activation, the runtimes the
// host created from it, and the application-wide models. UI thread only.
class HOST_API ModuleService {
 public:
  struct FactoryRegistration {
    std::string module_name;
    RuntimeFactory factory;
  };
  struct InitializerRegistration {
    std::string module_name;
    ModuleInitializer init;
    ModuleUninitializer uninit;
  };

  ModuleService();
  ~ModuleService();
  ModuleService(const ModuleService&) = delete;
  ModuleService& operator=(const ModuleService&) = delete;

  // --- what modules call ---
  // Every registration is kept in order, a repeated one too; the latest factory of a name is used.
  void RegisterModuleRuntimeFactory(const std::string& module_name, RuntimeFactory factory);
  void RegisterModuleInitializer(const std::string& module_name, ModuleInitializer init, ModuleUninitializer uninit);
  // The shell's runtime, whose model provider serves the application models.
  IModuleRuntime* GetAppModuleRuntime();
  // True once the host has run the initialisers.
  bool IsReady() const { return ready_; }
  // A free-form request to the host; false (logged at level 4) when the host installed no handler.
  bool Call(const base::variant::Variant& input, base::variant::Variant* output);

  // --- what the host calls ---
  const std::vector<FactoryRegistration>& factory_registrations() const { return factories_; }
  const std::vector<InitializerRegistration>& initializer_registrations() const { return initializers_; }
  int FactoryRegistrationCount(const std::string& module_name) const;
  // Module names in order of their first factory registration.
  std::vector<std::string> RegisteredModuleNames() const;
  // Runs the latest factory of module_name once and keeps the runtime (not owned: a module keeps
  // its runtime alive). Later calls return the same runtime. Null (logged) without a factory.
  IModuleRuntime* CreateRuntime(const std::string& module_name);
  // A runtime CreateRuntime made; null otherwise.
  IModuleRuntime* GetRuntime(const std::string& module_name) const;
  // Runs each initialiser in registration order with its module's runtime (a module without a
  // runtime is skipped and logged), then marks the service ready.
  void RunInitializers();
  // Runs the uninitialisers of the initialisers that ran, newest first; the service is no longer ready.
  void RunUninitializers();
  void SetCallHandler(ModuleServiceCallHandler handler);

  // Application models (the shell's, or scripted fakes in tests).
  void RegisterAppModuleModel(int id, std::shared_ptr<ModelImpl> model);
  void UnregisterAppModuleModel(int id);
  std::shared_ptr<ModelImpl> GetAppModuleModel(int id) const;

  // Drops every registration, runtime and application model (shutdown and tests).
  void Clear();

 private:
  class AppModuleRuntime;

  std::vector<FactoryRegistration> factories_;
  std::vector<InitializerRegistration> initializers_;
  std::vector<size_t> ran_initializers_;
  std::map<std::string, IModuleRuntime*> runtimes_;
  std::map<int, std::shared_ptr<ModelImpl>> app_models_;
  std::unique_ptr<AppModuleRuntime> app_runtime_;
  ModuleServiceCallHandler call_handler_;
  bool ready_ = false;
};

HOST_API ModuleService* GetModuleService();

// The application-wide model registered for id, or null.
HOST_API std::shared_ptr<ModelImpl> GetAppModuleModel(int id);
HOST_API void RegisterAppModuleModel(int id, std::shared_ptr<ModelImpl> model);
HOST_API void UnregisterAppModuleModel(int id);

}  // namespace framework::module
