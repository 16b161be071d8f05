#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"

#include <cstdio>
#include <utility>

#include <QDate>

#include "base/log/log.h"
#include "sdk/common/recurring_util.h"
#include "sdk/localization/localized_string.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

namespace {

constexpr int64_t kDay = 86400;
// Far enough back that the local day before always starts earlier (offsets stay within ±26 h).
constexpr int64_t kSearchSpan = 2 * kDay;
// A step into the next local day from a day's start, whatever the day's length (22 to 26 h).
constexpr int64_t kIntoNextDay = kDay + 2 * 3600;

constexpr uint32_t kStringDurationHoursMinutes = 0x13DC7195;  // "{0} hr {1} min"
constexpr uint32_t kStringDurationHours = 0x896C55CC;         // "{0} hr"
constexpr uint32_t kStringDurationMinutes = 0xD8BD79CC;       // "{0} min"

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int64_t LocalDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return FloorDiv(ScheduleTimeListBuilder::LocalSeconds(zone, utc_seconds), kDay);
}

}  // namespace

QDate ScheduleTimeListBuilder::LocalDate(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return QDate(1970, 1, 1).addDays(LocalDay(zone, utc_seconds));
}

ScheduleTimeZoneRule::ScheduleTimeZoneRule(std::string zone_id, int32_t fixed_offset)
    : zone_id_(std::move(zone_id)), fixed_offset_(fixed_offset) {
  if (zone_id_.empty()) return;
  bool ok = false;
  util::time::GetTimeZoneOffset(zone_id_, 0, &ok);
  follows_zone_ = ok;
  if (!ok) TLOG(3) << "time zone " << zone_id_ << " unknown, using the fixed offset " << fixed_offset_;
}

int32_t ScheduleTimeZoneRule::OffsetAt(int64_t utc_seconds) const {
  if (!follows_zone_) return fixed_offset_;
  return util::time::GetTimeZoneOffset(zone_id_, utc_seconds);
}

int64_t ScheduleTimeListBuilder::LocalSeconds(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return utc_seconds + zone.OffsetAt(utc_seconds);
}

int64_t ScheduleTimeListBuilder::StartOfDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  const int64_t day = LocalDay(zone, utc_seconds);
  // The usual case: midnight exists and the offset did not change since.
  const int64_t guess = day * kDay - zone.OffsetAt(utc_seconds);
  if (guess <= utc_seconds && LocalDay(zone, guess) == day && LocalDay(zone, guess - 1) < day) return guess;
  // Otherwise the first instant whose local day is this one (a change that day, or midnight
  // skipped by a change, when the day starts at the change).
  int64_t low = utc_seconds - kSearchSpan;  // local day before
  int64_t high = utc_seconds;               // this local day
  while (high - low > 1) {
    const int64_t mid = low + (high - low) / 2;
    if (LocalDay(zone, mid) >= day) {
      high = mid;
    } else {
      low = mid;
    }
  }
  return high;
}

int64_t ScheduleTimeListBuilder::StartOfNextDay(const ScheduleTimeZoneRule& zone, int64_t day_start) {
  return StartOfDay(zone, day_start + kIntoNextDay);
}

std::vector<ScheduleTimeSlot> ScheduleTimeListBuilder::BuildDaySlots(const ScheduleTimeZoneRule& zone,
                                                                     int64_t day_start) {
  const int64_t next = StartOfNextDay(zone, day_start);
  std::vector<ScheduleTimeSlot> slots;
  slots.reserve(static_cast<size_t>((next - day_start + kSlotStep - 1) / kSlotStep));
  for (int64_t t = day_start; t < next; t += kSlotStep) slots.push_back({t, FormatHourMinute(zone, t)});
  return slots;
}

std::string ScheduleTimeListBuilder::FormatHourMinute(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  const int64_t in_day = LocalSeconds(zone, utc_seconds) - LocalDay(zone, utc_seconds) * kDay;
  char text[8];
  std::snprintf(text, sizeof(text), "%02d:%02d", static_cast<int>(in_day / 3600), static_cast<int>(in_day % 3600 / 60));
  return text;
}

std::string ScheduleTimeListBuilder::FormatMonthDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  const QDate date = LocalDate(zone, utc_seconds);
  char text[8];
  std::snprintf(text, sizeof(text), "%02d/%02d", date.month(), date.day());
  return text;
}

int ScheduleTimeListBuilder::WeekDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((LocalDay(zone, utc_seconds) + 4) % 7 + 7) % 7);
}

std::string ScheduleTimeListBuilder::FormatWeekDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return tarvix_common::utils::GetWeekDayText(WeekDay(zone, utc_seconds));
}

std::string ScheduleTimeListBuilder::FormatDuration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds % 3600 / 60;
  if (hours > 0 && minutes > 0) {
    return tarvix_common::utils::FormatString(kStringDurationHoursMinutes, {hours, minutes});
  }
  if (hours > 0) return tarvix_common::utils::FormatString(kStringDurationHours, {hours});
  return tarvix_common::utils::FormatString(kStringDurationMinutes, {minutes});
}

}  // namespace schedule_meeting
