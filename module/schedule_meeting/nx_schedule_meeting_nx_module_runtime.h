#pragma once

#include "framework/nxui/nx_module_runtime_base.h"

namespace schedule_meeting {

// The module's cross-platform UI runtime: a lazily made process-wide singleton, safe to reach
// first from any thread; the host's scope-singleton clean-up destroys it.
class NXScheduleMeetingNXModuleRuntime : public nxui::ext::NXModuleRuntimeBase {
 public:
  static NXScheduleMeetingNXModuleRuntime* GetInstance();
  ~NXScheduleMeetingNXModuleRuntime() override;

 private:
  NXScheduleMeetingNXModuleRuntime();
};

}  // namespace schedule_meeting
