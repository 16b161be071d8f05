#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"
#include "sdk/common/recurring_util.h"

namespace schedule_meeting {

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
  int32_t until_type = 0;
  int64_t until_date = 0;
  int32_t until_times = 0;
  int32_t until_times_limit = 0;
  // The user changed the rule; kept once set.
  bool rule_touched = false;
  // The until rule was chosen explicitly (until type 0).
  bool until_rule_touched = false;
  // The rule came from an existing meeting.
  bool loaded_from_meeting = false;

  // A modified series: what the host stored for it. 0 / empty when not known.
  int64_t stored_first_start_time = 0;
  int64_t stored_first_end_time = 0;
  uint32_t stored_recurring_days = 0;
  int64_t stored_until_date = 0;
  int32_t stored_until_times = 0;
  std::string stored_creator_time_zone;
};

}  // namespace schedule_meeting
