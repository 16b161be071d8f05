#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/host_api.h"

namespace framework {

// Localised texts by integer string id.
class HOST_API Resource {
 public:
  // Fills *text and answers true when the table knows id.
  using StringLookup = std::function<bool(uint32_t id, std::string* text)>;

  static Resource* GetInstance();

  // The text of id; a missing id logs once (level 3) and reads "[0x1234ABCD]".
  std::string GetString(uint32_t id) const;
  // The text of id with %1, %2 ... replaced by args in order (a missing argument leaves its marker).
  std::string FormatString(uint32_t id, const std::vector<std::string>& args) const;
  static std::string Format(const std::string& pattern, const std::vector<std::string>& args);
  static std::string MissingText(uint32_t id);

  // Replaces the table lookup (tests); null restores the host's localisation table.
  void SetStringLookup(StringLookup lookup);

 private:
  Resource();
  ~Resource();
  StringLookup lookup_;
};

}  // namespace framework
