#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// One extension as a module registers it under a contribution point.
struct HOST_API ExtensionInfo {
  std::string extension_id;
  std::string module_name;
};

// What an extension provider is asked to build.
struct HOST_API ExtensionBuilderParam {
  std::string extension_id;
  std::string contributes_id;
  std::string module_name;
  base::variant::Variant params;
};

}  // namespace framework
