/*
 * Base factory of extension objects: BuildExtension asks the subclass's InnerBuild for an object,
 * then stamps it with its id, module and contribution point.
 */
#include "framework/extension/extension_provider_base.h"

namespace framework::extension {

ExtensionProviderBase::ExtensionProviderBase() = default;
ExtensionProviderBase::~ExtensionProviderBase() = default;

std::shared_ptr<IExtensionInterface> ExtensionProviderBase::BuildExtension(const ExtensionBuilderParam& param) {
  std::shared_ptr<IExtensionInterface> extension = InnerBuild(param);
  if (!extension) return nullptr;
  extension->SetExtensionInfo(ExtensionInfo{param.extension_id, param.module_name});
  // An empty contributes id leaves whatever id InnerBuild set.
  if (!param.contributes_id.empty()) extension->UpdateContributesId(param.contributes_id);
  return extension;
}

std::shared_ptr<IExtensionInterface> ExtensionProviderBase::InnerBuild(const ExtensionBuilderParam&) {
  // A provider without an override therefore builds nothing, and BuildExtension returns null.
  return nullptr;
}

}  // namespace framework::extension
