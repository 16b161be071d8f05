#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace base::json {

// A parsed JSON document for code that reads server replies by key.
// It is a view over a Variant, so copies and sub-values are O(1) and
// 64-bit integers keep every digit. Reading never fails: a missing key or
// a value of another type reads as null / the given default.
class HOST_API JsonValue {
 public:
  JsonValue() = default;
  explicit JsonValue(base::variant::Variant value);

  // Replaces this value with the parsed text. On malformed text it returns false,
  // logs at level 3 and leaves the value null.
  bool ParseFromJson(const std::string& text);

  // The member `key` of an object; null for a missing key or a non-object.
  JsonValue operator[](const std::string& key) const;
  JsonValue operator[](const char* key) const { return (*this)[std::string(key ? key : "")]; }
  // The element `index` of an array; null when out of range or not an array.
  // (Not operator[]: a literal 0 would be ambiguous with the key overloads.)
  JsonValue At(size_t index) const;
  bool HasMember(const std::string& key) const;
  // Members of an object or elements of an array, else 0.
  size_t Size() const;

  bool IsNull() const { return value_.IsNull(); }
  bool IsObject() const { return value_.IsMap(); }
  bool IsArray() const { return value_.IsArray(); }
  bool IsString() const { return value_.IsString(); }
  bool IsBool() const { return value_.IsBool(); }
  // Integral JSON numbers only ("3", not "3.0").
  bool IsInteger() const { return value_.IsInteger(); }
  // An integer that int64_t holds: AsInteger reads it exactly (a larger one reads as the default).
  bool IsInt64() const;
  bool IsNumber() const { return value_.IsNumber(); }

  std::string AsString(const std::string& def = std::string()) const { return value_.GetString(def); }
  // Any number with an integral value that fits; else `def`.
  int64_t AsInteger(int64_t def = 0) const { return value_.GetInt64(def); }
  uint64_t AsUInt64(uint64_t def = 0) const { return value_.GetUint64(def); }
  double AsDouble(double def = 0.0) const { return value_.GetDouble(def); }
  bool AsBool(bool def = false) const { return value_.GetBoolean(def); }

  // Sets a member, turning a null value into an object; false on other types.
  bool Set(const std::string& key, JsonValue value) { return value_.Set(key, std::move(value.value_)); }

  // Indented, human-readable text ending in a newline, for logs: the values of secret keys
  // (tokens, passwords, signatures...) read "***", as in Variant::ToSafeString.
  std::string ToStyledString() const;
  // Compact text.
  std::string ToString() const { return value_.ToString(); }

  const base::variant::Variant& ToVariant() const { return value_; }

 private:
  base::variant::Variant value_;
};

}  // namespace base::json
