/*
 * Gives the runtime interface's virtual destructor one out-of-line definition.
 */
#include "framework/module/module_runtime.h"

namespace framework::module {

IModuleRuntime::~IModuleRuntime() = default;

}  // namespace framework::module
