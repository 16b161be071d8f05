/*
 * Keeps a process-wide registry of module manifests, one shared object per module name, created on
 * first request. Directory updates change that shared object in place, so every holder sees them.
 */
#include "framework/tarvix/module_config.h"

#include "base/log/log.h"

namespace tarvix {

namespace {
std::vector<std::shared_ptr<framework::module::ModuleManifest>>& Manifests() {
  // The vector is heap-allocated and never freed, so it still exists when other statics ask for it
  // during shutdown.
  static auto* manifests = new std::vector<std::shared_ptr<framework::module::ModuleManifest>>();
  return *manifests;
}

std::shared_ptr<framework::module::ModuleManifest> Find(const std::string& module_name) {
  // A linear search by name; the list grows only by one entry per distinct name.
  for (const auto& manifest : Manifests()) {
    if (manifest->module_name == module_name) return manifest;
  }
  return nullptr;
}

std::shared_ptr<framework::module::ModuleManifest> FindOrMake(const std::string& module_name) {
  std::shared_ptr<framework::module::ModuleManifest> manifest = Find(module_name);
  if (!manifest) {
    manifest = std::make_shared<framework::module::ModuleManifest>();
    manifest->module_name = module_name;
    Manifests().push_back(manifest);
  }
  return manifest;
}
}  // namespace

std::shared_ptr<framework::module::ModuleManifest> GetModuleConfigByName(const std::string& module_name) {
  // An empty name is refused here, so no manifest with an empty name is ever made.
  if (module_name.empty()) {
    TLOG(1) << "module config asked for an empty name";
    return nullptr;
  }
  return FindOrMake(module_name);
}

void SetModuleDirectory(const std::string& module_name, const std::string& module_dir) {
  if (module_name.empty()) {
    TLOG(1) << "module directory set for an empty name";
    return;
  }
  // Setting a directory for an unknown name creates its manifest, so the directory can be recorded
  // before anyone asks for the config.
  FindOrMake(module_name)->module_dir = module_dir;
}

// Returns a copy of the list, so later additions do not change a caller's snapshot.
std::vector<std::shared_ptr<framework::module::ModuleManifest>> GetModuleConfigs() { return Manifests(); }

// Holders keep their manifests after a clear, but a later request for the same name makes a new,
// separate object with an empty module_dir.
void ClearModuleConfigs() { Manifests().clear(); }

}  // namespace tarvix
