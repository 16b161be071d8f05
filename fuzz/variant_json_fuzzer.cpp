// JSON text as the host reads it from servers, settings and web pages: Variant::FromJson and
// JsonValue::ParseFromJson. What parses must print back to text that parses to an equal value,
// the log renderings must hide every secret member, and copies must not share writes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json/json_value.h"
#include "base/variant/variant.h"
#include "support/fuzz_env.h"

namespace {

using base::variant::Variant;

// `safe` is `value` as a log shows it: the same shape, with "***" for what a secret key holds.
void CheckRedacted(const Variant& value, const Variant& safe) {
  if (value.IsMap()) {
    FUZZ_CHECK(safe.IsMap() && safe.Size() == value.Size());
    for (const auto& [key, item] : value.AsMap()) {
      const Variant* shown = safe.Find(key);
      FUZZ_CHECK(shown != nullptr);
      if (base::variant::IsSecretKey(key) && !item.IsBool() && !item.IsNull()) {
        FUZZ_CHECK(shown->IsString() && shown->StringRef() == "***");
      } else {
        CheckRedacted(item, *shown);
      }
    }
  } else if (value.IsArray()) {
    FUZZ_CHECK(safe.IsArray() && safe.Size() == value.Size());
    for (size_t i = 0; i < value.Size(); ++i) CheckRedacted(value.At(i), safe.At(i));
  } else {
    FUZZ_CHECK(safe == value);
  }
}

Variant MustParse(const std::string& text) {
  bool ok = false;
  Variant value = Variant::FromJson(text, &ok);
  FUZZ_CHECK(ok);
  return value;
}

// A write through a copy leaves the original as it was (copy-on-write storage).
void CheckCopiesAreIndependent(const Variant& value, const std::string& text) {
  Variant copy = value;
  if (value.IsMap()) {
    copy.Set("\x01fuzz", Variant(true));
    if (!value.AsMap().empty()) copy.MutableMap().begin()->second = Variant(int32_t{7});
  } else if (value.IsArray()) {
    copy.Add(Variant(true));
    if (value.Size() > 0) copy.MutableArray().front() = Variant(int32_t{7});
  } else {
    copy = Variant("replaced");
  }
  FUZZ_CHECK(value.ToString() == text);
}

// Typed getters never throw and agree with the type they read.
void ReadEveryWay(const Variant& value) {
  (void)value.GetBoolean();
  (void)value.GetInt32(-1);
  (void)value.GetUint32(1);
  const int64_t as_int64 = value.GetInt64(-1);
  (void)value.GetUint64(1);
  (void)value.GetDouble(0.5);
  (void)value.GetString("def");
  if (value.IsInteger() && as_int64 != -1) FUZZ_CHECK(Variant(as_int64) == value);
  if (!value.IsString()) FUZZ_CHECK(value.GetString("def") == "def");
  (void)value.At(0);
  (void)value.Get("a");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kCore);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool ok = false;
  const Variant value = Variant::FromJson(text, &ok);
  base::json::JsonValue json;
  FUZZ_CHECK(json.ParseFromJson(text) == ok);
  if (!ok) {
    FUZZ_CHECK(value.IsNull() && json.IsNull());
    return 0;
  }
  FUZZ_CHECK(json.ToVariant() == value);

  const std::string compact = value.ToString();
  const Variant reparsed = MustParse(compact);
  FUZZ_CHECK(reparsed == value);
  FUZZ_CHECK(reparsed.ToString() == compact);

  const Variant safe = MustParse(value.ToSafeString());
  CheckRedacted(value, safe);
  FUZZ_CHECK(MustParse(json.ToStyledString()) == safe);

  CheckCopiesAreIndependent(value, compact);
  ReadEveryWay(value);
  for (const auto& [key, item] : value.AsMap()) {
    FUZZ_CHECK(value.Has(key) && value.Get(key) == item && json[key].ToVariant() == item);
    ReadEveryWay(item);
  }
  for (size_t i = 0; i < value.Size() && value.IsArray(); ++i) ReadEveryWay(json.At(i).ToVariant());
  return 0;
}
