#pragma once

#include <memory>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_impl.h"

namespace framework::module {
class IModuleRuntime;
}

namespace tarvix {

// A module's extension backed by one of its view models. On activation it builds the view model
// of GetViewModelType through the module runtime's view-model provider, binds it (an
// ExtensionViewModel learns its extension; it takes over the point's context) and runs OnInit;
// on unactivation it runs OnUninit and lets the view model go.
class HOST_API ModuleExtension : public framework::extension::ExtensionImpl {
 public:
  ModuleExtension();
  ~ModuleExtension() override;

  void OnContributesActivate(const base::variant::Variant& params) override;
  void OnContributesUnActivate() override;

  // The host asks for the item's description; InnerHandleGetItem answers.
  virtual void HandleGetItemInfo(const base::variant::Variant& input, base::variant::Variant* output);
  virtual framework::module::IModuleRuntime* GetModuleRuntime() = 0;
  // After the view model is bound. The base does nothing.
  virtual void OnInit(const base::variant::Variant& params);
  // Before the view model is released. The base does nothing.
  virtual void OnUninit();
  // The view-model id to build; the base has none (-1).
  virtual int GetViewModelType();
  // Writes {"extension_id", "contributes_id", "view_model_type", "view_type", "properties"}.
  virtual void InnerHandleGetItem(const base::variant::Variant& input, base::variant::Variant* output);
  // A map filled by FillExtensionProperties.
  virtual base::variant::Variant GetExtensionPropertites();
  // The kind of view the host makes; the base answers 0 (the registered extension view).
  virtual int GetViewType();
  // New item data from the host; the base hands it to the view model as new params.
  virtual void OnSetItem(const base::variant::Variant& item);
};

// A module extension that appears as a tab.
class HOST_API TabExtension : public ModuleExtension {
 public:
  TabExtension();
  ~TabExtension() override;
  // {"tab_name", "tab_icon_path_normal", "tab_icon_path_select", "tab_style_type"}; the base has none (null).
  virtual base::variant::Variant GetTabInfo();
};

}  // namespace tarvix
