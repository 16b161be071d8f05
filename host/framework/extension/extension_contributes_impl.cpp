/*
 * Keeps the active extensions of one contribution point in a vector, in activation order.
 * ActivateExtensions asks the extension service for the extensions registered under the point. For
 * each one not active yet, it builds it, gives it a weak link back to this point, stores it and
 * activates it. Events go down to a snapshot of the vector, and commands go down to one
 * ExtensionImpl by id. Commands coming up are looked up by name in command_handlers_.
 * UpdateContributesDataSource rebuilds the published list from the vector, stores it and hands it
 * to the callback; the destructor deactivates all extensions.
 */
#include "framework/extension/extension_contributes_impl.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/extension/extension_service.h"

namespace framework::extension {

using base::variant::Variant;

ExtensionContributesImpl::ExtensionContributesImpl(std::string contributes_id)
    : contributes_id_(std::move(contributes_id)) {}

ExtensionContributesImpl::~ExtensionContributesImpl() { UnActivateExtensions(); }

int ExtensionContributesImpl::ActivateExtensions(const Variant& params) {
  // Empty when the object is not owned by a shared_ptr; nothing is activated then.
  std::weak_ptr<ExtensionContributesImpl> self = weak_from_this();
  if (self.expired()) {
    TLOG(1) << "contribution point " << contributes_id_ << " must be held by shared_ptr";
    return 0;
  }
  int activated = 0;
  for (const ExtensionInfo& info : GetExtensionService()->GetExtensions(contributes_id_)) {
    // Already active ids are skipped, so with 3 registered and 2 active a repeat call builds one
    // and returns 1.
    if (GetExtension(info.extension_id)) continue;
    std::shared_ptr<IExtensionInterface> extension =
        GetExtensionService()->BuildExtension(contributes_id_, info.extension_id, params);
    // An extension the service cannot build is skipped and not counted.
    if (!extension) continue;
    extension->SetContributes(self);
    extension->UpdateContributesId(contributes_id_);
    // Stored before OnContributesActivate, so the extension is already found by GetExtension
    // during its activation.
    extensions_.push_back(extension);
    extension->OnContributesActivate(params);
    ++activated;
  }
  TLOG(6) << "contribution point " << contributes_id_ << ": " << activated << " extensions activated, "
          << extensions_.size() << " active";
  return activated;
}

void ExtensionContributesImpl::UnActivateExtensions() {
  std::vector<std::shared_ptr<IExtensionInterface>> extensions;
  // Swapped out first: callbacks see no active extensions, and anything activated meanwhile goes
  // into the fresh vector and stays active.
  extensions.swap(extensions_);
  for (const auto& extension : extensions) {
    extension->OnContributesUnActivate();
    extension->SetContributes(std::weak_ptr<ExtensionContributesImpl>());
  }
}

// Linear search; the first extension with the id wins.
std::shared_ptr<IExtensionInterface> ExtensionContributesImpl::GetExtension(const std::string& extension_id) const {
  for (const auto& extension : extensions_) {
    if (extension->GetExtensionId() == extension_id) return extension;
  }
  return nullptr;
}

void ExtensionContributesImpl::SortByExtensionsId(const std::vector<std::string>& order) {
  auto rank = [&order](const std::shared_ptr<IExtensionInterface>& extension) {
    auto it = std::find(order.begin(), order.end(), extension->GetExtensionId());
    // With order {"b","a"}, b ranks 0, a 1 and an unlisted c 2; the stable sort keeps unlisted
    // ones in their current order.
    return static_cast<size_t>(it - order.begin());  // unlisted ids rank order.size()
  };
  std::stable_sort(extensions_.begin(), extensions_.end(),
                   [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

int ExtensionContributesImpl::FireExtensionEvent(const std::string& name, const Variant& input, Variant* output) {
  // A handler may (un)activate extensions: deliver to a snapshot.
  const std::vector<std::shared_ptr<IExtensionInterface>> extensions = extensions_;
  for (const auto& extension : extensions) extension->OnContributesEvent(name, input, output);
  // Counts the snapshot, whether or not each extension acted on the event.
  return static_cast<int>(extensions.size());
}

bool ExtensionContributesImpl::ExecuteExtensionCommand(const std::string& extension_id, const std::string& name,
                                                       const Variant& args, Variant* reply) {
  std::shared_ptr<IExtensionInterface> extension = GetExtension(extension_id);
  // Null for an inactive id and for extensions that are not ExtensionImpl; both report false.
  auto* impl = dynamic_cast<ExtensionImpl*>(extension.get());
  if (!impl) {
    TLOG(4) << "extension " << extension_id << " is not active in " << contributes_id_;
    return false;
  }
  return impl->HandleCommand(name, args, reply);
}

void ExtensionContributesImpl::RegisterCommandHandler(const std::string& name, ExtensionCommandHandler handler) {
  if (name.empty() || !handler) {
    TLOG(1) << "command handler needs a name and a function: \"" << name << "\"";
    return;
  }
  // A second registration under the same name replaces the first.
  command_handlers_[name] = std::make_shared<ExtensionCommandHandler>(std::move(handler));
}

void ExtensionContributesImpl::UnRegisterCommandHandler(const std::string& name) { command_handlers_.erase(name); }

bool ExtensionContributesImpl::HasCommandHandler(const std::string& name) const {
  return command_handlers_.count(name) != 0;
}

bool ExtensionContributesImpl::HandleExtensionCommand(const std::string& name, const Variant& args, Variant* reply) {
  auto it = command_handlers_.find(name);
  if (it == command_handlers_.end()) return false;
  // The copy keeps the handler alive if it unregisters itself while running.
  std::shared_ptr<ExtensionCommandHandler> handler = it->second;
  (*handler)(args, reply);
  return true;
}

void ExtensionContributesImpl::SetDataSourceCallback(DataSourceCallback callback) {
  data_source_callback_ = std::move(callback);
}

Variant ExtensionContributesImpl::UpdateContributesDataSource() {
  Variant list = Variant::MakeArray();
  for (const auto& extension : extensions_) {
    Variant item = Variant::MakeMap();
    item.Set("extension_id", Variant(extension->GetExtensionId()));
    Variant properties = Variant::MakeMap();
    // Extensions that are not ExtensionImpl get no module_name and empty properties.
    if (auto* impl = dynamic_cast<ExtensionImpl*>(extension.get())) {
      item.Set("module_name", Variant(impl->extension_info().module_name));
      impl->FillExtensionProperties(properties);
    }
    item.Set("properties", properties);
    list.Add(item);
  }
  // Stored before the callback, so data_source() inside it already returns the new list.
  data_source_ = list;
  if (data_source_callback_) {
    // Called through a copy, so the callback can replace itself through SetDataSourceCallback
    // while it runs.
    DataSourceCallback callback = data_source_callback_;
    callback(list);
  }
  return list;
}

}  // namespace framework::extension
