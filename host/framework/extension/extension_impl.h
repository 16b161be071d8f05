#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_interface.h"

namespace framework::extension {

// Handler of a named event: input from the firer, output the firer's result slot (may be null).
// For "FillExtensionUiParams" the output is the request being filled.
using ExtensionEventHandler = std::function<void(const base::variant::Variant& input, base::variant::Variant* output)>;
// Handler of a named command: args from the sender, reply read by the sender after the call (may be null).
using ExtensionCommandHandler = std::function<void(const base::variant::Variant& args, base::variant::Variant* reply)>;

// The usual extension: named event handlers (events from the contribution point), named command
// handlers (commands the contribution point sends to this extension), and ExecuteCommand for
// commands this extension sends up to its contribution point. Made as shared_ptr.
class HOST_API ExtensionImpl : public IExtensionInterface, public std::enable_shared_from_this<ExtensionImpl> {
 public:
  ExtensionImpl();
  ~ExtensionImpl() override;
  ExtensionImpl(const ExtensionImpl&) = delete;
  ExtensionImpl& operator=(const ExtensionImpl&) = delete;

  std::string GetExtensionId() const override;
  std::string GetContributesId() const override;
  void UpdateContributesId(const std::string& contributes_id) override;
  void SetExtensionInfo(const ExtensionInfo& info) override;
  void OnContributesActivate(const base::variant::Variant& params) override;
  // Runs the handler registered for name, if any.
  void OnContributesEvent(const std::string& name, const base::variant::Variant& input,
                          base::variant::Variant* output) override;
  void OnContributesUnActivate() override;
  void SetViewModel(std::shared_ptr<ViewModel> view_model) override;
  std::shared_ptr<ViewModel> GetViewModel() const override;
  void SetContributes(std::weak_ptr<ExtensionContributesImpl> contributes) override;

  const ExtensionInfo& extension_info() const { return info_; }
  // The contribution point that activated this extension; null when none or gone.
  std::shared_ptr<ExtensionContributesImpl> GetContributes() const { return contributes_.lock(); }
  bool IsActivated() const { return activated_; }

  // Writes the properties the host reads ("position", "visible", ...) into the map. The base writes "visible".
  virtual void FillExtensionProperties(base::variant::Variant& properties);
  // Shows or hides the extension's item: "visible" of its properties; the contribution point republishes.
  virtual void UpdateItemStatus(bool visible);
  bool IsItemVisible() const { return visible_; }

  // One handler per name; a second registration replaces the first.
  void RegisterEventHandler(const std::string& name, ExtensionEventHandler handler);
  void UnRegisterEventHandler(const std::string& name);
  bool HasEventHandler(const std::string& name) const;
  void RegisterCommandHandler(const std::string& name, ExtensionCommandHandler handler);
  void UnRegisterCommandHandler(const std::string& name);
  // A command the contribution point sends to this extension; false when no handler has the name.
  bool HandleCommand(const std::string& name, const base::variant::Variant& args, base::variant::Variant* reply);

  // Sends a command up to the contribution point ("from_entension_id" is added to a map args).
  // False (logged at level 4) when the point is gone or does not handle the name.
  bool ExecuteCommand(const std::string& name, const base::variant::Variant& args,
                      base::variant::Variant* reply = nullptr);

 private:
  ExtensionInfo info_;
  std::string contributes_id_;
  std::weak_ptr<ExtensionContributesImpl> contributes_;
  std::shared_ptr<ViewModel> view_model_;
  std::map<std::string, std::shared_ptr<ExtensionEventHandler>> event_handlers_;
  std::map<std::string, std::shared_ptr<ExtensionCommandHandler>> command_handlers_;
  bool activated_ = false;
  bool visible_ = true;
};

}  // namespace framework::extension
