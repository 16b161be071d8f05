/*
 * Maps schedule-form recurrence choices to the wire's "recurring_type" and computes the
 * "recurring_days" mask of a new series. GetMappingRecurringType turns a form type and custom
 * frequency into a wire type. GetRecurringDays reads the first start's weekday and day in the
 * chosen zone, then picks a mask by custom frequency or by plain type. When nothing is checked, it
 * falls back to that weekday or day. The text helpers return English week and month names and log
 * any out-of-range input.
 */
#include "sdk/common/recurring_util.h"

#include "base/log/log.h"
#include "sdk/util/time_util.h"

namespace tarvix_common::utils {

using base::variant::Variant;

namespace {

// Bits of the checked entries; bit i for entry i, entries past `count` ignored.
uint32_t CheckedMask(const Variant& checked, size_t count) {
  uint32_t mask = 0;
  const auto& entries = checked.AsArray();
  for (size_t i = 0; i < entries.size() && i < count; ++i) {
    // count is at most 31 at every call, so the shift stays within 32 bits; checked Monday and
    // Wednesday among 7 entries give bits 1 and 3, mask 10.
    if (entries[i].GetBoolean()) mask |= 1u << i;
  }
  return mask;
}

}  // namespace

int32_t GetMappingRecurringType(int32_t form_type, int32_t custom_frequency) {
  // Form types 0..4 pass through because the wire uses the same numbers for them.
  if (form_type >= kRecurringDaily && form_type <= kRecurringMonthly) return form_type;
  if (form_type == kRecurringCustom && custom_frequency >= kRecurringCustomDay &&
      custom_frequency <= kRecurringCustomMonth) {
    // Custom week (1) gives 6 and custom month (2) gives 7.
    return kRecurringWireCustomDay + custom_frequency;
  }
  TLOG(1) << "no wire recurring type for form type " << form_type << ", frequency " << custom_frequency;
  return -1;
}

uint32_t GetRecurringDays(const RecurringTimeParams& params) {
  util::time::TimeInfo start;
  // A zone or time that cannot be converted gives 0, with no mask at all.
  if (!util::time::MakeTimeZoneTime(params.time_zone_id, params.first_start, &start)) return 0;
  const uint32_t weekday_bit = 1u << start.week_day;
  // day runs 1..31, so the shift is 0..30; a start on day 15 sets bit 14.
  const uint32_t day_bit = 1u << (start.day - 1);

  // A custom rule takes precedence over the plain type, even when type is not 5 but is_custom is
  // set.
  if (params.is_custom || params.type == kRecurringCustom) {
    switch (params.custom_frequency) {
      case kRecurringCustomDay:
        return 0;
      case kRecurringCustomWeek: {
        const uint32_t mask = CheckedMask(params.checked_days, 7);
        return mask ? mask : weekday_bit;
      }
      case kRecurringCustomMonth: {
        if (params.custom_month_type == kRecurringCustomMonthByWeekday) {
          // Day 15 gives 14 / 7 + 1 = 3; days 29..31 give 5, which is kLastWeekOfMonth. A
          // Wednesday on day 15 therefore yields the flag | 3 << 8 | 8.
          const uint32_t week = static_cast<uint32_t>((start.day - 1) / 7 + 1);  // days 29..31: the last week
          return kMonthByWeekdayFlag | week << 8 | weekday_bit;
        }
        const uint32_t mask = CheckedMask(params.checked_days, 31);
        return mask ? mask : day_bit;
      }
      default:
        TLOG(1) << "nonsupport recurring frequency " << params.custom_frequency;
        return 0;
    }
  }
  switch (params.type) {
    case kRecurringWeekly:
    case kRecurringBiweekly:
      return weekday_bit;
    case kRecurringMonthly:
      return day_bit;
    case kRecurringDaily:
    case kRecurringEveryWeekday:
      return 0;
    default:
      TLOG(1) << "no day mask for recurring type " << params.type;
      return 0;
  }
}

std::string GetWeekDayText(int week_day) {
  static const char* const kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  if (week_day < 0 || week_day > 6) {
    TLOG(1) << "week day out of range: " << week_day;
    return std::string();
  }
  return kNames[week_day];
}

std::string GetFullWeakdayText(int week_day) {
  static const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  if (week_day < 0 || week_day > 6) {
    TLOG(1) << "week day out of range: " << week_day;
    return std::string();
  }
  return kNames[week_day];
}

std::string GetMonthENShortText(int month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) {
    TLOG(1) << "month out of range: " << month;
    return std::string();
  }
  return kNames[month - 1];
}

}  // namespace tarvix_common::utils
