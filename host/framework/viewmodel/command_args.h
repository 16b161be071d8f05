#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// Why a command argument was not read.
enum class ArgError { kNone, kMissing, kWrongType, kOutOfRange };
HOST_API const char* ArgErrorName(ArgError error);

// Whether an integer may also come as decimal text ("42", white space around ignored), as route
// parameters and some extension data carry it.
enum class IntegerText { kRejected, kAccepted };

template <typename T>
struct ArgResult {
  std::optional<T> value;
  ArgError error = ArgError::kNone;
  bool ok() const { return value.has_value(); }
};

// Pure readers of one value: no logging. Integers accept every Variant integer type whose value fits T
// (anything else that is an integer is kOutOfRange); bool accepts bool only; double accepts any number;
// string accepts string only. A null value is kMissing.
HOST_API ArgResult<bool> ReadBool(const base::variant::Variant& value);
HOST_API ArgResult<int32_t> ReadInt32(const base::variant::Variant& value, IntegerText text = IntegerText::kRejected);
HOST_API ArgResult<int64_t> ReadInt64(const base::variant::Variant& value, IntegerText text = IntegerText::kRejected);
HOST_API ArgResult<uint32_t> ReadUint32(const base::variant::Variant& value, IntegerText text = IntegerText::kRejected);
HOST_API ArgResult<uint64_t> ReadUint64(const base::variant::Variant& value, IntegerText text = IntegerText::kRejected);
HOST_API ArgResult<double> ReadDouble(const base::variant::Variant& value);
HOST_API ArgResult<std::string> ReadString(const base::variant::Variant& value);

template <typename T>
ArgResult<T> ReadArg(const base::variant::Variant& value, IntegerText text = IntegerText::kRejected) {
  if constexpr (std::is_same_v<T, bool>) return ReadBool(value);
  else if constexpr (std::is_same_v<T, int32_t>) return ReadInt32(value, text);
  else if constexpr (std::is_same_v<T, int64_t>) return ReadInt64(value, text);
  else if constexpr (std::is_same_v<T, uint32_t>) return ReadUint32(value, text);
  else if constexpr (std::is_same_v<T, uint64_t>) return ReadUint64(value, text);
  else if constexpr (std::is_same_v<T, double>) return ReadDouble(value);
  else if constexpr (std::is_same_v<T, std::string>) return ReadString(value);
  else static_assert(!sizeof(T), "no reader for this type");
}

// The one place a rejected command argument is logged: level 1, with the command id and the key
// (never the value, which may be a secret).
HOST_API void LogRejectedArg(int command, const std::string& key, ArgError error);

// The argument of one command, read key by key. Get logs every rejection, a missing key included;
// Find logs a present value of the wrong type or range and answers nullopt quietly when the key is
// absent. A key of "" reads the argument itself (commands whose argument is a bare value).
class HOST_API CommandArgs {
 public:
  CommandArgs(int command, const base::variant::Variant& args) : command_(command), args_(args) {}

  template <typename T>
  std::optional<T> Get(const std::string& key, IntegerText text = IntegerText::kRejected) const {
    return Take(key, ReadArg<T>(At(key), text), /*missing_ok=*/false);
  }
  template <typename T>
  std::optional<T> Find(const std::string& key, IntegerText text = IntegerText::kRejected) const {
    return Take(key, ReadArg<T>(At(key), text), /*missing_ok=*/true);
  }
  // Reads without logging.
  template <typename T>
  ArgResult<T> Read(const std::string& key, IntegerText text = IntegerText::kRejected) const {
    return ReadArg<T>(At(key), text);
  }

  int command() const { return command_; }
  const base::variant::Variant& raw() const { return args_; }

 private:
  base::variant::Variant At(const std::string& key) const;
  template <typename T>
  std::optional<T> Take(const std::string& key, ArgResult<T> result, bool missing_ok) const {
    if (!result.ok() && !(missing_ok && result.error == ArgError::kMissing)) LogRejectedArg(command_, key, result.error);
    return result.value;
  }

  int command_;
  const base::variant::Variant& args_;
};

}  // namespace framework
