/*
 * Keeps a mutex-guarded list of context/deleter pairs. RunScopeSingletonDeleters drains the list
 * from the back, so singletons are torn down in reverse order of registration. Each pair is
 * removed under the lock and its deleter runs outside it, so a deleter that registers another
 * singleton only appends to the list.
 */
#include "base/scope_singleton.h"

#include <mutex>
#include <utility>
#include <vector>

#include "base/log/log.h"

namespace base {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<void*, std::function<void(void*)>>> entries;
};

Registry& GetRegistry() {
  static Registry* registry = new Registry();  // outlives static destructors that might register
  return *registry;
}

}  // namespace

void RegisterScopeSingleton(void* context, std::function<void(void*)> deleter) {
  // An empty std::function could not be called at shutdown, so it is refused here.
  if (!deleter) {
    TLOG(1) << "RegisterScopeSingleton: empty deleter ignored";
    return;
  }
  Registry& registry = GetRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.entries.emplace_back(context, std::move(deleter));
}

void RunScopeSingletonDeleters() {
  Registry& registry = GetRegistry();
  for (;;) {
    std::pair<void*, std::function<void(void*)>> entry;
    {
      std::lock_guard<std::mutex> lock(registry.mutex);
      // The loop ends only on an empty list, so entries appended by deleters run in this pass. A
      // second call finds nothing to run.
      if (registry.entries.empty()) return;
      entry = std::move(registry.entries.back());
      registry.entries.pop_back();
    }
    // Outside the lock: a deleter may log or register.
    entry.second(entry.first);
  }
}

}  // namespace base
