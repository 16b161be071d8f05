#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// Localised texts by integer string id, from the host's localisation table.
class HOST_API Resource {
 public:
  // Fills *text and answers true when it knows id.
  using StringLookup = std::function<bool(uint32_t id, std::string* text)>;

  static Resource* GetInstance();

  // The text of id; a missing id logs once and reads "[0x1234ABCD]".
  std::string GetString(uint32_t id) const;
  // The text of id with the placeholders {0}, {1} ... replaced by args in order.
  std::string FormatString(uint32_t id, const std::vector<base::variant::Variant>& args) const;

  // A lookup asked before the table (tests); null removes it.
  void SetStringLookup(StringLookup lookup);

 private:
  Resource();
  ~Resource();
  StringLookup lookup_;
};

}  // namespace framework
