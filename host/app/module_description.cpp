/*
 * Builds the JSON description of a started module by querying process-wide services and the
 * module's runtime. DescribeModule writes keys into an ordered_json, so the output keeps insertion
 * order. Extension entries come from the extension service's registrations, filtered by module
 * name; each extension's properties are read by building it through the runtime's extension
 * provider. Model and view-model ids are kept only when the provider returns an object for them. A
 * null runtime is accepted: extensions then carry an unfilled property map and a null
 * view_model_id, and both id lists come out empty.
 */
#include "module_description.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_impl.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/extension/extension_service.h"
#include "framework/extension/extension_view_service.h"
#include "framework/module/module_runtime.h"
#include "framework/module/module_service.h"
#include "framework/navigate/controller_manager.h"
#include "framework/navigate/navigate_service.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "framework/tarvix/module_config.h"
#include "framework/tarvix/module_extension.h"

namespace tarvix::shell {

using nlohmann::ordered_json;

namespace {

// A Variant the module filled in (extension properties), as JSON; its map keys stay sorted.
ordered_json ToJson(const base::variant::Variant& value) {
  // With exceptions off, bad text gives a discarded value instead of throwing. That case becomes
  // JSON null, so one malformed property set cannot abort the whole description.
  ordered_json json = ordered_json::parse(value.ToString(), nullptr, /*allow_exceptions=*/false);
  return json.is_discarded() ? ordered_json() : json;
}

ordered_json DescribeExtensions(const std::string& module_name, framework::module::IModuleRuntime* runtime) {
  ordered_json extensions = ordered_json::array();
  // A null runtime, or a runtime with no extension provider, skips building. The registration is
  // still listed.
  framework::extension::ExtensionProviderBase* provider = runtime ? runtime->GetExtensionProvider() : nullptr;
  for (const auto& registration : framework::extension::GetExtensionService()->registrations()) {
    // Registrations are process-wide, so only those whose module_name matches are described.
    if (registration.info.module_name != module_name) continue;
    base::variant::Variant properties = base::variant::Variant::MakeMap();
    ordered_json view_model_id;
    if (provider) {
      framework::ExtensionBuilderParam param;
      param.extension_id = registration.info.extension_id;
      param.contributes_id = registration.contributes_id;
      param.module_name = module_name;
      std::shared_ptr<framework::extension::IExtensionInterface> extension = provider->BuildExtension(param);
      // The two casts are independent: a built extension may supply properties, a view-model type,
      // both or neither. A null result fails both casts and is only logged below.
      if (auto* impl = dynamic_cast<framework::extension::ExtensionImpl*>(extension.get())) {
        impl->FillExtensionProperties(properties);
      }
      if (auto* module_extension = dynamic_cast<tarvix::ModuleExtension*>(extension.get())) {
        view_model_id = module_extension->GetViewModelType();
      }
      if (!extension) TLOG(3) << "extension " << registration.info.extension_id << " was not built";
    }
    ordered_json entry;
    entry["contributes_id"] = registration.contributes_id;
    entry["extension_id"] = registration.info.extension_id;
    entry["properties"] = ToJson(properties);
    entry["view_model_id"] = view_model_id;
    extensions.push_back(std::move(entry));
  }
  return extensions;
}

ordered_json DescribeExtensionViews() {
  ordered_json views = ordered_json::array();
  // Each key is a (contributes_id, extension_id) pair of a registered view, whatever module
  // registered it.
  for (const auto& [contributes_id, extension_id] : framework::GetExtensionViewService()->Keys()) {
    ordered_json entry;
    entry["contributes_id"] = contributes_id;
    entry["extension_id"] = extension_id;
    views.push_back(std::move(entry));
  }
  return views;
}

// Of the ids a provider says it builds, those that do build now.
template <typename Builds>
ordered_json IdsThatBuild(const std::vector<int>& ids, Builds builds) {
  ordered_json built = ordered_json::array();
  // Input order is kept. For example, ids {5, 7, 9} where only 7 builds give [7].
  for (int id : ids) {
    if (builds(id)) built.push_back(id);
  }
  return built;
}

}  // namespace

ordered_json DescribeModule(const std::string& module_name, framework::module::IModuleRuntime* runtime) {
  ordered_json description;
  description["module"] = module_name;
  const auto manifest = tarvix::GetModuleConfigByName(module_name);
  description["module_dir"] = manifest ? manifest->module_dir : std::string();
  description["build_id"] = manifest ? manifest->build_id : std::string();
  description["runtime_factory_registrations"] =
      framework::module::GetModuleService()->FactoryRegistrationCount(module_name);
  description["extensions"] = DescribeExtensions(module_name, runtime);
  // These three lists come from process-wide registries and are not filtered by module name.
  description["announced_routes"] = framework::GetNavigateService()->announced_routes();
  description["controller_routes"] = framework::ControllerManager::Instance().container().Keys();
  description["extension_views"] = DescribeExtensionViews();

  framework::ModelProviderBaseImpl* models = runtime ? runtime->GetModelProvider() : nullptr;
  // Without a model provider the id list is empty, so the lambda, which dereferences the provider,
  // is never called.
  description["model_ids"] = IdsThatBuild(models ? models->ModelIds() : std::vector<int>(),
                                          [models](int id) { return models->ModelOf(id) != nullptr; });
  framework::ViewModelProviderBaseImpl* view_models = runtime ? runtime->GetViewModelProvider() : nullptr;
  // Each view-model id is tested by really building it. The result is only compared with null.
  description["view_model_ids"] =
      IdsThatBuild(view_models ? view_models->ViewModelIds() : std::vector<int>(),
                   [view_models](int id) { return view_models->BuildViewModel(id) != nullptr; });
  return description;
}

}  // namespace tarvix::shell
