/*
 * Lazily creates the module runtime once under a process-wide spin flag and registers it with the
 * host's scope-singleton clean-up. That clean-up clears the global pointer before deleting the
 * object, so a later GetInstance makes a fresh one.
 */
#include "schedule_meeting/nx_schedule_meeting_nx_module_runtime.h"

#include <atomic>

#include "base/scope_singleton.h"

namespace schedule_meeting {

namespace {

std::atomic<bool> g_spin_flag{false};
NXScheduleMeetingNXModuleRuntime* g_instance = nullptr;

// The creation is rare and short, so a spin flag is enough to make it happen once.
class SpinGuard {
 public:
  SpinGuard() {
    // Busy-waits until this thread is the one that turns the flag from false to true; the acquire
    // here pairs with the release in the destructor, so writes made under the guard are seen by
    // the next holder.
    while (g_spin_flag.exchange(true, std::memory_order_acquire)) {
    }
  }
  ~SpinGuard() { g_spin_flag.store(false, std::memory_order_release); }
  SpinGuard(const SpinGuard&) = delete;
  SpinGuard& operator=(const SpinGuard&) = delete;
};

}  // namespace

NXScheduleMeetingNXModuleRuntime::NXScheduleMeetingNXModuleRuntime() = default;
NXScheduleMeetingNXModuleRuntime::~NXScheduleMeetingNXModuleRuntime() = default;

NXScheduleMeetingNXModuleRuntime* NXScheduleMeetingNXModuleRuntime::GetInstance() {
  SpinGuard guard;
  if (!g_instance) {
    g_instance = new NXScheduleMeetingNXModuleRuntime();
    base::RegisterScopeSingleton(g_instance, [](void* context) {
      {
        SpinGuard clear_guard;
        if (g_instance == context) g_instance = nullptr;
      }
      // The delete runs after the inner guard is released, so the flag is free while the
      // destructor runs.
      delete static_cast<NXScheduleMeetingNXModuleRuntime*>(context);
    });
  }
  return g_instance;
}

}  // namespace schedule_meeting
