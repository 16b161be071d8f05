#include "schedule_meeting/viewmodel/schedule_time_select_view_model.h"

#include <limits>

#include "base/log/log.h"
#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"
#include "schedule_meeting/viewmodel/schedule_time_select_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_time_select_vm;

ScheduleTimeSelectViewModel::ScheduleTimeSelectViewModel() = default;
ScheduleTimeSelectViewModel::~ScheduleTimeSelectViewModel() = default;

int64_t ScheduleTimeSelectViewModel::BeginMinTime() const {
  if (begin_min_time_ > 0) return begin_min_time_;
  return ScheduleTimeListBuilder::FloorToStep(util::time::GetServerTimestamp(util::time::kClockSeconds), 1800);
}

void ScheduleTimeSelectViewModel::OnNewParams(const Variant& params) {
  const Variant* min = params.Find("begin_min_time");
  if (!min) return;
  if (!min->IsInteger() || min->GetInt64(-1) < 0) {
    TLOG(1) << "invalid param: begin_min_time " << min->ToSafeString();
    return;
  }
  begin_min_time_ = min->GetInt64();
}

void ScheduleTimeSelectViewModel::Handle(int command, const Variant& args) {
  if (const Variant* report_id = args.Find("statistics_report_id")) {
    if (report_id->IsString() && !report_id->StringRef().empty()) analytics::LogEvent(report_id->StringRef());
  }
  if (command == vm::kActionEndTimeExposureReport) {
    analytics::LogEvent("e#schedule_meeting#endtime#exposure");
    return;
  }
  if (command == vm::kActionEndTimeClickReport) {
    analytics::LogEvent("e#schedule_meeting#endtime#click");
    return;
  }
  if (command != vm::kActionInitBeginTime && command != vm::kActionInitDuration &&
      command != vm::kActionSelectBeginTimes && command != vm::kActionSelectDuration) {
    return;
  }
  if (!args.IsInteger()) {
    TLOG(1) << "invalid param: command " << command << " needs an integer, got " << args.ToSafeString();
    return;
  }
  // An unsigned value past int64 is past every accepted start and duration.
  const int64_t value = args.GetInt64(std::numeric_limits<int64_t>::max());
  switch (command) {
    case vm::kActionInitBeginTime: HandleInitBeginTimeAction(value); break;
    case vm::kActionInitDuration: HandleInitDurationAction(value); break;
    case vm::kActionSelectBeginTimes: HandleSelectBeginTimesAction(value); break;
    case vm::kActionSelectDuration: HandleSelectDurationAction(value); break;
    default: break;
  }
}

void ScheduleTimeSelectViewModel::HandleInitBeginTimeAction(int64_t value) {
  // A start already passed is taken (a meeting being modified), one before the epoch is not.
  if (value < 0 || value > schedule_vm::kLatestBegin) {
    TLOG(1) << "invalid begin_time " << value << " begin_min_time: " << BeginMinTime();
    begin_time_ = BeginMinTime() + 1800;
  } else {
    begin_time_ = value;
  }
  PublishBeginTime();
}

void ScheduleTimeSelectViewModel::HandleInitDurationAction(int64_t value) {
  if (value >= vm::kMinDuration && value < 86401) {
    duration_ = value;
  } else {
    TLOG(1) << "invalid duration " << value;
    duration_ = vm::kDefaultDuration;
  }
  PublishDuration();
}

void ScheduleTimeSelectViewModel::HandleSelectBeginTimesAction(int64_t value) {
  const int64_t min = BeginMinTime();
  if (value >= min && value <= schedule_vm::kLatestBegin) {
    begin_time_ = value;
  } else {
    if (value < min) {
      ShowToast(GetLocalizedString(vm::kStringBeginTimeTooEarly));
    } else {
      TLOG(1) << "invalid selected_begin_time " << value;
    }
    begin_time_ = min;
  }
  PublishBeginTime();
}

void ScheduleTimeSelectViewModel::HandleSelectDurationAction(int64_t value) {
  if (value >= vm::kMinDuration && value < 86400) {
    const int64_t now = util::time::GetServerTimestamp(util::time::kClockSeconds);
    if (begin_time_ < now && begin_time_ + value < ScheduleTimeListBuilder::FloorToStep(now, 900)) {
      // The meeting would already be over.
      ShowToast(GetLocalizedString(vm::kStringEndBeforeNow));
    } else {
      duration_ = value;
    }
    PublishDuration();
    return;
  }
  TLOG(1) << "invalid duration. begin_time: " << begin_time_ << ", duration: " << value
          << ", end_min_time: " << begin_time_ + vm::kMinDuration;
  duration_ = value < vm::kMinDuration ? vm::kMinDuration : vm::kMaxDuration;
  PublishDuration();
}

void ScheduleTimeSelectViewModel::PublishBeginTime() { SetPropValue(vm::kPropBeginTime, Variant(begin_time_)); }

void ScheduleTimeSelectViewModel::PublishDuration() { SetPropValue(vm::kPropDuration, Variant(duration_)); }

}  // namespace schedule_meeting
