/*
 * Links an extension to its view model over the extension's activation lifetime. On activation it
 * asks the module runtime's view model provider for the type named by GetViewModelType, copies the
 * point's route, page stack and window into the new view model, binds it back weakly to this
 * extension and then runs the OnInit hook. Unactivation runs the hooks in reverse order. Item
 * queries answer with a map of ids, types and the properties that subclasses fill in.
 */
#include "framework/tarvix/module_extension.h"

#include "base/log/log.h"
#include "framework/extension/extension_contributes_impl.h"
#include "framework/module/module_runtime.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "framework/tarvix/extension_view_model.h"

namespace tarvix {

using base::variant::Variant;

ModuleExtension::ModuleExtension() = default;
ModuleExtension::~ModuleExtension() = default;

void ModuleExtension::OnContributesActivate(const Variant& params) {
  // The base step runs first, so GetContributes and the module runtime are in place before the
  // view model is built.
  ExtensionImpl::OnContributesActivate(params);
  const int view_model_type = GetViewModelType();
  framework::module::IModuleRuntime* runtime = GetModuleRuntime();
  framework::ViewModelProviderBaseImpl* provider = runtime ? runtime->GetViewModelProvider() : nullptr;
  std::shared_ptr<framework::StatefulViewModel> view_model;
  // A type of -1 means no view model, which is the base default, and then the provider is not
  // asked.
  if (view_model_type != -1 && provider) view_model = provider->BuildViewModel(view_model_type);
  // Only a requested type that produced nothing is logged; a missing runtime or provider ends up
  // here too.
  if (view_model_type != -1 && !view_model) {
    TLOG(3) << "extension " << GetExtensionId() << " got no view model " << view_model_type;
  }
  if (view_model) {
    if (std::shared_ptr<framework::extension::ExtensionContributesImpl> contributes = GetContributes()) {
      // The cell lives in the point's window: navigate and show feedback from there.
      const framework::Context& host = contributes->context();
      view_model->context().route = host.route;
      view_model->context().page_stack = host.page_stack;
      view_model->context().window = host.window;
    }
  }
  if (auto* extension_view_model = dynamic_cast<ExtensionViewModel*>(view_model.get())) {
    // weak_from_this locks to null when this extension is not owned by a shared_ptr, and the view
    // model is then left unbound.
    extension_view_model->SetExtension(std::static_pointer_cast<ModuleExtension>(weak_from_this().lock()));
  }
  SetViewModel(view_model);
  // OnInit runs last, so the hook can already use the view model that is set.
  OnInit(params);
}

void ModuleExtension::OnContributesUnActivate() {
  // OnUninit runs while the view model is still set, and the base step runs last, mirroring
  // activation.
  OnUninit();
  SetViewModel(nullptr);
  ExtensionImpl::OnContributesUnActivate();
}

void ModuleExtension::HandleGetItemInfo(const Variant& input, Variant* output) { InnerHandleGetItem(input, output); }

void ModuleExtension::OnInit(const Variant&) {}
void ModuleExtension::OnUninit() {}
int ModuleExtension::GetViewModelType() { return -1; }

void ModuleExtension::InnerHandleGetItem(const Variant&, Variant* output) {
  if (!output) return;
  output->Set("extension_id", Variant(GetExtensionId()));
  output->Set("contributes_id", Variant(GetContributesId()));
  output->Set("view_model_type", Variant(static_cast<int32_t>(GetViewModelType())));
  output->Set("view_type", Variant(static_cast<int32_t>(GetViewType())));
  // A fresh map is filled on each query, so the properties reflect FillExtensionProperties at that
  // moment.
  output->Set("properties", GetExtensionPropertites());
}

Variant ModuleExtension::GetExtensionPropertites() {
  Variant properties = Variant::MakeMap();
  FillExtensionProperties(properties);
  return properties;
}

int ModuleExtension::GetViewType() { return 0; }

void ModuleExtension::OnSetItem(const Variant& item) {
  // Without an active view model the new item is dropped.
  if (std::shared_ptr<framework::ViewModel> view_model = GetViewModel()) view_model->OnNewParams(item);
}

TabExtension::TabExtension() = default;
TabExtension::~TabExtension() = default;
Variant TabExtension::GetTabInfo() { return Variant(); }

}  // namespace tarvix
