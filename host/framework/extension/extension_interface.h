#pragma once

#include <memory>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_info.h"

namespace framework {
class ViewModel;
}

namespace framework::extension {

class ExtensionContributesImpl;

// An object a module contributes into a contribution point of another window.
class HOST_API IExtensionInterface {
 public:
  virtual ~IExtensionInterface();
  virtual std::string GetExtensionId() const = 0;
  virtual std::string GetContributesId() const = 0;
  virtual void UpdateContributesId(const std::string& contributes_id) = 0;
  virtual void SetExtensionInfo(const ExtensionInfo& info) = 0;
  // The contribution point took the extension in (params: the host's activation data).
  virtual void OnContributesActivate(const base::variant::Variant& params) = 0;
  // A named event from the contribution point; output is the firer's result slot (may be null).
  virtual void OnContributesEvent(const std::string& name, const base::variant::Variant& input,
                                  base::variant::Variant* output) = 0;
  virtual void OnContributesUnActivate() = 0;
  virtual void SetViewModel(std::shared_ptr<ViewModel> view_model) = 0;
  virtual std::shared_ptr<ViewModel> GetViewModel() const = 0;
  // The contribution point an extension sends its commands to (held weakly).
  virtual void SetContributes(std::weak_ptr<ExtensionContributesImpl> contributes) = 0;
};

}  // namespace framework::extension
