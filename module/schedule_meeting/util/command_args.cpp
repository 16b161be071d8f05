#include "schedule_meeting/util/command_args.h"

#include <limits>

#include <QString>

namespace schedule_meeting {

using base::variant::Variant;

bool ReadInteger(const Variant& value, int64_t* out) {
  if (value.IsInteger()) {
    // An unsigned value past the int64 range is not read as some other number.
    if (value.type() == Variant::Type::kUint64 &&
        value.GetUint64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return false;
    }
    *out = value.GetInt64();
    return true;
  }
  if (!value.IsString()) return false;
  bool ok = false;
  const qlonglong parsed = QString::fromStdString(value.StringRef()).trimmed().toLongLong(&ok);
  if (ok) *out = parsed;
  return ok;
}

bool ReadZoneOffset(const Variant& minutes, int32_t* seconds) {
  constexpr int64_t kMaxMinutes = 14 * 60;
  int64_t value = 0;
  if (!ReadInteger(minutes, &value) || value < -kMaxMinutes || value > kMaxMinutes) return false;
  *seconds = static_cast<int32_t>(value * 60);
  return true;
}

bool ReadUint32(const Variant& value, uint32_t* out) {
  if (!value.IsInteger()) return false;
  const int64_t v = value.GetInt64(-1);
  if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

bool ReadScheduleMeetingType(const Variant& value, uint32_t* out) {
  uint32_t type = 0;
  if (!ReadUint32(value, &type) || type > kLastScheduleMeetingType) return false;
  *out = type;
  return true;
}

int64_t ReadIndex(const Variant& args) {
  const Variant& value = args.IsMap() ? args.Get("index") : args;
  return value.IsInteger() ? value.GetInt64(-1) : -1;
}

std::string IdText(const Variant& value) {
  if (value.IsString()) return value.StringRef();
  if (!value.IsInteger()) return std::string();
  if (value.type() == Variant::Type::kUint64 || value.type() == Variant::Type::kUint32) {
    return std::to_string(value.GetUint64());
  }
  return std::to_string(value.GetInt64());
}

}  // namespace schedule_meeting
