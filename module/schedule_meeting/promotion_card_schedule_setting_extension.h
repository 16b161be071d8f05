#pragma once

#include "framework/tarvix/module_extension.h"

namespace schedule_meeting {

// The promotion card of the schedule form. It is shown while the account's paid resources are
// in the recycle state, and follows the profile model's account events.
class PromotionCardScheduleSettingExtension : public tarvix::ModuleExtension {
 public:
  PromotionCardScheduleSettingExtension();
  ~PromotionCardScheduleSettingExtension() override;

  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  void OnInit(const base::variant::Variant& params) override;
  void OnUninit() override;
  int GetViewModelType() override;
};

}  // namespace schedule_meeting
