#pragma once

#include <vector>

#include <cstdint>

#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace schedule_meeting {

// Behind the custom repeat-rule page: every N days, weeks (on checked weekdays) or months (on
// checked days, or on a weekday of a week). It starts from the schedule form's custom data and,
// on confirm, answers the form that opened it (schedule_recurring_answer.h).
class PeriodMeetingCustomRepeatViewModel : public framework::StatefulViewModel {
 public:
  PeriodMeetingCustomRepeatViewModel();
  ~PeriodMeetingCustomRepeatViewModel() override;

  void OnViewCreated() override;
  // The form's custom data, at the top level or under "recurring_custom_data".
  void OnNewParams(const base::variant::Variant& params) override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;

 private:
  static const framework::Command<PeriodMeetingCustomRepeatViewModel> kCommands[];

  void HandleSelectFrequency(const base::variant::Variant& args);
  void HandleSelectStep(const base::variant::Variant& args);
  void HandleSelectMonthType(const base::variant::Variant& args);
  void HandleToggleDay(const base::variant::Variant& args);
  void HandleUncheckRefused(const base::variant::Variant& args);
  void HandleConfirm();
  // The start's own day of the current frequency; -1 for the day frequency.
  int StartIndex() const;
  void ShowStartDayToast(int index);
  void PublishStepInfo();
  void PublishFrequencyInfo();
  void PublishCheckedInfo();

  uint64_t form_id_ = 0;
  int32_t frequency_ = 0;
  uint32_t step_ = 1;
  uint32_t step_limit_ = 0;
  uint32_t month_type_ = 0;
  base::variant::Variant frequency_list_;
  base::variant::Variant week_checked_;
  base::variant::Variant month_checked_;
  base::variant::Variant month_week_checked_;
  int default_week_index_ = -1;
  int default_month_index_ = -1;
};

}  // namespace schedule_meeting
