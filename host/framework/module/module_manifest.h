#pragma once

#include <string>

#include "base/host_api.h"
#include "sdk/util/file_util.h"

namespace framework::module {

// What the host knows about one loaded module.
struct HOST_API ModuleManifest {
  std::string module_name;
  // The directory the module library was loaded from; its resources live in <module_dir>/Asset.
  std::string module_dir;
  // Set by the module at activation: an identifier of the module's build.
  std::string build_id;
  std::string version;
};

// <module_dir>/Asset, where a module's resources live; empty when the directory is unknown.
inline std::string ModuleAssetDirectory(const std::string& module_dir) {
  return module_dir.empty() ? std::string() : util::file::MakeChildDirPath(module_dir, "Asset");
}

}  // namespace framework::module
