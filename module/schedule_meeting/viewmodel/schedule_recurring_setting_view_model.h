#pragma once

#include <vector>

#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace schedule_meeting {

// Behind the page that chooses a repeat rule: its titles, and the way to the custom rule page,
// which gets the schedule form's "recurring_custom_data" as it came in the route.
class ScheduleRecurringSettingViewModel : public framework::StatefulViewModel {
 public:
  ScheduleRecurringSettingViewModel();
  ~ScheduleRecurringSettingViewModel() override;

  void OnViewCreated() override;
  // {"recurring_custom_data": map}
  void OnNewParams(const base::variant::Variant& params) override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;

 private:
  static const framework::Command<ScheduleRecurringSettingViewModel> kCommands[];

  void HandleOpenCustomRepeat();

  base::variant::Variant custom_data_;
};

}  // namespace schedule_meeting
