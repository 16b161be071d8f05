/*
 * Turns loosely typed Variant values into checked integers, zone offsets, meeting types, list
 * indexes and id text, mostly by wrapping the framework's integer readers. Each bool reader writes
 * its output only on success, so the caller's value is unchanged on failure.
 */
#include "schedule_meeting/util/command_args.h"

#include "framework/viewmodel/command_args.h"

namespace schedule_meeting {

using base::variant::Variant;

bool ReadInteger(const Variant& value, int64_t* out) {
  const framework::ArgResult<int64_t> result = framework::ReadInt64(value, framework::IntegerText::kAccepted);
  if (result.ok()) *out = *result.value;
  return result.ok();
}

bool ReadZoneOffset(const Variant& minutes, int32_t* seconds) {
  // 14 hours in minutes. For example, 330 gives 19800 seconds and 841 is refused; the range check
  // also keeps value * 60 within int32.
  constexpr int64_t kMaxMinutes = 14 * 60;
  int64_t value = 0;
  if (!ReadInteger(minutes, &value) || value < -kMaxMinutes || value > kMaxMinutes) return false;
  *seconds = static_cast<int32_t>(value * 60);
  return true;
}

bool ReadUint32(const Variant& value, uint32_t* out) {
  const framework::ArgResult<uint32_t> result = framework::ReadUint32(value);
  if (result.ok()) *out = *result.value;
  return result.ok();
}

bool ReadScheduleMeetingType(const Variant& value, uint32_t* out) {
  uint32_t type = 0;
  if (!ReadUint32(value, &type) || type > kLastScheduleMeetingType) return false;
  *out = type;
  return true;
}

int64_t ReadIndex(const Variant& args) {
  // A map without an index, or a value the reader refuses, gives -1.
  return framework::ReadInt64(args.IsMap() ? args.Get("index") : args).value.value_or(-1);
}

std::string IdText(const Variant& value) {
  if (value.IsString()) return value.StringRef();
  if (!value.IsInteger()) return std::string();
  // Unsigned types go through GetUint64 so values above INT64_MAX print without a sign.
  if (value.type() == Variant::Type::kUint64 || value.type() == Variant::Type::kUint32) {
    return std::to_string(value.GetUint64());
  }
  return std::to_string(value.GetInt64());
}

}  // namespace schedule_meeting
