/*
 * Implements the extension object a contribution point drives: the point activates and deactivates
 * it, fires named events into it and sends it named commands, each dispatched through a map of
 * shared handlers keyed by name. In the other direction, ExecuteCommand forwards a command to the
 * contribution point, which is held only weakly so the extension never keeps it alive. Visibility
 * is stored here, written into the property map by FillExtensionProperties, and a change asks the
 * point to republish its data source.
 */
#include "framework/extension/extension_impl.h"

#include "base/log/log.h"
#include "framework/extension/extension_contributes_impl.h"
#include "framework/viewmodel/view_model.h"

namespace framework::extension {

using base::variant::Variant;

ExtensionImpl::ExtensionImpl() = default;
ExtensionImpl::~ExtensionImpl() = default;

std::string ExtensionImpl::GetExtensionId() const { return info_.extension_id; }
std::string ExtensionImpl::GetContributesId() const { return contributes_id_; }
void ExtensionImpl::UpdateContributesId(const std::string& contributes_id) { contributes_id_ = contributes_id; }
void ExtensionImpl::SetExtensionInfo(const ExtensionInfo& info) { info_ = info; }

// Only records the state; the activation params are ignored by this base.
void ExtensionImpl::OnContributesActivate(const Variant&) { activated_ = true; }

void ExtensionImpl::OnContributesEvent(const std::string& name, const Variant& input, Variant* output) {
  auto it = event_handlers_.find(name);
  if (it == event_handlers_.end()) return;
  // Keep the handler alive even if it unregisters itself.
  std::shared_ptr<ExtensionEventHandler> handler = it->second;
  (*handler)(input, output);
}

void ExtensionImpl::OnContributesUnActivate() { activated_ = false; }

void ExtensionImpl::SetViewModel(std::shared_ptr<ViewModel> view_model) { view_model_ = std::move(view_model); }
std::shared_ptr<ViewModel> ExtensionImpl::GetViewModel() const { return view_model_; }

void ExtensionImpl::SetContributes(std::weak_ptr<ExtensionContributesImpl> contributes) {
  contributes_ = std::move(contributes);
}

void ExtensionImpl::FillExtensionProperties(Variant& properties) { properties.Set("visible", Variant(visible_)); }

void ExtensionImpl::UpdateItemStatus(bool visible) {
  visible_ = visible;
  // If the contribution point is gone, only the flag changes and nothing is republished.
  if (std::shared_ptr<ExtensionContributesImpl> contributes = contributes_.lock()) {
    contributes->UpdateContributesDataSource();
  }
}

void ExtensionImpl::RegisterEventHandler(const std::string& name, ExtensionEventHandler handler) {
  if (name.empty() || !handler) {
    TLOG(1) << "event handler needs a name and a function: \"" << name << "\"";
    return;
  }
  // operator[] overwrites any earlier handler for the name; the shared_ptr wrapper lets a running
  // dispatch keep the handler alive while its map entry is replaced or erased.
  event_handlers_[name] = std::make_shared<ExtensionEventHandler>(std::move(handler));
}

void ExtensionImpl::UnRegisterEventHandler(const std::string& name) { event_handlers_.erase(name); }

bool ExtensionImpl::HasEventHandler(const std::string& name) const { return event_handlers_.count(name) != 0; }

void ExtensionImpl::RegisterCommandHandler(const std::string& name, ExtensionCommandHandler handler) {
  if (name.empty() || !handler) {
    TLOG(1) << "command handler needs a name and a function: \"" << name << "\"";
    return;
  }
  command_handlers_[name] = std::make_shared<ExtensionCommandHandler>(std::move(handler));
}

void ExtensionImpl::UnRegisterCommandHandler(const std::string& name) { command_handlers_.erase(name); }

bool ExtensionImpl::HandleCommand(const std::string& name, const Variant& args, Variant* reply) {
  auto it = command_handlers_.find(name);
  if (it == command_handlers_.end()) return false;
  // Copied out so a handler that unregisters itself during the call is not destroyed while it
  // runs.
  std::shared_ptr<ExtensionCommandHandler> handler = it->second;
  (*handler)(args, reply);
  return true;
}

bool ExtensionImpl::ExecuteCommand(const std::string& name, const Variant& args, Variant* reply) {
  std::shared_ptr<ExtensionContributesImpl> contributes = contributes_.lock();
  if (!contributes) {
    TLOG(4) << "extension " << info_.extension_id << " has no contribution point for command " << name;
    return false;
  }
  Variant sent = args;
  // Only map or null args get the sender's id added; any other args, such as a plain string, are
  // forwarded unchanged.
  if (sent.IsMap() || sent.IsNull()) sent.Set("from_entension_id", Variant(info_.extension_id));
  // The point's own result decides the outcome; reply holds whatever the point wrote, and is left
  // to the point when it declines.
  if (!contributes->HandleExtensionCommand(name, sent, reply)) {
    TLOG(4) << "contribution point " << contributes->contributes_id() << " does not handle " << name;
    return false;
  }
  return true;
}

}  // namespace framework::extension
