#pragma once

#include "framework/tarvix/module_extension.h"

namespace schedule_meeting {

// The schedule button of the home navigation.
class ScheduleMeetingExtension : public tarvix::ModuleExtension {
 public:
  ScheduleMeetingExtension();
  ~ScheduleMeetingExtension() override;

  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;
};

}  // namespace schedule_meeting
