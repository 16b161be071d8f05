/*
 * Reads typed values from a command's Variant argument, checking null, then type, then range, and
 * reports which check failed. Integers of any stored kind, and decimal text when allowed, are
 * first brought to a sign-and-magnitude form, so one range check serves all four integer targets.
 * CommandArgs looks up a key, hands the value to these readers and logs rejections through
 * LogRejectedArg.
 */
#include "framework/viewmodel/command_args.h"

#include <limits>

#include <QString>

#include "base/log/log.h"

namespace framework {

using base::variant::Variant;

namespace {

// An integer value as sign and magnitude, so every stored kind compares against every target range.
struct Integral {
  bool negative = false;
  uint64_t magnitude = 0;
};

std::optional<Integral> IntegralOf(const Variant& value, IntegerText text) {
  if (value.IsInteger()) {
    if (value.type() == Variant::Type::kUint32 || value.type() == Variant::Type::kUint64) {
      return Integral{false, value.GetUint64()};
    }
    const int64_t v = value.GetInt64();
    // Negating v+1 and then adding one avoids overflow at the minimum: INT64_MIN gives
    // 9223372036854775807 + 1, which is 2^63 as an unsigned magnitude.
    return v < 0 ? Integral{true, static_cast<uint64_t>(-(v + 1)) + 1} : Integral{false, static_cast<uint64_t>(v)};
  }
  // Text is tried as signed first, then as unsigned for values above the int64 range such as
  // "18446744073709551615". Empty or non-numeric text fails both and ends as kWrongType.
  if (text == IntegerText::kAccepted && value.IsString()) {
    const QString trimmed = QString::fromStdString(value.StringRef()).trimmed();
    bool ok = false;
    const qlonglong parsed = trimmed.toLongLong(&ok);
    if (ok) return parsed < 0 ? Integral{true, static_cast<uint64_t>(-(parsed + 1)) + 1}
                              : Integral{false, static_cast<uint64_t>(parsed)};
    const qulonglong unsigned_parsed = trimmed.toULongLong(&ok);
    if (ok) return Integral{false, unsigned_parsed};
  }
  return std::nullopt;
}

template <typename T>
ArgResult<T> ReadIntegral(const Variant& value, IntegerText text) {
  // Null is checked before the type, so an absent key reads as kMissing, which Find lets pass
  // without logging.
  if (value.IsNull()) return {std::nullopt, ArgError::kMissing};
  const std::optional<Integral> integral = IntegralOf(value, text);
  if (!integral) return {std::nullopt, ArgError::kWrongType};
  if (integral->negative) {
    if constexpr (std::is_unsigned_v<T>) {
      return {std::nullopt, ArgError::kOutOfRange};
    } else {
      // -(min+1) fits; the magnitude of min itself is one more.
      const uint64_t limit = static_cast<uint64_t>(-(std::numeric_limits<T>::min() + 1)) + 1;
      // For int32 the limit is 2147483648, so a magnitude of 2147483648 becomes -2147483647 - 1 =
      // -2147483648, while 2147483649 is out of range.
      if (integral->magnitude > limit) return {std::nullopt, ArgError::kOutOfRange};
      return {static_cast<T>(-static_cast<int64_t>(integral->magnitude - 1) - 1), ArgError::kNone};
    }
  }
  // Positive values need only the type's maximum: 4294967296 read as uint32 exceeds 4294967295 and
  // is kOutOfRange.
  if (integral->magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
    return {std::nullopt, ArgError::kOutOfRange};
  }
  return {static_cast<T>(integral->magnitude), ArgError::kNone};
}

}  // namespace

const char* ArgErrorName(ArgError error) {
  switch (error) {
    case ArgError::kNone: return "none";
    case ArgError::kMissing: return "missing";
    case ArgError::kWrongType: return "wrong type";
    case ArgError::kOutOfRange: return "out of range";
  }
  // Reached only for a value outside the enum's four names.
  return "unknown";
}

ArgResult<bool> ReadBool(const Variant& value) {
  if (value.IsNull()) return {std::nullopt, ArgError::kMissing};
  if (!value.IsBool()) return {std::nullopt, ArgError::kWrongType};
  return {value.GetBoolean(), ArgError::kNone};
}

ArgResult<int32_t> ReadInt32(const Variant& value, IntegerText text) { return ReadIntegral<int32_t>(value, text); }
ArgResult<int64_t> ReadInt64(const Variant& value, IntegerText text) { return ReadIntegral<int64_t>(value, text); }
ArgResult<uint32_t> ReadUint32(const Variant& value, IntegerText text) { return ReadIntegral<uint32_t>(value, text); }
ArgResult<uint64_t> ReadUint64(const Variant& value, IntegerText text) { return ReadIntegral<uint64_t>(value, text); }

ArgResult<double> ReadDouble(const Variant& value) {
  if (value.IsNull()) return {std::nullopt, ArgError::kMissing};
  if (!value.IsNumber()) return {std::nullopt, ArgError::kWrongType};
  return {value.GetDouble(), ArgError::kNone};
}

ArgResult<std::string> ReadString(const Variant& value) {
  if (value.IsNull()) return {std::nullopt, ArgError::kMissing};
  if (!value.IsString()) return {std::nullopt, ArgError::kWrongType};
  return {value.StringRef(), ArgError::kNone};
}

// An empty key means the bare argument was read, so the log shows "<value>" in its place.
void LogRejectedArg(int command, const std::string& key, ArgError error) {
  TLOG(1) << "malformed input: command " << command << " argument '" << (key.empty() ? "<value>" : key) << "' "
          << ArgErrorName(error);
}

Variant CommandArgs::At(const std::string& key) const {
  if (key.empty()) return args_;
  return args_.Get(key);
}

}  // namespace framework
