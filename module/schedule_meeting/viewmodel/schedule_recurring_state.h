#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/variant/variant.h"
#include "sdk/common/recurring_util.h"

namespace schedule_meeting {

// How a series ends ("until_type"): on a date (inclusive) or after a number of occurrences.
inline constexpr int32_t kUntilTypeDate = 0;
inline constexpr int32_t kUntilTypeTimes = 1;
inline constexpr int32_t kDefaultUntilTimes = 7;
// Limits used when the host has no setting (or one below 1).
inline constexpr int32_t kDefaultUntilTimesLimit = 50;
inline constexpr uint32_t kDefaultStepLimit = 12;
inline constexpr size_t kWeekDayCount = 7;
inline constexpr size_t kMonthDayCount = 31;

// The recurrence choice of the schedule form, and what a modified series brought with it.
struct ScheduleRecurringState {
  // -1 does not repeat, 0 daily, 1 every weekday, 2 weekly, 3 every two weeks, 4 monthly, 5 custom.
  int32_t recurring_type = tarvix_common::utils::kRecurringNone;
  // kRecurringCustomFrequency: 0 day, 1 week, 2 month.
  int32_t custom_frequency = tarvix_common::utils::kRecurringCustomDay;
  uint32_t custom_step = 1;
  // kRecurringCustomMonthType.
  uint32_t custom_month_type = tarvix_common::utils::kRecurringCustomMonthByDay;
  // Checked weekdays (7 entries, Sunday first) and days of month (31 entries, day 1 first).
  base::variant::Variant week_checked_states;
  base::variant::Variant month_checked_states;
  int32_t until_type = kUntilTypeTimes;
  int64_t until_date = 0;
  int32_t until_times = kDefaultUntilTimes;
  int32_t until_times_limit = 0;
  // The user changed the rule; kept once set.
  bool rule_touched = false;
  // The user chose the date rule or a date: the until date no longer follows the count.
  bool until_rule_touched = false;
  // The user changed how the series ends (type, date or count).
  bool until_changed = false;
  // The rule came from an existing meeting.
  bool loaded_from_meeting = false;
  // The loaded meeting is a series whose stored rule is missing or cannot be read.
  bool stored_rule_unreadable = false;

  // A modified series: what the host stored for it. 0 / empty when not known.
  int64_t stored_first_start_time = 0;
  int64_t stored_first_end_time = 0;
  uint32_t stored_recurring_days = 0;
  int64_t stored_until_date = 0;
  int32_t stored_until_times = 0;
  std::string stored_creator_time_zone;
  // The loaded rule's day fields (DayRule) and the start of the occurrence the form was opened on.
  base::variant::Variant loaded_day_rule;
  int64_t loaded_start_time = 0;

  bool IsCustom() const { return recurring_type == tarvix_common::utils::kRecurringCustom; }
  // The request's "recurring_type" (GetMappingRecurringType); -1 for "does not repeat".
  int32_t WireType() const;
  // Stores the limit and lowers an until count above it, unless it is the series' stored count.
  void SetUntilTimesLimit(int32_t limit);
  // The count is the stored one of a loaded series, for the stored kind of rule: a limit set
  // since does not apply to it.
  bool HoldsStoredCount() const;

  // What decides the days of the series: type, frequency, month type and checked days.
  base::variant::Variant DayRule() const;
  // Remembers the loaded rule's days and the start of the occurrence the form shows.
  void RememberLoadedDays(int64_t shown_start);
  // The day fields are still the loaded ones, so the stored day mask still describes the series.
  bool KeepsLoadedDays() const;

  // Checked flag of a day of the week frequency (0 Sunday .. 6) or month frequency (0 day 1 .. 30).
  bool IsChecked(int32_t frequency, int index) const;
  // False (nothing changes) for an index out of range, another frequency, or an unchanged value.
  bool SetChecked(int32_t frequency, int index, bool checked);
  // The start moved: entries that only held the old start's day follow it, and the new start's
  // day is always checked, so the start stays an occurrence of the series.
  void FollowStartDay(int old_week_index, int new_week_index, int old_month_index, int new_month_index);

  // The parameters GetRecurringDays reads for a series starting at first_start in zone_id.
  tarvix_common::utils::RecurringTimeParams MakeTimeParams(int64_t first_start, const std::string& zone_id) const;

  // Loads the "recurring_rule" of a stored meeting (wire types 0..7). False, with *error and
  // nothing changed, for a rule that is not a map or carries an unknown type.
  bool LoadStoredRule(const base::variant::Variant& rule, std::string* error);
};

// An array of count booleans with one entry checked (none when index is out of range).
base::variant::Variant MakeCheckedList(size_t count, int checked_index);
// The custom steps a picker offers: "1" up to the limit, as text.
base::variant::Variant MakeStepList(uint32_t limit);

// The host's limits (meeting model 505, call 52), with the defaults above.
// Until count of a form type (and, for custom, its frequency); 0 for "does not repeat".
int32_t GetRecurringUntilTimesLimit(int32_t recurring_type, int32_t custom_frequency);
// Largest custom step of a frequency.
uint32_t GetRecurringStepLimit(int32_t custom_frequency);

}  // namespace schedule_meeting
