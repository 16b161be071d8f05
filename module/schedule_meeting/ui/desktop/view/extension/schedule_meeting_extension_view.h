#pragma once

#include "ui/view/home_option_extension_base_view.h"

namespace schedule_meeting {

// The schedule button of the home navigation, bound to ScheduleMeetingViewModel.
class ScheduleMeetingExtensionView : public HomeOptionExtensionBaseView {
 public:
  explicit ScheduleMeetingExtensionView(framework::module::IModuleRuntime* runtime = nullptr);
  ~ScheduleMeetingExtensionView() override;

 protected:
  void OnViewModelBound() override;
  void BuildFrame(QWidget* frame) override;
  void OnOptionClicked() override;
};

}  // namespace schedule_meeting
