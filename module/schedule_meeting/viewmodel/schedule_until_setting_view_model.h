#pragma once

#include <vector>

#include <cstdint>
#include <string>

#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace schedule_meeting {

// Behind the page that sets how a series ends: on a date or after a number of occurrences
// within the page's limits. On confirm it answers the schedule form that opened it
// (schedule_recurring_answer.h).
class ScheduleUntilSettingViewModel : public framework::StatefulViewModel {
 public:
  ScheduleUntilSettingViewModel();
  ~ScheduleUntilSettingViewModel() override;

  void OnViewCreated() override;
  // "schedule_form_id", "until_type", "until_date", "until_times", "min_times", "max_times",
  // "time_zone_id" (the zone the date is shown in; empty: the local zone).
  void OnNewParams(const base::variant::Variant& params) override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;

 private:
  static const framework::Command<ScheduleUntilSettingViewModel> kCommands[];

  void HandleSetCount(const base::variant::Variant& args);
  void HandleSelectRule(const base::variant::Variant& args);
  void HandleSelectDate(const base::variant::Variant& args);
  void HandleConfirm();
  // False, with the matching toast, when count is missing or outside the limits.
  bool CheckCount(const base::variant::Variant& count);
  void PublishToasts();
  void PublishRuleList();

  uint64_t form_id_ = 0;
  int32_t until_type_ = 1;
  int32_t until_times_ = 0;
  int64_t until_date_ = 0;
  int32_t min_times_ = 1;
  int32_t max_times_ = 0;
  std::string time_zone_id_;
};

}  // namespace schedule_meeting
