/*
 * Serves localised texts by numeric id, asking an optional injected lookup first and the shared
 * localisation table after it.
 */
#include "framework/resource/resource.h"

#include "sdk/localization/localized_string.h"

namespace framework {

Resource::Resource() = default;
Resource::~Resource() = default;

Resource* Resource::GetInstance() {
  static Resource* instance = new Resource();  // texts may be asked for during shutdown
  return instance;
}

std::string Resource::GetString(uint32_t id) const {
  std::string text;
  // A lookup that returns false falls through to the table, so a lookup only needs to cover the
  // ids it overrides.
  if (lookup_ && lookup_(id, &text)) return text;
  return tarvix_common::utils::GetLocalizedString(id);
}

std::string Resource::FormatString(uint32_t id, const std::vector<base::variant::Variant>& args) const {
  // The id is resolved first, including through the lookup, and then the placeholders are filled.
  return tarvix_common::utils::FormatString(GetString(id), args);
}

void Resource::SetStringLookup(StringLookup lookup) { lookup_ = std::move(lookup); }

}  // namespace framework
