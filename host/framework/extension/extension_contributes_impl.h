#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_impl.h"
#include "framework/viewmodel/context.h"

namespace framework::extension {

// One contribution point as its host window sees it: the extensions registered under the point,
// built and activated on demand, named events fired down to them, named commands from them.
// Made as shared_ptr (extensions hold it weakly). UI thread only.
class HOST_API ExtensionContributesImpl : public std::enable_shared_from_this<ExtensionContributesImpl> {
 public:
  // The point's published list: an array of {"extension_id", "module_name", "properties"}.
  using DataSourceCallback = std::function<void(const base::variant::Variant& data_source)>;

  explicit ExtensionContributesImpl(std::string contributes_id);
  virtual ~ExtensionContributesImpl();
  ExtensionContributesImpl(const ExtensionContributesImpl&) = delete;
  ExtensionContributesImpl& operator=(const ExtensionContributesImpl&) = delete;

  const std::string& contributes_id() const { return contributes_id_; }

  // The context the point's window runs in; extension view models take it over.
  void SetContext(const Context& context) { context_ = context; }
  const Context& context() const { return context_; }

  // Builds (through the extension service) every extension registered under the point that is
  // not active yet, in registration order, and activates it. Returns the number activated now.
  int ActivateExtensions(const base::variant::Variant& params = {});
  void UnActivateExtensions();
  const std::vector<std::shared_ptr<IExtensionInterface>>& extensions() const { return extensions_; }
  std::shared_ptr<IExtensionInterface> GetExtension(const std::string& extension_id) const;
  // Puts the listed ids first, in list order; the others follow in their current order.
  void SortByExtensionsId(const std::vector<std::string>& order);

  // Delivers the event to every active extension in order. Returns how many received it.
  int FireExtensionEvent(const std::string& name, const base::variant::Variant& input,
                         base::variant::Variant* output = nullptr);
  // Sends a command to one active extension; false when it is not active or does not handle it.
  bool ExecuteExtensionCommand(const std::string& extension_id, const std::string& name,
                               const base::variant::Variant& args, base::variant::Variant* reply = nullptr);

  // Commands the extensions send up (ExtensionImpl::ExecuteCommand).
  void RegisterCommandHandler(const std::string& name, ExtensionCommandHandler handler);
  void UnRegisterCommandHandler(const std::string& name);
  bool HasCommandHandler(const std::string& name) const;
  bool HandleExtensionCommand(const std::string& name, const base::variant::Variant& args,
                              base::variant::Variant* reply);

  // Rebuilds the published list from the active extensions and hands it to the callback.
  void SetDataSourceCallback(DataSourceCallback callback);
  base::variant::Variant UpdateContributesDataSource();
  base::variant::Variant data_source() const { return data_source_; }

 private:
  std::string contributes_id_;
  Context context_;
  std::vector<std::shared_ptr<IExtensionInterface>> extensions_;
  std::map<std::string, std::shared_ptr<ExtensionCommandHandler>> command_handlers_;
  DataSourceCallback data_source_callback_;
  base::variant::Variant data_source_;
};

}  // namespace framework::extension
