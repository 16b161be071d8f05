/*
 * Keeps the start time and duration that the time picker edits and publishes each value after
 * every change. Commands reach a handler through the kCommands table and DispatchCommand; each
 * reads an int64 argument, checks it against the allowed range and the earliest start, then stores
 * it or a clamped replacement. The earliest start comes from the page parameters, or from server
 * time when none is given. Because every handler publishes even after rejecting a value, the view
 * always returns to the stored value.
 */
#include "schedule_meeting/viewmodel/schedule_time_select_view_model.h"

#include <limits>
#include <optional>

#include "base/log/log.h"
#include "framework/viewmodel/command_args.h"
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
  // A stored value of 0 counts as unset. Otherwise the server time is floored to a multiple of
  // 1800 s since the epoch: 10:17 becomes 10:00 in whole-hour zones.
  if (begin_min_time_ > 0) return begin_min_time_;
  return ScheduleTimeListBuilder::FloorToStep(util::time::GetServerTimestamp(util::time::kClockSeconds), 1800);
}

void ScheduleTimeSelectViewModel::OnNewParams(const Variant& params) {
  const Variant* min = params.Find("begin_min_time");
  // A missing key keeps the earlier minimum, and so does a value that is not an integer or is
  // negative.
  if (!min) return;
  if (!min->IsInteger() || min->GetInt64(-1) < 0) {
    TLOG(1) << "invalid param: begin_min_time " << min->ToSafeString();
    return;
  }
  begin_min_time_ = min->GetInt64();
}

namespace {

// The int64 argument of the time commands. An unsigned value past int64 is past every accepted start and
// duration, so it reads as the largest one and the handler refuses it as out of range.
std::optional<int64_t> TimeArgument(int command, const Variant& args) {
  const framework::ArgResult<int64_t> value = framework::ReadInt64(args);
  if (value.ok()) return value.value;
  // Any other read error is logged and the command is dropped, leaving the state unchanged.
  if (value.error == framework::ArgError::kOutOfRange) return std::numeric_limits<int64_t>::max();
  framework::LogRejectedArg(command, "", value.error);
  return std::nullopt;
}

template <void (ScheduleTimeSelectViewModel::*handler)(int64_t)>
void WithTime(ScheduleTimeSelectViewModel& self, int command, const Variant& args) {
  // The handler runs only when an argument could be read.
  if (const std::optional<int64_t> value = TimeArgument(command, args)) (self.*handler)(*value);
}

}  // namespace

const framework::Command<ScheduleTimeSelectViewModel> ScheduleTimeSelectViewModel::kCommands[] = {
    {vm::kActionInitBeginTime,
     [](ScheduleTimeSelectViewModel& self, const Variant& args) {
       WithTime<&ScheduleTimeSelectViewModel::HandleInitBeginTimeAction>(self, vm::kActionInitBeginTime, args);
     }},
    {vm::kActionInitDuration,
     [](ScheduleTimeSelectViewModel& self, const Variant& args) {
       WithTime<&ScheduleTimeSelectViewModel::HandleInitDurationAction>(self, vm::kActionInitDuration, args);
     }},
    {vm::kActionSelectBeginTimes,
     [](ScheduleTimeSelectViewModel& self, const Variant& args) {
       WithTime<&ScheduleTimeSelectViewModel::HandleSelectBeginTimesAction>(self, vm::kActionSelectBeginTimes, args);
     }},
    {vm::kActionSelectDuration,
     [](ScheduleTimeSelectViewModel& self, const Variant& args) {
       WithTime<&ScheduleTimeSelectViewModel::HandleSelectDurationAction>(self, vm::kActionSelectDuration, args);
     }},
    {vm::kActionEndTimeExposureReport,
     [](ScheduleTimeSelectViewModel&, const Variant&) { analytics::LogEvent("e#schedule_meeting#endtime#exposure"); }},
    {vm::kActionEndTimeClickReport,
     [](ScheduleTimeSelectViewModel&, const Variant&) { analytics::LogEvent("e#schedule_meeting#endtime#click"); }},
};

void ScheduleTimeSelectViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleTimeSelectViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

void ScheduleTimeSelectViewModel::HandleInitBeginTimeAction(int64_t value) {
  // A start already passed is taken (a meeting being modified), one before the epoch is not.
  if (value < 0 || value > schedule_vm::kLatestBegin) {
    TLOG(1) << "invalid begin_time " << value << " begin_min_time: " << BeginMinTime();
    // Without a usable start, the form starts half an hour after the earliest allowed start.
    begin_time_ = BeginMinTime() + 1800;
  } else {
    begin_time_ = value;
  }
  PublishBeginTime();
}

void ScheduleTimeSelectViewModel::HandleInitDurationAction(int64_t value) {
  // Accepts kMinDuration up to 86400 s inclusive; anything else becomes the default and is logged.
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
      // Only a start that is too early is explained to the user; one past kLatestBegin is just
      // logged. Both are replaced by the earliest start.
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
    // Example: now is 10:20, begin is 09:00 and the duration is 3600 s. The end, 10:00, is before
    // 10:15, so the choice is refused with a toast and the old duration is published again.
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
  // Too short becomes kMinDuration; any value of 86400 or more becomes kMaxDuration.
  duration_ = value < vm::kMinDuration ? vm::kMinDuration : vm::kMaxDuration;
  PublishDuration();
}

void ScheduleTimeSelectViewModel::PublishBeginTime() { Publish(vm::kPropBeginTime, begin_time_); }

void ScheduleTimeSelectViewModel::PublishDuration() { Publish(vm::kPropDuration, duration_); }

}  // namespace schedule_meeting
