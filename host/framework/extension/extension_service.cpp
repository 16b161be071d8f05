/*
 * Keeps the host's ordered list of registrations, each a contribution point plus extension id and
 * module, and turns one into a live extension object. Building looks up the registration, finds
 * the module's runtime through the module service, and asks that runtime's extension provider to
 * build it, so a module must be registered here and have a runtime before its extensions can be
 * built. One process-wide instance is reached through GetExtensionService.
 */
#include "framework/extension/extension_service.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/module/module_service.h"

namespace framework::extension {

ExtensionService::ExtensionService() = default;
ExtensionService::~ExtensionService() = default;

void ExtensionService::RegisterExtension(const std::string& contributes_id, const ExtensionInfo& info) {
  if (contributes_id.empty() || info.extension_id.empty() || info.module_name.empty()) {
    TLOG(1) << "extension registration needs a point, an id and a module: \"" << contributes_id << "\", \""
            << info.extension_id << "\", \"" << info.module_name << "\"";
    return;
  }
  // A duplicate needs all three fields equal: the same extension id under the same point from two
  // modules is kept as two registrations.
  const bool repeated = std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.contributes_id == contributes_id && r.info.extension_id == info.extension_id &&
           r.info.module_name == info.module_name;
  });
  if (repeated) {
    TLOG(4) << "extension " << info.extension_id << " is already registered under " << contributes_id;
    return;
  }
  registrations_.push_back(Registration{contributes_id, info});
}

void ExtensionService::UnregisterModuleExtensions(const std::string& module_name) {
  // Erase-remove keeps the order of the surviving registrations; an unknown module removes
  // nothing.
  registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                      [&](const Registration& r) { return r.info.module_name == module_name; }),
                       registrations_.end());
}

std::vector<ExtensionInfo> ExtensionService::GetExtensions(const std::string& contributes_id) const {
  std::vector<ExtensionInfo> found;
  for (const Registration& r : registrations_) {
    if (r.contributes_id == contributes_id) found.push_back(r.info);
  }
  return found;
}

// Searches across all points and stops at the first match in order, so an id registered under
// several points reports the earliest one.
bool ExtensionService::FindExtension(const std::string& extension_id, Registration* found) const {
  for (const Registration& r : registrations_) {
    if (r.info.extension_id == extension_id) {
      if (found) *found = r;
      return true;
    }
  }
  return false;
}

std::shared_ptr<IExtensionInterface> ExtensionService::BuildExtension(const std::string& contributes_id,
                                                                      const std::string& extension_id,
                                                                      const base::variant::Variant& params) {
  // Matches point and id only; if two modules registered the same pair, the earliest registration
  // decides which module builds it.
  auto it = std::find_if(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.contributes_id == contributes_id && r.info.extension_id == extension_id;
  });
  if (it == registrations_.end()) {
    TLOG(1) << "extension " << extension_id << " is not registered under " << contributes_id;
    return nullptr;
  }
  // Copied so nothing below depends on the iterator, which any change to registrations_ during the
  // runtime lookup or the build would invalidate.
  const ExtensionInfo info = it->info;
  module::IModuleRuntime* runtime = module::GetModuleService()->GetRuntime(info.module_name);
  if (!runtime) {
    TLOG(3) << "module " << info.module_name << " has no runtime to build extension " << extension_id;
    return nullptr;
  }
  ExtensionProviderBase* provider = runtime->GetExtensionProvider();
  if (!provider) {
    TLOG(3) << "module " << info.module_name << " has no extension provider";
    return nullptr;
  }
  std::shared_ptr<IExtensionInterface> extension =
      provider->BuildExtension(ExtensionBuilderParam{extension_id, contributes_id, info.module_name, params});
  if (!extension) TLOG(3) << "module " << info.module_name << " built no extension for " << extension_id;
  return extension;
}

void ExtensionService::Clear() { registrations_.clear(); }

ExtensionService* GetExtensionService() {
  // The instance is never deleted, so no exit-time destructor can run before late callers reach
  // it.
  static ExtensionService* service = new ExtensionService();  // modules may call it during shutdown
  return service;
}

}  // namespace framework::extension
