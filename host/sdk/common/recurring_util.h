#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

// Recurrence helpers of the schedule form.
//
// Form types: -1 does not repeat, 0 daily, 1 every weekday, 2 weekly, 3 every two weeks, 4 monthly,
// 5 custom; custom frequency 0 day, 1 week, 2 month; custom month type 0 by day of month,
// 1 by weekday of a week of the month.
// Wire types (the request's "recurring_type"): 0..4 as the form, 5 custom by day, 6 custom by week,
// 7 custom by month.
// Day mask ("recurring_days"): weekly types bit 0 Sunday .. bit 6 Saturday; monthly by day bit 0
// day 1 .. bit 30 day 31; monthly by weekday kMonthByWeekdayFlag | week << 8 | weekday bit, week
// 1..4 or 5 for the last; 0 for daily types.
namespace tarvix_common::utils {

enum RecurringFormType : int32_t {
  kRecurringNone = -1,
  kRecurringDaily = 0,
  kRecurringEveryWeekday = 1,
  kRecurringWeekly = 2,
  kRecurringBiweekly = 3,
  kRecurringMonthly = 4,
  kRecurringCustom = 5,
};

enum RecurringCustomFrequency : int32_t {
  kRecurringCustomDay = 0,
  kRecurringCustomWeek = 1,
  kRecurringCustomMonth = 2,
};

enum RecurringCustomMonthType : uint32_t {
  kRecurringCustomMonthByDay = 0,
  kRecurringCustomMonthByWeekday = 1,
};

enum RecurringWireType : int32_t {
  kRecurringWireCustomDay = 5,
  kRecurringWireCustomWeek = 6,
  kRecurringWireCustomMonth = 7,
};

constexpr uint32_t kMonthByWeekdayFlag = 1u << 31;
constexpr uint32_t kLastWeekOfMonth = 5;

// Keys of the host's recurrence limits (meeting model 505, call 52).
inline constexpr char kConfigDailyTimesLimit[] = "daily_times_limit";
inline constexpr char kConfigEveryWeekdayTimesLimit[] = "every_weekday_times_limit";
inline constexpr char kConfigWeeklyTimesLimit[] = "weekly_times_limit";
inline constexpr char kConfigBiweeklyTimesLimit[] = "biweekly_times_limit";
inline constexpr char kConfigMonthlyTimesLimit[] = "monthly_times_limit";
inline constexpr char kConfigDayFrequencyTimesLimit[] = "day_frequency_times_limit";
inline constexpr char kConfigWeekFrequencyTimesLimit[] = "week_frequency_times_limit";
inline constexpr char kConfigMonthFrequencyTimesLimit[] = "month_frequency_times_limit";
inline constexpr char kConfigDayStepLimit[] = "day_step_limit";
inline constexpr char kConfigWeekStepLimit[] = "week_step_limit";
inline constexpr char kConfigMonthStepLimit[] = "month_step_limit";

// The wire type of a form type; -1 (logged) for "does not repeat" and values out of range.
HOST_API int32_t GetMappingRecurringType(int32_t form_type, int32_t custom_frequency);

// What the day mask of a new series depends on.
struct HOST_API RecurringTimeParams {
  int32_t type = kRecurringNone;  // form type
  int64_t first_start = 0;        // UTC seconds of the first occurrence
  bool is_custom = false;         // the custom rule applies (also implied by type 5)
  uint32_t step = 0;
  int32_t custom_frequency = kRecurringCustomDay;
  uint32_t custom_month_type = kRecurringCustomMonthByDay;
  // Custom week: 7 entries, Sunday first; custom month by day: 31 entries, day 1 first.
  // An entry is checked when it is true (or a non-zero number). Nothing checked means the first
  // start's own weekday or day.
  base::variant::Variant checked_days;
  // The zone in which the first start's weekday and day are read; empty is the local zone.
  std::string time_zone_id;
};

// The day mask for the parameters (0 for daily types, "does not repeat" and an unknown zone).
HOST_API uint32_t GetRecurringDays(const RecurringTimeParams& params);

// English names; week_day 0 Sunday .. 6 Saturday, month 1..12. Out of range: "" (logged).
HOST_API std::string GetWeekDayText(int week_day);       // "Mon"
HOST_API std::string GetFullWeakdayText(int week_day);   // "Monday"
HOST_API std::string GetMonthENShortText(int month);     // "Jan"

}  // namespace tarvix_common::utils
