#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/host_api.h"

namespace framework::module {
class IModuleRuntime;
}

// Where modules register their desktop UI initialiser and uninitialiser at activation; the
// module initialiser asks for its desktop one to run (InitRuntimeLoader), and the host runs the
// uninitialisers at shutdown. UI thread only.
class HOST_API UiModuleLoaderRegister {
 public:
  using InitFunc = std::function<void(framework::module::IModuleRuntime* runtime)>;
  using UninitFunc = std::function<void()>;

  static UiModuleLoaderRegister* GetInstance();

  // A second registration of a name replaces the first (logged at level 4). False, logged at
  // level 1, for an empty name or a missing initialiser.
  bool Register(const std::string& name, InitFunc init, UninitFunc uninit);
  void Unregister(const std::string& name);
  bool IsRegistered(const std::string& name) const;
  // Registered names in registration order.
  std::vector<std::string> RegisteredNames() const;

  // Runs the initialiser registered for name with runtime (every call runs it; initialisers are
  // idempotent). False, logged at level 3, when nothing is registered under name.
  bool InitRuntimeLoader(const std::string& name, framework::module::IModuleRuntime* runtime);
  bool IsInitialized(const std::string& name) const;
  // Runs the uninitialiser of name if its initialiser ran since the last uninitialisation.
  bool UninitRuntimeLoader(const std::string& name);
  // Runs the uninitialisers of every initialised loader, the most recently initialised first.
  void UninitAll();

  // Forgets every registration without running anything (tests).
  void Clear();

 private:
  struct Entry {
    std::string name;
    InitFunc init;
    UninitFunc uninit;
  };

  UiModuleLoaderRegister();
  ~UiModuleLoaderRegister();
  const Entry* Find(const std::string& name) const;

  std::vector<Entry> entries_;
  // Names whose initialiser ran, in order of their first run since the last uninit.
  std::vector<std::string> initialized_;
};
