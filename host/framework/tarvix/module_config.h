#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "framework/module/module_manifest.h"

namespace tarvix {

// The manifest of a module, one shared object per name, made on first request.
// Its module_dir is what the shell set with SetModuleDirectory (empty before).
HOST_API std::shared_ptr<framework::module::ModuleManifest> GetModuleConfigByName(const std::string& module_name);
// The shell records where it loaded a module from (updates an existing manifest too).
HOST_API void SetModuleDirectory(const std::string& module_name, const std::string& module_dir);
// Manifests made so far, in order of creation.
HOST_API std::vector<std::shared_ptr<framework::module::ModuleManifest>> GetModuleConfigs();
HOST_API void ClearModuleConfigs();

}  // namespace tarvix
