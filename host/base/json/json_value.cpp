/*
 * Wraps a Variant as a JSON view. Parsing goes through Variant::FromJson, and lookups and sizes
 * are delegated to the Variant. Styled output first converts the Variant tree recursively into
 * nlohmann::json, then dumps it. The conversion turns pointers and non-finite doubles into null,
 * and hides secret-keyed map members unless they are bool or null.
 */
#include "base/json/json_value.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/log/log.h"

namespace base::json {
namespace {

using base::variant::Variant;

// Secret members become "***" (see Variant::ToSafeString): the styled text is for logs.
nlohmann::json ToNlohmann(const Variant& v) {
  // Signed types are read through GetInt64 and unsigned types through GetUint64, so a uint64 above
  // INT64_MAX keeps every digit in the output.
  switch (v.type()) {
    case Variant::Type::kNull:
    case Variant::Type::kPointer: return nullptr;
    case Variant::Type::kBool: return v.GetBoolean();
    case Variant::Type::kInt32:
    case Variant::Type::kInt64: return v.GetInt64();
    case Variant::Type::kUint32:
    case Variant::Type::kUint64: return v.GetUint64();
    case Variant::Type::kDouble: {
      double d = v.GetDouble();
      // JSON has no NaN or infinity, so those values print as null instead of making the dump
      // invalid.
      return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
    }
    case Variant::Type::kString: return v.StringRef();
    case Variant::Type::kArray: {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& item : v.AsArray()) out.push_back(ToNlohmann(item));
      return out;
    }
    case Variant::Type::kMap: {
      nlohmann::json out = nlohmann::json::object();
      for (const auto& [key, item] : v.AsMap()) {
        // A bool or null under a secret key carries nothing to hide and stays visible: {"token":
        // null} prints null.
        const bool hidden = base::variant::IsSecretKey(key) && !item.IsBool() && !item.IsNull();
        out[key] = hidden ? nlohmann::json("***") : ToNlohmann(item);
      }
      return out;
    }
  }
  // Reached only for a type value outside the listed cases, which prints as null.
  return nullptr;
}

}  // namespace

JsonValue::JsonValue(Variant value) : value_(std::move(value)) {}

bool JsonValue::ParseFromJson(const std::string& text) {
  bool ok = false;
  // FromJson reports success through ok. The log line gives only the text's length, never its
  // content.
  value_ = Variant::FromJson(text, &ok);
  if (!ok) TLOG(3) << "JsonValue: malformed JSON text (" << text.size() << " bytes)";
  return ok;
}

bool JsonValue::IsInt64() const {
  // Only kUint64 needs a range check, and other integral types pass. For example,
  // 9223372036854775807 passes while 9223372036854775808 does not.
  return value_.IsInteger() && (value_.type() != Variant::Type::kUint64 ||
                                value_.GetUint64() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
}

JsonValue JsonValue::operator[](const std::string& key) const {
  const Variant* found = value_.Find(key);
  // A missing key yields a default-constructed JsonValue, which reads as null.
  return found ? JsonValue(*found) : JsonValue();
}

JsonValue JsonValue::At(size_t index) const { return JsonValue(value_.At(index)); }

bool JsonValue::HasMember(const std::string& key) const { return value_.Has(key); }

// Scalars report 0, whatever Variant::Size would say for them.
size_t JsonValue::Size() const { return IsObject() || IsArray() ? value_.Size() : 0; }

std::string JsonValue::ToStyledString() const {
  // Invalid UTF-8 is replaced rather than thrown on: this text goes to logs.
  return ToNlohmann(value_).dump(3, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace base::json
