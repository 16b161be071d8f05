#pragma once

#include <memory>

#include "base/host_api.h"
#include "framework/extension/extension_info.h"
#include "framework/extension/extension_interface.h"

namespace framework::extension {

// A module's factory of extension objects by extension id.
class HOST_API ExtensionProviderBase {
 public:
  ExtensionProviderBase();
  virtual ~ExtensionProviderBase();
  ExtensionProviderBase(const ExtensionProviderBase&) = delete;
  ExtensionProviderBase& operator=(const ExtensionProviderBase&) = delete;

  // InnerBuild's result, with its extension info and contribution point filled in.
  virtual std::shared_ptr<IExtensionInterface> BuildExtension(const ExtensionBuilderParam& param);

 protected:
  // The base builds none.
  virtual std::shared_ptr<IExtensionInterface> InnerBuild(const ExtensionBuilderParam& param);
};

}  // namespace framework::extension
