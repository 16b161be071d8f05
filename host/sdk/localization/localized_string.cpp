/*
 * Loads the English string table from a Qt resource once, on first use, into a map from 32-bit id
 * to text. Lookups take no lock because the map is not changed after construction. A missing id
 * yields a bracketed hex placeholder, and a mutex-guarded set makes sure each missing id is logged
 * only once. FormatString substitutes positional {n} placeholders, and its id overload formats the
 * looked-up text.
 */
#include "sdk/localization/localized_string.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <unordered_map>

#include <QFile>

#include "base/log/log.h"

namespace tarvix_common::utils {
namespace {

using base::variant::Variant;

constexpr char kTablePath[] = ":/tarvix/strings/en.json";

// Accepts only "0x" followed by exactly eight upper-case hex digits, so lower case is rejected.
// Digits are shifted in four bits at a time: "0x0000001A" gives 1*16+10 = 26.
bool ParseId(const std::string& key, uint32_t* id) {
  if (key.size() != 10 || key[0] != '0' || key[1] != 'x') return false;
  uint32_t value = 0;
  for (size_t i = 2; i < key.size(); ++i) {
    const char c = key[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
    value = value << 4 | digit;
  }
  *id = value;
  return true;
}

class StringTable {
 public:
  static StringTable& Get() {
    // The function-local static is initialised once even when first calls race, and it is never
    // deleted, so calls made late at exit still find it.
    static StringTable* table = new StringTable();  // read-only after construction; lives until exit
    return *table;
  }

  const std::string* Find(uint32_t id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
  }

  // True the first time an id is reported missing.
  bool FirstMiss(uint32_t id) {
    // Several threads may miss at the same time, so the insert is locked; the second member of
    // insert's result is false for an id already recorded.
    std::lock_guard<std::mutex> lock(mutex_);
    return missed_.insert(id).second;
  }

 private:
  // If the resource is unreadable or is not an object, the table stays empty and every id yields
  // its placeholder. Bad entries are skipped one at a time, so the rest still load.
  StringTable() {
    QFile file(QString::fromLatin1(kTablePath));
    if (!file.open(QIODevice::ReadOnly)) {
      TLOG(1) << "localisation: string table " << kTablePath << " is missing";
      return;
    }
    bool ok = false;
    const Variant table = Variant::FromJson(file.readAll().toStdString(), &ok);
    if (!ok || !table.IsMap()) {
      TLOG(1) << "localisation: string table " << kTablePath << " is not a JSON object";
      return;
    }
    for (const auto& [key, text] : table.AsMap()) {
      uint32_t id = 0;
      if (!ParseId(key, &id) || !text.IsString()) {
        TLOG(1) << "localisation: bad entry \"" << key << "\" skipped";
        continue;
      }
      texts_[id] = text.GetString();
    }
  }

  std::unordered_map<uint32_t, std::string> texts_;
  std::mutex mutex_;
  std::set<uint32_t> missed_;
};

std::string ArgText(const Variant& arg) {
  switch (arg.type()) {
    case Variant::Type::kString:
      return arg.GetString();
    case Variant::Type::kNull:
      return std::string();
    default:
      return arg.ToString();
  }
}

}  // namespace

std::string MissingLocalizedStringText(uint32_t id) {
  char text[16];
  // %08X pads to eight upper-case digits, matching the key form: id 26 gives "[0x0000001A]", which
  // is 12 characters plus the terminator and fits the 16-byte buffer.
  std::snprintf(text, sizeof text, "[0x%08X]", id);
  return text;
}

std::string GetLocalizedString(uint32_t id) {
  StringTable& table = StringTable::Get();
  if (const std::string* text = table.Find(id)) return *text;
  const std::string placeholder = MissingLocalizedStringText(id);
  if (table.FirstMiss(id)) TLOG(1) << "localisation: no text for " << placeholder;
  return placeholder;
}

std::string GetAssetLocalizedString(uint32_t id) { return GetLocalizedString(id); }

bool HasLocalizedString(uint32_t id) { return StringTable::Get().Find(id) != nullptr; }

std::string GetCurrentLanguage() { return "en-us"; }

std::string FormatString(const std::string& format, const std::vector<Variant>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A doubled brace of either kind emits one literal brace and skips its twin, so "{{0}}" yields
    // "{0}" with no substitution.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    size_t end = i + 1;
    while (end < format.size() && end - i <= 3 && format[end] >= '0' && format[end] <= '9') ++end;
    if (end == i + 1 || end >= format.size() || format[end] != '}') {
      out.push_back(c);  // not a placeholder
      continue;
    }
    const size_t index = std::stoul(format.substr(i + 1, end - i - 1));
    if (index < args.size()) {
      out += ArgText(args[index]);
    } else {
      TLOG(1) << "FormatString: no argument for {" << index << "} in \"" << format << "\"";
      // The unmatched placeholder is copied verbatim: with two arguments, "{5}" stays "{5}".
      out.append(format, i, end - i + 1);
    }
    i = end;
  }
  return out;
}

std::string FormatString(uint32_t id, const std::vector<Variant>& args) {
  return FormatString(GetLocalizedString(id), args);
}

}  // namespace tarvix_common::utils
