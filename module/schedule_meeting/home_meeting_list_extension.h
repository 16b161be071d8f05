#pragma once

#include "framework/tarvix/module_extension.h"

namespace schedule_meeting {

// The upcoming-meetings list of the home page's list container.
class HomeMeetingListExtension : public tarvix::ModuleExtension {
 public:
  HomeMeetingListExtension();
  ~HomeMeetingListExtension() override;

  // Reports no properties.
  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;
};

}  // namespace schedule_meeting
