#include "framework/resource/resource.h"

#include <cstdio>
#include <set>

#include "base/log/log.h"

namespace framework {

Resource::Resource() = default;
Resource::~Resource() = default;

Resource* Resource::GetInstance() {
  static Resource* instance = new Resource();  // texts may be asked for during shutdown
  return instance;
}

std::string Resource::MissingText(uint32_t id) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "[0x%08X]", id);
  return buffer;
}

std::string Resource::GetString(uint32_t id) const {
  std::string text;
  if (lookup_ && lookup_(id, &text)) return text;
  static std::set<uint32_t> reported;
  if (reported.insert(id).second) TLOG(3) << "no text for string id " << MissingText(id);
  return MissingText(id);
}

std::string Resource::Format(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      size_t j = i + 1;
      size_t index = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && index < 100) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        ++j;
      }
      if (index >= 1 && index <= args.size()) {
        out += args[index - 1];
        i = j - 1;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Resource::FormatString(uint32_t id, const std::vector<std::string>& args) const {
  return Format(GetString(id), args);
}

void Resource::SetStringLookup(StringLookup lookup) { lookup_ = std::move(lookup); }

}  // namespace framework
