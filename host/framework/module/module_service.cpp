/*
 * Implements the host's module registry. Modules append runtime factories and initialiser pairs to
 * vectors that keep every registration. CreateRuntime turns the newest factory for a name into a
 * runtime cached under that name. RunInitializers pairs each initialiser with that cached runtime
 * and records by index which ones ran, so RunUninitializers can undo them newest first.
 * Application models live in an id-keyed map, which the private app runtime serves through its
 * model provider; the free functions at the end reach one process-wide service. A module's runtime
 * must exist before RunInitializers for its initialiser to run.
 */
#include "framework/module/module_service.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/module/module_runtime_base_impl.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/resource/resource.h"

namespace framework::module {

using base::variant::Variant;

namespace {

// Serves the application models registered with the module service.
class AppModelProvider : public ModelProviderBaseImpl {
 public:
  AppModelProvider(IModuleRuntime* runtime, const ModuleService* service)
      : ModelProviderBaseImpl(runtime), service_(service) {}
  // Every lookup goes to the service's map, so models registered or removed later are seen at
  // once.
  std::shared_ptr<ModelImpl> ModelOf(int id) override { return service_->GetAppModuleModel(id); }

 private:
  const ModuleService* service_;
};

}  // namespace

class ModuleService::AppModuleRuntime : public ModuleRuntimeBaseImpl {
 public:
  explicit AppModuleRuntime(const ModuleService* service)
      : ModuleRuntimeBaseImpl(MakeManifest(), Resource::GetInstance()), service_(service) {}

 protected:
  // Only the model provider is replaced; all other providers are the base defaults.
  ModelProviderBaseImpl* CreateModelProvider() override { return new AppModelProvider(this, service_); }

 private:
  static std::shared_ptr<ModuleManifest> MakeManifest() {
    auto manifest = std::make_shared<ModuleManifest>();
    manifest->module_name = "app";
    return manifest;
  }
  const ModuleService* service_;
};

ModuleService::ModuleService() = default;
ModuleService::~ModuleService() = default;

void ModuleService::RegisterModuleRuntimeFactory(const std::string& module_name, RuntimeFactory factory) {
  // An empty name or function is refused with a level 1 log and nothing is stored.
  if (module_name.empty() || !factory) {
    TLOG(1) << "runtime factory needs a module name and a function: \"" << module_name << "\"";
    return;
  }
  // Appended, never replaced: a repeat for the same name is kept too, and the log shows the
  // running count, e.g. "(2)" after the second.
  factories_.push_back(FactoryRegistration{module_name, std::move(factory)});
  TLOG(6) << "runtime factory registered for " << module_name << " (" << FactoryRegistrationCount(module_name)
          << ")";
}

void ModuleService::RegisterModuleInitializer(const std::string& module_name, ModuleInitializer init,
                                              ModuleUninitializer uninit) {
  // uninit may be empty, but init may not.
  if (module_name.empty() || !init) {
    TLOG(1) << "module initialiser needs a module name and a function: \"" << module_name << "\"";
    return;
  }
  initializers_.push_back(InitializerRegistration{module_name, std::move(init), std::move(uninit)});
}

IModuleRuntime* ModuleService::GetAppModuleRuntime() {
  // Created on first request and owned by the service until Clear.
  if (!app_runtime_) app_runtime_ = std::make_unique<AppModuleRuntime>(this);
  return app_runtime_.get();
}

bool ModuleService::Call(const Variant& input, Variant* output) {
  if (!call_handler_) {
    TLOG(4) << "module service has no call handler";
    return false;
  }
  // Copied so the handler stays intact even if it calls SetCallHandler or Clear while running.
  ModuleServiceCallHandler handler = call_handler_;
  return handler(input, output);
}

int ModuleService::FactoryRegistrationCount(const std::string& module_name) const {
  return static_cast<int>(std::count_if(factories_.begin(), factories_.end(),
                                        [&](const FactoryRegistration& r) { return r.module_name == module_name; }));
}

std::vector<std::string> ModuleService::RegisteredModuleNames() const {
  std::vector<std::string> names;
  for (const FactoryRegistration& r : factories_) {
    // The linear search keeps first-seen order; registrations a, b, a give {a, b}.
    if (std::find(names.begin(), names.end(), r.module_name) == names.end()) names.push_back(r.module_name);
  }
  return names;
}

IModuleRuntime* ModuleService::CreateRuntime(const std::string& module_name) {
  auto existing = runtimes_.find(module_name);
  // A cached runtime is returned even if newer factories were registered since it was made.
  if (existing != runtimes_.end()) return existing->second;
  // Searching from the back picks the newest: with f1 then f2 registered for "m", f2 runs.
  auto latest = std::find_if(factories_.rbegin(), factories_.rend(),
                             [&](const FactoryRegistration& r) { return r.module_name == module_name; });
  if (latest == factories_.rend()) {
    TLOG(3) << "no runtime factory for module " << module_name;
    return nullptr;
  }
  // Copied because the factory may register more factories and reallocate factories_.
  RuntimeFactory factory = latest->factory;
  IModuleRuntime* runtime = factory();
  if (!runtime) {
    TLOG(3) << "runtime factory of " << module_name << " returned nothing";
    return nullptr;
  }
  // Cached only on success, so after a null result the next call runs a factory again.
  runtimes_[module_name] = runtime;
  return runtime;
}

IModuleRuntime* ModuleService::GetRuntime(const std::string& module_name) const {
  auto it = runtimes_.find(module_name);
  return it == runtimes_.end() ? nullptr : it->second;
}

void ModuleService::RunInitializers() {
  // Index loop: an initialiser may register further initialisers.
  for (size_t i = 0; i < initializers_.size(); ++i) {
    // Initialisers that already ran are skipped, so a second RunInitializers only runs new ones or
    // those whose module has gained a runtime since.
    if (std::find(ran_initializers_.begin(), ran_initializers_.end(), i) != ran_initializers_.end()) continue;
    IModuleRuntime* runtime = GetRuntime(initializers_[i].module_name);
    if (!runtime) {
      TLOG(3) << "module " << initializers_[i].module_name << " has no runtime; initialiser skipped";
      continue;
    }
    // Recorded before the call, so a nested RunInitializers from inside init does not run this
    // initialiser twice.
    ran_initializers_.push_back(i);
    // Copied because init may register more initialisers and reallocate initializers_.
    ModuleInitializer init = initializers_[i].init;
    init(runtime);
  }
  // The service becomes ready even when some initialisers were skipped.
  ready_ = true;
}

void ModuleService::RunUninitializers() {
  ready_ = false;
  std::vector<size_t> ran;
  // Swapped out first, so the record is empty during the uninit calls and a later RunInitializers
  // runs every initialiser again.
  ran.swap(ran_initializers_);
  for (auto it = ran.rbegin(); it != ran.rend(); ++it) {
    // Walks the record backwards, so the initialiser that ran last is undone first; an empty
    // uninit is skipped.
    ModuleUninitializer uninit = initializers_[*it].uninit;
    if (uninit) uninit();
  }
}

void ModuleService::SetCallHandler(ModuleServiceCallHandler handler) { call_handler_ = std::move(handler); }

void ModuleService::RegisterAppModuleModel(int id, std::shared_ptr<ModelImpl> model) {
  if (!model) {
    TLOG(1) << "null application model " << id;
    return;
  }
  // Replaces any model already registered under id.
  app_models_[id] = std::move(model);
}

void ModuleService::UnregisterAppModuleModel(int id) { app_models_.erase(id); }

std::shared_ptr<ModelImpl> ModuleService::GetAppModuleModel(int id) const {
  auto it = app_models_.find(id);
  return it == app_models_.end() ? nullptr : it->second;
}

void ModuleService::Clear() {
  factories_.clear();
  initializers_.clear();
  ran_initializers_.clear();
  // Runtimes are only forgotten here, not deleted, because the service does not own them.
  runtimes_.clear();
  app_models_.clear();
  // Destroying the app runtime unactivates it through its destructor if it is still active.
  app_runtime_.reset();
  call_handler_ = nullptr;
  ready_ = false;
}

ModuleService* GetModuleService() {
  static ModuleService* service = new ModuleService();  // modules may call it during shutdown
  return service;
}

std::shared_ptr<ModelImpl> GetAppModuleModel(int id) { return GetModuleService()->GetAppModuleModel(id); }

void RegisterAppModuleModel(int id, std::shared_ptr<ModelImpl> model) {
  GetModuleService()->RegisterAppModuleModel(id, std::move(model));
}

void UnregisterAppModuleModel(int id) { GetModuleService()->UnregisterAppModuleModel(id); }

}  // namespace framework::module
