/*
 * Binds a view model to the extension it backs through a weak pointer, so the view model never
 * keeps the extension alive. Each accessor locks the pointer afresh and falls back to an empty
 * result once the extension is unbound or gone.
 */
#include "framework/tarvix/extension_view_model.h"

#include "base/log/log.h"
#include "framework/tarvix/module_extension.h"

namespace tarvix {

ExtensionViewModel::ExtensionViewModel() = default;
ExtensionViewModel::~ExtensionViewModel() = default;

void ExtensionViewModel::SetExtension(std::weak_ptr<ModuleExtension> extension) {
  // Rebinding replaces the previous extension; passing an empty weak pointer unbinds it.
  extension_ = std::move(extension);
}

std::shared_ptr<ModuleExtension> ExtensionViewModel::GetExtension() const { return extension_.lock(); }

std::string ExtensionViewModel::GetExtensionId() const {
  std::shared_ptr<ModuleExtension> extension = extension_.lock();
  // An expired or unset extension gives an empty id rather than an error.
  return extension ? extension->GetExtensionId() : std::string();
}

std::string ExtensionViewModel::GetExtensionContributesId() const {
  std::shared_ptr<ModuleExtension> extension = extension_.lock();
  return extension ? extension->GetContributesId() : std::string();
}

bool ExtensionViewModel::ExecuteExtensionCommand(const std::string& name, const base::variant::Variant& args,
                                                 base::variant::Variant* reply) {
  // The lock holds the extension alive for the length of the command, even if its last owner
  // releases it meanwhile.
  std::shared_ptr<ModuleExtension> extension = extension_.lock();
  if (!extension) {
    TLOG(4) << "extension is nullptr";
    return false;
  }
  return extension->ExecuteCommand(name, args, reply);
}

}  // namespace tarvix
