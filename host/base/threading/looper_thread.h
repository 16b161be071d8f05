#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/host_api.h"

class QObject;

namespace base::threading {

using Task = std::function<void()>;

// Runs tasks on one thread's Qt event loop, after the event being handled.
// The main looper belongs to the UI thread (the thread of the QCoreApplication);
// posting to it is safe from any thread and the task always runs on the UI thread.
class HOST_API LooperThread {
 public:
  ~LooperThread();
  LooperThread(const LooperThread&) = delete;
  LooperThread& operator=(const LooperThread&) = delete;

  // The UI thread's looper; it lives until the process exits.
  static std::shared_ptr<LooperThread> MainLooper();
  // The calling thread's looper (the main looper on the UI thread). On another thread its
  // tasks run only while that thread runs a Qt event loop.
  static std::shared_ptr<LooperThread> CurrentLooper();

  // Tasks posted from one thread run in the order they were posted. Empty tasks are ignored.
  void PostTask(Task task);
  // Runs `task` after at least `delay_ms` milliseconds (negative counts as 0).
  void PostDelayedTask(Task task, int64_t delay_ms);
  // True when called on the thread this looper runs tasks on.
  bool BelongsToCurrentThread() const;

 private:
  explicit LooperThread(QObject* receiver);

  // Lives in the looper's thread; tasks are delivered to it as queued calls.
  QObject* receiver_;
};

}  // namespace base::threading
