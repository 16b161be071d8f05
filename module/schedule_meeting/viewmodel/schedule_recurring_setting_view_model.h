#pragma once

#include "base/variant/variant.h"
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

 private:
  void HandleOpenCustomRepeat();

  base::variant::Variant custom_data_;
};

}  // namespace schedule_meeting
