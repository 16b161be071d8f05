#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_info.h"
#include "framework/extension/extension_interface.h"

namespace framework::extension {

// The host's registry of contributions: which extension of which module goes into which point.
class HOST_API ExtensionService {
 public:
  struct Registration {
    std::string contributes_id;
    ExtensionInfo info;
  };

  ExtensionService();
  ~ExtensionService();
  ExtensionService(const ExtensionService&) = delete;
  ExtensionService& operator=(const ExtensionService&) = delete;

  // Kept in order. An identical repeated registration is ignored (logged at level 4).
  void RegisterExtension(const std::string& contributes_id, const ExtensionInfo& info);
  void UnregisterModuleExtensions(const std::string& module_name);
  const std::vector<Registration>& registrations() const { return registrations_; }
  // The extensions registered under one point, in registration order.
  std::vector<ExtensionInfo> GetExtensions(const std::string& contributes_id) const;
  bool FindExtension(const std::string& extension_id, Registration* found) const;

  // Builds the extension through its module's runtime (which the module service must have created)
  // and that runtime's extension provider. Null, logged, when anything is missing.
  std::shared_ptr<IExtensionInterface> BuildExtension(const std::string& contributes_id,
                                                      const std::string& extension_id,
                                                      const base::variant::Variant& params = {});

  void Clear();

 private:
  std::vector<Registration> registrations_;
};

HOST_API ExtensionService* GetExtensionService();

}  // namespace framework::extension
