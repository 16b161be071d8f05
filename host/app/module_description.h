#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace framework::module {
class IModuleRuntime;
}

namespace tarvix::shell {

// What a started module registered with the host, as one JSON object whose keys come out in
// registration order:
//   {"module", "module_dir", "build_id", "runtime_factory_registrations",
//    "extensions": [{"contributes_id", "extension_id", "properties", "view_model_id"}],
//    "announced_routes": [...], "controller_routes": [...],
//    "extension_views": [{"contributes_id", "extension_id"}],
//    "model_ids": [...], "view_model_ids": [...]}
// Extensions are built (not activated) through the runtime's extension provider to read their
// properties; model and view-model ids are those of the known id tables that build an object.
nlohmann::ordered_json DescribeModule(const std::string& module_name, framework::module::IModuleRuntime* runtime);

}  // namespace tarvix::shell
