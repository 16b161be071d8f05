#pragma once

#include <optional>
#include <utility>

#include "base/host_api.h"
#include "base/log/log.h"

namespace base::future {

enum class FutureError {
  kNone,
  kInvalidFuture,       // a default-constructed FutureClient
  kUninitializedValue,  // read before the producer set it
  kWrongThread,         // used from a thread other than the one that created it
};

HOST_API const char* FutureErrorName(FutureError error);

// The outcome of reading a future: a value or the error why there is none.
// Nothing is thrown across components, so "reading an unset value" is this error
// rather than an exception; callers test ok() or use value_or().
template <typename T>
class FutureValue {
 public:
  explicit FutureValue(FutureError error) : error_(error) {}
  explicit FutureValue(T value) : value_(std::move(value)) {}

  bool ok() const { return value_.has_value(); }
  FutureError error() const { return error_; }
  // The value; on error a default-constructed T, after a level-1 log line.
  const T& value() const {
    if (value_) return *value_;
    TLOG(1) << "future value read without a value: " << FutureErrorName(error_);
    static const T kEmpty{};
    return kEmpty;
  }
  T value_or(T def) const { return value_ ? *value_ : std::move(def); }

 private:
  std::optional<T> value_;
  FutureError error_ = FutureError::kNone;
};

}  // namespace base::future
