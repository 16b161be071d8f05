#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"

namespace schedule_meeting {

// Behind the pop-up that picks a meeting's end by day and quarter hour, up to 23 h 55 min after
// the start. Created with {"begin_time", "end_time", "time_zone_offset" (decimal minutes, UTC+8
// when absent)} and, optionally, "time_zone_id": with an id the days and slots follow the zone's
// offset changes. A start past the form's latest start builds nothing.
class ScheduleEndTimeSelectorViewModel : public framework::StatefulViewModel {
 public:
  ScheduleEndTimeSelectorViewModel();
  ~ScheduleEndTimeSelectorViewModel() override;

  void OnNewParams(const base::variant::Variant& params) override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;

  struct Day {
    int64_t start = 0;
    std::string date_text;
    std::vector<ScheduleTimeSlot> time_slots;
  };
  const std::vector<Day>& days() const { return days_; }
  int64_t chosen_time() const { return chosen_time_; }

  // The days and slots offered for a start, and the enabled range; exposed for the benchmark.
  static std::vector<Day> BuildDays(const ScheduleTimeZoneRule& zone, int64_t begin_time);

 private:
  static const framework::Command<ScheduleEndTimeSelectorViewModel> kCommands[];

  void HandleSelectDateAction(const base::variant::Variant& args);
  void HandleSelectTimeAction(const base::variant::Variant& args);
  void HandleModifyTimeAction(const base::variant::Variant& args);
  void HandleConfirmAction();
  void HandleCancelAction();

  bool IsEnabled(int64_t timestamp) const;
  void SetChoice(size_t day, size_t slot, int64_t time);
  // The first enabled slot at or after the instant, else the last enabled one.
  void ChooseSlotAtOrAfter(int64_t timestamp);
  // An instant inside the enabled range, kept as it is.
  void ChooseTypedTime(int64_t timestamp);
  void PublishDateList();
  void PublishTimeList();
  void PublishTimeInfo();

  bool built_ = false;
  int64_t begin_time_ = 0;
  int64_t end_time_ = 0;
  ScheduleTimeZoneRule zone_;
  std::vector<Day> days_;
  int date_index_ = 0;
  int time_index_ = 0;
  int64_t chosen_time_ = 0;
};

}  // namespace schedule_meeting
