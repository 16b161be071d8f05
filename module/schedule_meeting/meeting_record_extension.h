#pragma once

#include "framework/tarvix/module_extension.h"

namespace schedule_meeting {

// The meeting list as a tab of the home page's meeting-info tabs.
class MeetingRecordExtension : public tarvix::TabExtension {
 public:
  static constexpr uint32_t kTabNameStringId = 2788054968;  // 0xA62E57B8

  MeetingRecordExtension();
  ~MeetingRecordExtension() override;

  // Reports no properties.
  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;
  // {"tab_name", "tab_icon_path_normal", "tab_icon_path_select", "tab_style_type"}
  base::variant::Variant GetTabInfo() override;
};

}  // namespace schedule_meeting
