#include "base/future/future_client.h"

namespace base::future {

const char* FutureErrorName(FutureError error) {
  switch (error) {
    case FutureError::kNone: return "none";
    case FutureError::kInvalidFuture: return "invalid future";
    case FutureError::kUninitializedValue: return "uninitialized value";
    case FutureError::kWrongThread: return "wrong thread";
  }
  return "unknown";
}

namespace internal {

bool CheckOwnerThread(std::thread::id owner) {
  if (std::this_thread::get_id() == owner) return true;
  // The futures have no cross-thread hand-off; a second thread must not touch them.
  TLOG(1) << "assertion failed: multithread found, use ThreadSafeFutureScope!";
  return false;
}

}  // namespace internal
}  // namespace base::future
