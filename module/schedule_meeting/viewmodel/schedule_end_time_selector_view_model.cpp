/*
 * Turns a validated meeting start into pickable days and slots for the end-time pop-up, and keeps
 * one choice (day index, slot index and instant) in step with the view. OnNewParams checks the
 * params, builds the days with BuildDays, publishes button titles and the date list, and then
 * picks the slot for the given end. The select, modify and confirm handlers do nothing until
 * built_ is true. SetChoice and the select-date handler change all three choice fields together
 * before republishing. Confirm publishes the chosen instant with its formatted time and its
 * duration from the start.
 */
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"

#include <algorithm>

#include "base/log/log.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/localization/localized_string.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_end_time_selector_vm;

ScheduleEndTimeSelectorViewModel::ScheduleEndTimeSelectorViewModel() = default;
ScheduleEndTimeSelectorViewModel::~ScheduleEndTimeSelectorViewModel() = default;

std::vector<ScheduleEndTimeSelectorViewModel::Day> ScheduleEndTimeSelectorViewModel::BuildDays(
    const ScheduleTimeZoneRule& zone, int64_t begin_time) {
  std::vector<Day> days;
  // Day starts are walked until one lies past the latest end. Example: a start at 23:50 makes the
  // first day the next one, because 23:50 + 900 s is 00:05. The latest end is 23:45 that same next
  // day, so only one day is built.
  const int64_t latest = begin_time + vm::kLatestEnd;
  for (int64_t t = ScheduleTimeListBuilder::StartOfDay(zone, begin_time + vm::kMinDistance); t <= latest;
       t = ScheduleTimeListBuilder::StartOfNextDay(zone, t)) {
    Day day;
    day.start = t;
    day.date_text = ScheduleTimeListBuilder::FormatMonthDay(zone, t) + " " + ScheduleTimeListBuilder::FormatWeekDay(zone, t);
    day.time_slots = ScheduleTimeListBuilder::BuildDaySlots(zone, t);
    days.push_back(std::move(day));
  }
  return days;
}

void ScheduleEndTimeSelectorViewModel::OnNewParams(const Variant& params) {
  int64_t begin = 0;
  // A start outside the form's range is refused before any day is built or any sum taken.
  if (!params.IsMap() || !ReadInteger(params.Get("begin_time"), &begin) || begin <= 0 ||
      begin > schedule_vm::kLatestBegin) {
    TLOG(1) << "invalid param. " << params.ToSafeString();
    return;
  }
  // Without "end_time", the end is the start plus the form's default duration.
  int64_t end = begin + schedule_vm::kDefaultDuration;
  if (params.Has("end_time") && !ReadInteger(params.Get("end_time"), &end)) {
    TLOG(1) << "invalid param. end_time " << params.Get("end_time").ToSafeString();
    return;
  }
  int32_t offset = schedule_vm::kDefaultTimeZoneOffset;
  if (params.Has("time_zone_offset") && !ReadZoneOffset(params.Get("time_zone_offset"), &offset)) {
    TLOG(1) << "invalid param. time_zone_offset " << params.Get("time_zone_offset").ToSafeString();
    return;
  }
  // The fields change only after every param has parsed, so a rejected later param leaves the
  // earlier choice and lists as they were.
  begin_time_ = begin;
  end_time_ = end;
  zone_ = ScheduleTimeZoneRule(params.Get("time_zone_id").GetString(), offset);
  TLOG(6) << "update begin_time to " << begin_time_ << ", end_time to " << end_time_ << ", timezone offset "
          << offset;
  days_ = BuildDays(zone_, begin_time_);
  // With no days, built_ stays false and every handler that reads days_ refuses.
  built_ = !days_.empty();

  Variant ui = Variant::MakeMap();
  ui.Set(vm::kUICancelButtonTitle, GetLocalizedString(vm::kStringCancel));
  ui.Set(vm::kUIConfirmButtonTitle, GetLocalizedString(vm::kStringConfirm));
  Publish(vm::kPropUIData, ui);
  PublishDateList();
  // The slot of the current end, clamped into the enabled range.
  ChooseSlotAtOrAfter(end_time_);
}

using Self = ScheduleEndTimeSelectorViewModel;

const framework::Command<Self> Self::kCommands[] = {
    {vm::kActionSelectDate, [](Self& self, const Variant& args) { self.HandleSelectDateAction(args); }},
    {vm::kActionSelectTime, [](Self& self, const Variant& args) { self.HandleSelectTimeAction(args); }},
    {vm::kActionModifyTime, [](Self& self, const Variant& args) { self.HandleModifyTimeAction(args); }},
    {vm::kActionConfirm, [](Self& self, const Variant&) { self.HandleConfirmAction(); }},
    {vm::kActionCancel, [](Self& self, const Variant&) { self.HandleCancelAction(); }},
};

void ScheduleEndTimeSelectorViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleEndTimeSelectorViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

// Both ends are inclusive. Example: a start at 10:00 enables 10:15 through 09:55 the next day.
bool ScheduleEndTimeSelectorViewModel::IsEnabled(int64_t timestamp) const {
  return timestamp >= begin_time_ + vm::kMinDistance && timestamp <= begin_time_ + vm::kLatestEnd;
}

void ScheduleEndTimeSelectorViewModel::SetChoice(size_t day, size_t slot, int64_t time) {
  // The time list is also sent when none has been published yet, so the first choice after
  // OnNewParams always sends it.
  const bool day_changed = static_cast<int>(day) != date_index_ || !HasPropValue(vm::kPropTimeList);
  date_index_ = static_cast<int>(day);
  time_index_ = static_cast<int>(slot);
  chosen_time_ = time;
  if (day_changed) PublishTimeList();
  PublishTimeInfo();
}

// Example: an end before start + 900 picks the first enabled slot, because every enabled slot is
// later than that end. An end past the range leaves no slot at or after it, so the last enabled
// slot seen is kept.
void ScheduleEndTimeSelectorViewModel::ChooseSlotAtOrAfter(int64_t timestamp) {
  size_t last_day = 0;
  size_t last_slot = 0;
  bool any = false;
  for (size_t day = 0; day < days_.size(); ++day) {
    const std::vector<ScheduleTimeSlot>& day_slots = days_[day].time_slots;
    for (size_t slot = 0; slot < day_slots.size(); ++slot) {
      if (!IsEnabled(day_slots[slot].timestamp)) continue;
      if (day_slots[slot].timestamp >= timestamp) {
        SetChoice(day, slot, day_slots[slot].timestamp);
        return;
      }
      last_day = day;
      last_slot = slot;
      any = true;
    }
  }
  // With no enabled slot anywhere, nothing is chosen and nothing is published.
  if (any) SetChoice(last_day, last_slot, days_[last_day].time_slots[last_slot].timestamp);
}

void ScheduleEndTimeSelectorViewModel::ChooseTypedTime(int64_t timestamp) {
  // The typed instant stays as typed; the lists point at the slot at or before it.
  size_t day = 0;
  while (day + 1 < days_.size() && days_[day + 1].start <= timestamp) ++day;
  const std::vector<ScheduleTimeSlot>& day_slots = days_[day].time_slots;
  size_t slot = 0;
  while (slot + 1 < day_slots.size() && day_slots[slot + 1].timestamp <= timestamp) ++slot;
  // chosen_time_ gets the typed instant, not the slot's time, so confirm reports exactly what was
  // typed.
  SetChoice(day, slot, timestamp);
}

void ScheduleEndTimeSelectorViewModel::HandleSelectDateAction(const Variant& args) {
  const int64_t index = ReadIndex(args);
  if (!built_ || index < 0 || index >= static_cast<int64_t>(days_.size())) {
    TLOG(1) << "invalid index " << args.ToSafeString();
    return;
  }
  const Day& day = days_[static_cast<size_t>(index)];
  // Keep the slot position; outside the day's enabled slots, its nearest enabled one.
  size_t slot = std::min(static_cast<size_t>(time_index_), day.time_slots.size() - 1);
  size_t first = 0;
  while (first < day.time_slots.size() && !IsEnabled(day.time_slots[first].timestamp)) ++first;
  size_t last = day.time_slots.size();
  while (last > first && !IsEnabled(day.time_slots[last - 1].timestamp)) --last;
  if (first == last) {
    TLOG(1) << "invalid index " << index << ": no enabled time that day";
    return;
  }
  slot = std::clamp(slot, first, last - 1);
  date_index_ = static_cast<int>(index);
  time_index_ = static_cast<int>(slot);
  chosen_time_ = day.time_slots[slot].timestamp;
  // The day may have changed, so the slot list is always resent here, with its enabled flags.
  PublishTimeList();
  PublishTimeInfo();
}

void ScheduleEndTimeSelectorViewModel::HandleSelectTimeAction(const Variant& args) {
  const int64_t index = ReadIndex(args);
  // The index is checked against the currently selected day's slots. Disabled slots are also in
  // that list (see PublishTimeList), so they must be refused here.
  if (!built_ || index < 0 || index >= static_cast<int64_t>(days_[static_cast<size_t>(date_index_)].time_slots.size()) ||
      !IsEnabled(days_[static_cast<size_t>(date_index_)].time_slots[static_cast<size_t>(index)].timestamp)) {
    TLOG(1) << "invalid index " << args.ToSafeString();
    return;
  }
  time_index_ = static_cast<int>(index);
  chosen_time_ = days_[static_cast<size_t>(date_index_)].time_slots[static_cast<size_t>(index)].timestamp;
  PublishTimeInfo();
}

void ScheduleEndTimeSelectorViewModel::HandleModifyTimeAction(const Variant& args) {
  if (!built_) {
    TLOG(1) << "invalid param.";
    return;
  }
  int64_t timestamp = 0;
  if (args.IsMap()) {
    if (!ReadInteger(args.Get("timestamp"), &timestamp)) {
      TLOG(1) << "invalid param. " << args.ToSafeString();
      return;
    }
  } else if (args.IsInteger() && args.GetInt64() >= 0 && args.GetInt64() < 86400) {
    // Seconds after the selected day's midnight as a wall clock reads them.
    const int64_t day_start = days_[static_cast<size_t>(date_index_)].start;
    timestamp = ScheduleTimeListBuilder::FromLocalTime(zone_, ScheduleTimeListBuilder::LocalDate(zone_, day_start),
                                                       args.GetInt64());
  } else {
    TLOG(1) << "invalid param. " << args.ToSafeString();
    return;
  }
  if (!IsEnabled(timestamp)) {
    TLOG(3) << "end time " << timestamp << " out of range for begin " << begin_time_;
    // The toast shows the earliest and latest allowed ends as times of day in the chosen zone.
    ShowToast(tarvix_common::utils::FormatString(
                  vm::kStringOutOfRange,
                  {ScheduleTimeListBuilder::FormatHourMinute(zone_, begin_time_ + vm::kMinDistance),
                   ScheduleTimeListBuilder::FormatHourMinute(zone_, begin_time_ + vm::kLatestEnd)}));
    return;
  }
  ChooseTypedTime(timestamp);
}

void ScheduleEndTimeSelectorViewModel::HandleConfirmAction() {
  if (!built_) {
    TLOG(1) << "invalid param.";
    return;
  }
  Variant result = Variant::MakeMap();
  // The duration is measured from the start, so a typed end reports its exact distance and not a
  // slot's.
  result.Set("time", chosen_time_);
  result.Set("time_text", ScheduleTimeListBuilder::FormatHourMinute(zone_, chosen_time_));
  result.Set("duration", ScheduleTimeListBuilder::FormatDuration(chosen_time_ - begin_time_));
  Publish(vm::kPropEndTime, result);
  analytics::LogEvent("e#schedule_meeting#endtime#click");
}

// Cancel only logs; this view model publishes no result for it.
void ScheduleEndTimeSelectorViewModel::HandleCancelAction() { TLOG(6) << "cancel clicked."; }

void ScheduleEndTimeSelectorViewModel::PublishDateList() {
  Variant list = Variant::MakeArray();
  for (size_t i = 0; i < days_.size(); ++i) {
    Variant item = Variant::MakeMap();
    item.Set(vm::kDateItemTitle, days_[i].date_text);
    // The index sent is the position in days_, which is what kActionSelectDate expects back.
    item.Set(vm::kDateItemIndex, static_cast<int32_t>(i));
    list.Add(std::move(item));
  }
  Publish(vm::kPropDateList, list);
}

void ScheduleEndTimeSelectorViewModel::PublishTimeList() {
  Variant list = Variant::MakeArray();
  const std::vector<ScheduleTimeSlot>& day_slots = days_[static_cast<size_t>(date_index_)].time_slots;
  for (size_t i = 0; i < day_slots.size(); ++i) {
    Variant item = Variant::MakeMap();
    item.Set(vm::kTimeItemTitle, day_slots[i].time_text);
    item.Set(vm::kTimeItemIndex, static_cast<int32_t>(i));
    // Disabled slots stay in the list with a flag, so slot indices match days_ one for one.
    item.Set(vm::kTimeItemIsEnabled, IsEnabled(day_slots[i].timestamp));
    list.Add(std::move(item));
  }
  Publish(vm::kPropTimeList, list);
}

// This reads days_ at date_index_, so it is only called after days have been built.
void ScheduleEndTimeSelectorViewModel::PublishTimeInfo() {
  Variant info = Variant::MakeMap();
  info.Set(vm::kInfoDurationText, ScheduleTimeListBuilder::FormatDuration(chosen_time_ - begin_time_));
  info.Set(vm::kInfoDateText, days_[static_cast<size_t>(date_index_)].date_text);
  info.Set(vm::kInfoTimeText, ScheduleTimeListBuilder::FormatHourMinute(zone_, chosen_time_));
  info.Set(vm::kInfoTime, chosen_time_);
  info.Set(vm::kInfoTimeIndex, time_index_);
  info.Set(vm::kInfoDateIndex, date_index_);
  Publish(vm::kPropTimeInfo, info);
}

}  // namespace schedule_meeting
