#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/host_api.h"
#include "framework/module/module_manifest.h"

namespace framework {

// A module's own files: everything under <module_dir>/Asset.
class HOST_API AssetProvider {
 public:
  explicit AssetProvider(std::shared_ptr<module::ModuleManifest> manifest);
  virtual ~AssetProvider();

  // <module_dir>/Asset; empty when the module directory is unknown.
  std::string GetAssetDirectory() const;
  // <module_dir>/Asset/<relative>; empty when the directory is unknown or relative leaves it.
  std::string GetAssetPath(const std::string& relative) const;
  // The module's texts come from the host's localisation tables.
  virtual std::string GetString(uint32_t id) const;

 private:
  std::shared_ptr<module::ModuleManifest> manifest_;
};

}  // namespace framework
