/*
 * Holds, for the whole process, named pairs of UI-loader initialiser and uninitialiser, plus the
 * names whose initialiser has run. InitRuntimeLoader runs an initialiser and records its name;
 * UninitRuntimeLoader removes the name and runs the matching uninitialiser; UninitAll does this
 * newest first. Entries sit in a vector in registration order and are found by linear search.
 */
#include "ui/loader/ui_module_loader_register.h"

#include <algorithm>

#include "base/log/log.h"

UiModuleLoaderRegister::UiModuleLoaderRegister() = default;
UiModuleLoaderRegister::~UiModuleLoaderRegister() = default;

UiModuleLoaderRegister* UiModuleLoaderRegister::GetInstance() {
  // Lives until exit: modules may register from their activation at any time.
  static auto* instance = new UiModuleLoaderRegister();
  return instance;
}

const UiModuleLoaderRegister::Entry* UiModuleLoaderRegister::Find(const std::string& name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
  // The pointer goes stale as soon as entries_ grows or shrinks, which is why callers copy the
  // functions out before running them.
  return it == entries_.end() ? nullptr : &*it;
}

bool UiModuleLoaderRegister::Register(const std::string& name, InitFunc init, UninitFunc uninit) {
  if (name.empty() || !init) {
    TLOG(1) << "ui module loader needs a name and an initialiser: \"" << name << "\"";
    return false;
  }
  // Replacing keeps the entry's place in the order and leaves any initialised mark as it is.
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      TLOG(4) << "ui module loader " << name << " registered again, replaced";
      entry.init = std::move(init);
      entry.uninit = std::move(uninit);
      return true;
    }
  }
  // uninit may be empty; UninitRuntimeLoader then only clears the mark.
  entries_.push_back(Entry{name, std::move(init), std::move(uninit)});
  TLOG(6) << "ui module loader registered: " << name;
  return true;
}

void UiModuleLoaderRegister::Unregister(const std::string& name) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                 entries_.end());
  // The initialised mark is dropped without running the uninitialiser.
  initialized_.erase(std::remove(initialized_.begin(), initialized_.end(), name), initialized_.end());
}

bool UiModuleLoaderRegister::IsRegistered(const std::string& name) const { return Find(name) != nullptr; }

std::vector<std::string> UiModuleLoaderRegister::RegisteredNames() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

bool UiModuleLoaderRegister::InitRuntimeLoader(const std::string& name, framework::module::IModuleRuntime* runtime) {
  const Entry* entry = Find(name);
  if (!entry) {
    TLOG(3) << "no ui module loader registered for " << name;
    return false;
  }
  // A copy: the initialiser may register loaders itself.
  InitFunc init = entry->init;
  // A name is recorded only at its first run, so repeated inits keep its place in the order
  // UninitAll reverses.
  if (std::find(initialized_.begin(), initialized_.end(), name) == initialized_.end()) initialized_.push_back(name);
  TLOG(6) << "init ui module loader " << name;
  init(runtime);
  return true;
}

bool UiModuleLoaderRegister::IsInitialized(const std::string& name) const {
  return std::find(initialized_.begin(), initialized_.end(), name) != initialized_.end();
}

bool UiModuleLoaderRegister::UninitRuntimeLoader(const std::string& name_ref) {
  // A copy: the name may live in initialized_ (UninitAll passes its last element).
  const std::string name = name_ref;
  auto it = std::find(initialized_.begin(), initialized_.end(), name);
  if (it == initialized_.end()) return false;
  // Erased before the uninitialiser runs, so a call back here for the same name from inside it
  // returns false.
  initialized_.erase(it);
  const Entry* entry = Find(name);
  // A name that was unregistered after init still gives true, with nothing run.
  UninitFunc uninit = entry ? entry->uninit : UninitFunc();
  TLOG(6) << "uninit ui module loader " << name;
  if (uninit) uninit();
  return true;
}

void UiModuleLoaderRegister::UninitAll() {
  while (!initialized_.empty()) UninitRuntimeLoader(initialized_.back());
}

void UiModuleLoaderRegister::Clear() {
  entries_.clear();
  // No uninitialiser runs.
  initialized_.clear();
}
