#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/host_api.h"

class QTimer;

namespace base::threading {

// A one-shot or repeating timer whose callback runs on the thread that created it
// (the UI thread in this client). Destroying or stopping it means the callback never
// runs again; the callback may destroy or restart its own timer.
class HOST_API Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts, or restarts with the new settings. A negative interval counts as 0.
  void Start(int64_t interval_ms, bool repeating, std::function<void()> callback);
  void Stop();
  // Until a one-shot timer fired, or until a repeating timer is stopped.
  bool IsRunning() const;

 private:
  void Fire();

  std::unique_ptr<QTimer> timer_;
  std::function<void()> callback_;
};

// Timers are held by std::unique_ptr: releasing the pointer cancels the timer.
HOST_API std::unique_ptr<Timer> CreateTimer();

}  // namespace base::threading
