#pragma once

#include <functional>

#include "base/host_api.h"

namespace base {

// Process-wide objects created lazily (possibly from any thread) that the host tears down
// at shutdown, after the modules are deactivated and before the libraries unload.
// The deleter receives `context`. Deleters run in reverse order of registration.
HOST_API void RegisterScopeSingleton(void* context, std::function<void(void*)> deleter);

// Called once by the host at shutdown. A deleter that registers another singleton has it
// run in the same pass. Safe to call again; each deleter runs once.
HOST_API void RunScopeSingletonDeleters();

}  // namespace base
