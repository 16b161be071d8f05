/*
 * Holds view factories keyed by contribution point and extension id in a vector kept in
 * registration order, and makes views from them on request. Registering a key that already exists
 * replaces its factory in place, so each key appears at most once and keeps its first position.
 * CreateView runs the matching factory with the extension's info and returns null when no key
 * matches.
 */
#include "framework/extension/extension_view_service.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/viewmodel/view.h"

namespace framework {

ExtensionViewService::ExtensionViewService() = default;
ExtensionViewService::~ExtensionViewService() = default;

void ExtensionViewService::RegisterViewFactory(const std::string& contributes_id, const std::string& extension_id,
                                               ViewFactory factory) {
  if (!factory) {
    TLOG(1) << "null view factory for " << extension_id;
    return;
  }
  // Replacing in place keeps the key's original position in Keys(); registering A, B, then A again
  // yields A, B.
  for (Entry& entry : entries_) {
    if (entry.contributes_id == contributes_id && entry.extension_id == extension_id) {
      TLOG(4) << "view factory for " << extension_id << " in " << contributes_id << " replaced";
      entry.factory = std::move(factory);
      return;
    }
  }
  entries_.push_back(Entry{contributes_id, extension_id, std::move(factory)});
}

void ExtensionViewService::UnregisterViewFactory(const std::string& contributes_id, const std::string& extension_id) {
  // Removes every entry with the key; an unknown key is a no-op.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) {
                                  return e.contributes_id == contributes_id && e.extension_id == extension_id;
                                }),
                 entries_.end());
}

bool ExtensionViewService::HasViewFactory(const std::string& contributes_id, const std::string& extension_id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.contributes_id == contributes_id && e.extension_id == extension_id;
  });
}

std::vector<std::pair<std::string, std::string>> ExtensionViewService::Keys() const {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const Entry& e : entries_) keys.emplace_back(e.contributes_id, e.extension_id);
  return keys;
}

std::shared_ptr<IView> ExtensionViewService::CreateView(const std::string& contributes_id,
                                                        const ExtensionInfo& info) const {
  for (const Entry& e : entries_) {
    if (e.contributes_id == contributes_id && e.extension_id == info.extension_id) {
      // A copy of the factory runs, so a factory that registers or unregisters views does not
      // destroy the callable it is running in.
      ViewFactory factory = e.factory;
      return factory(info);
    }
  }
  TLOG(4) << "no view factory for " << info.extension_id << " in " << contributes_id;
  return nullptr;
}

void ExtensionViewService::Clear() { entries_.clear(); }

std::shared_ptr<ExtensionViewService> GetExtensionViewService() {
  // The shared_ptr itself lives on the heap and is never freed, so every caller gets a share of
  // the same instance, still valid during exit.
  static auto* service = new std::shared_ptr<ExtensionViewService>(std::make_shared<ExtensionViewService>());
  return *service;
}

}  // namespace framework
