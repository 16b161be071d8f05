#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

// User-visible texts by integer id, from the host's one English table (the resource
// ":/tarvix/strings/en.json", keys written "0x4921C051": 8 upper-case hex digits).
//
// A missing id logs once per id (level 1) and shows as "[0x4921C051]" so the gap is visible on screen.
namespace tarvix_common::utils {

HOST_API std::string GetLocalizedString(uint32_t id);
// Asset texts share the table.
HOST_API std::string GetAssetLocalizedString(uint32_t id);
HOST_API bool HasLocalizedString(uint32_t id);
// "[0x4921C051]"
HOST_API std::string MissingLocalizedStringText(uint32_t id);
// The language of the table: "en-us".
HOST_API std::string GetCurrentLanguage();

// Replaces the positional placeholders {0}, {1}, ... with the arguments: strings as they are,
// numbers in decimal, booleans as true/false, arrays and maps as JSON. "{{" and "}}" give literal
// braces. A placeholder without an argument stays as written and is logged.
HOST_API std::string FormatString(const std::string& format, const std::vector<base::variant::Variant>& args);
// FormatString over the text of an id.
HOST_API std::string FormatString(uint32_t id, const std::vector<base::variant::Variant>& args);

}  // namespace tarvix_common::utils
