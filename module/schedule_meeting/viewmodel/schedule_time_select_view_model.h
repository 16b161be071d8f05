#pragma once

#include <cstdint>
#include <vector>

#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace schedule_meeting {

// Behind the start-time and duration pickers of the schedule form: keeps a start and a duration
// inside their allowed ranges.
class ScheduleTimeSelectViewModel : public framework::StatefulViewModel {
 public:
  ScheduleTimeSelectViewModel();
  ~ScheduleTimeSelectViewModel() override;

  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;
  // {"begin_min_time"}: the earliest start (default: the current half hour).
  void OnNewParams(const base::variant::Variant& params) override;

  int64_t begin_time() const { return begin_time_; }
  int64_t duration() const { return duration_; }
  int64_t BeginMinTime() const;

 private:
  static const framework::Command<ScheduleTimeSelectViewModel> kCommands[];

  void HandleInitBeginTimeAction(int64_t value);
  void HandleInitDurationAction(int64_t value);
  void HandleSelectBeginTimesAction(int64_t value);
  void HandleSelectDurationAction(int64_t value);
  void PublishBeginTime();
  void PublishDuration();

  int64_t begin_time_ = 0;
  int64_t duration_ = 0;
  // 0: the current half hour.
  int64_t begin_min_time_ = 0;
};

}  // namespace schedule_meeting
