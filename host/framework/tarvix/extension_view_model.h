#pragma once

#include <memory>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace tarvix {

class ModuleExtension;

// A view model backing an extension. Holds its extension weakly.
class HOST_API ExtensionViewModel : public framework::StatefulViewModel {
 public:
  ExtensionViewModel();
  ~ExtensionViewModel() override;

  void SetExtension(std::weak_ptr<ModuleExtension> extension);
  // Null when unbound or gone.
  std::shared_ptr<ModuleExtension> GetExtension() const;
  // The bound extension's id; empty when none.
  std::string GetExtensionId() const;
  // The extension's contribution point; empty when none.
  std::string GetExtensionContributesId() const;
  // Sends a command up through the extension; false (logged "extension is nullptr") when it is gone.
  bool ExecuteExtensionCommand(const std::string& name, const base::variant::Variant& args,
                               base::variant::Variant* reply = nullptr);

 private:
  std::weak_ptr<ModuleExtension> extension_;
};

}  // namespace tarvix
