#include "module_description.h"

#include "base/log/log.h"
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
#include "module_id_tables.h"

namespace tarvix::shell {

using base::variant::Variant;

namespace {

Variant StringArray(const std::vector<std::string>& strings) {
  Variant array = Variant::MakeArray();
  for (const std::string& s : strings) array.Add(Variant(s));
  return array;
}

Variant DescribeExtensions(const std::string& module_name, framework::module::IModuleRuntime* runtime) {
  Variant extensions = Variant::MakeArray();
  framework::extension::ExtensionProviderBase* provider = runtime ? runtime->GetExtensionProvider() : nullptr;
  for (const auto& registration : framework::extension::GetExtensionService()->registrations()) {
    if (registration.info.module_name != module_name) continue;
    Variant entry = Variant::MakeMap();
    entry.Set("contributes_id", Variant(registration.contributes_id));
    entry.Set("extension_id", Variant(registration.info.extension_id));
    Variant properties = Variant::MakeMap();
    Variant view_model_id;
    if (provider) {
      framework::ExtensionBuilderParam param;
      param.extension_id = registration.info.extension_id;
      param.contributes_id = registration.contributes_id;
      param.module_name = module_name;
      std::shared_ptr<framework::extension::IExtensionInterface> extension = provider->BuildExtension(param);
      if (auto* impl = dynamic_cast<framework::extension::ExtensionImpl*>(extension.get())) {
        impl->FillExtensionProperties(properties);
      }
      if (auto* module_extension = dynamic_cast<tarvix::ModuleExtension*>(extension.get())) {
        view_model_id = Variant(static_cast<int32_t>(module_extension->GetViewModelType()));
      }
      if (!extension) TLOG(3) << "extension " << registration.info.extension_id << " was not built";
    }
    entry.Set("properties", properties);
    entry.Set("view_model_id", view_model_id);
    extensions.Add(entry);
  }
  return extensions;
}

Variant DescribeExtensionViews() {
  Variant views = Variant::MakeArray();
  for (const auto& key : framework::GetExtensionViewService()->Keys()) {
    Variant entry = Variant::MakeMap();
    entry.Set("contributes_id", Variant(key.first));
    entry.Set("extension_id", Variant(key.second));
    views.Add(entry);
  }
  return views;
}

template <typename Ids, typename Builds>
Variant IdsThatBuild(const Ids& ids, Builds builds) {
  Variant built = Variant::MakeArray();
  for (int32_t id : ids) {
    if (builds(id)) built.Add(Variant(id));
  }
  return built;
}

}  // namespace

Variant DescribeModule(const std::string& module_name, framework::module::IModuleRuntime* runtime) {
  Variant description = Variant::MakeMap();
  description.Set("module", Variant(module_name));
  const auto manifest = tarvix::GetModuleConfigByName(module_name);
  description.Set("module_dir", Variant(manifest ? manifest->module_dir : std::string()));
  description.Set("build_id", Variant(manifest ? manifest->build_id : std::string()));
  description.Set("runtime_factory_registrations",
                  Variant(static_cast<int32_t>(
                      framework::module::GetModuleService()->FactoryRegistrationCount(module_name))));
  description.Set("extensions", DescribeExtensions(module_name, runtime));
  description.Set("announced_routes", StringArray(framework::GetNavigateService()->announced_routes()));
  description.Set("controller_routes", StringArray(framework::ControllerManager::Instance().container().Keys()));
  description.Set("extension_views", DescribeExtensionViews());

  framework::ModelProviderBaseImpl* models = runtime ? runtime->GetModelProvider() : nullptr;
  description.Set("model_ids", IdsThatBuild(kScheduleMeetingModelIds,
                                            [models](int32_t id) { return models && models->ModelOf(id); }));
  framework::ViewModelProviderBaseImpl* view_models = runtime ? runtime->GetViewModelProvider() : nullptr;
  description.Set("view_model_ids", IdsThatBuild(kScheduleMeetingViewModelIds, [view_models](int32_t id) {
                    return view_models && view_models->BuildViewModel(id) != nullptr;
                  }));
  return description;
}

}  // namespace tarvix::shell
