/*
 * Turns absolute UTC seconds into the wall-clock values the schedule form shows in a zone, and
 * back again. ScheduleTimeZoneRule answers offsets, either fixed or from QTimeZone, and caches the
 * span between two transitions. Every local value is derived as UTC plus OffsetAt. StartOfDay and
 * StartOfNextDay find local day bounds even on days that a change lengthens or shortens, and
 * BuildDaySlots and MakeStartTimeList step through a day in 15-minute instants, so the labels skip
 * or repeat wherever the zone's clock does. The remaining helpers floor, saturate and format these
 * values.
 */
#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include <QDate>

#include "base/log/log.h"
#include "sdk/common/recurring_util.h"
#include "sdk/localization/localized_string.h"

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

// Rounds toward negative infinity for positive b, so instants before 1970 fall in the right day:
// FloorDiv(-1, 86400) = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int64_t LocalDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return FloorDiv(ScheduleTimeListBuilder::LocalSeconds(zone, utc_seconds), kDay);
}

}  // namespace

int64_t ScheduleTimeListBuilder::SecondsOfDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return LocalSeconds(zone, utc_seconds) - LocalDay(zone, utc_seconds) * kDay;
}

int64_t ScheduleTimeListBuilder::FromLocalTime(const ScheduleTimeZoneRule& zone, const QDate& date,
                                               int64_t seconds_of_day) {
  // The wall clock is counted as if it were UTC seconds since the epoch, and the two offsets below
  // turn it back into real instants.
  const int64_t wall = QDate(1970, 1, 1).daysTo(date) * kDay + seconds_of_day;
  // Two candidates, from the offsets before and after a change near that time: the earlier one
  // whose wall clock matches wins (a repeated time).
  const int64_t early = wall - zone.OffsetAt(wall - kDay / 2);
  const int64_t late = wall - zone.OffsetAt(wall + kDay / 2);
  for (int64_t candidate : {std::min(early, late), std::max(early, late)}) {
    if (LocalSeconds(zone, candidate) == wall) return candidate;
  }
  // Skipped by a change: as far past the change as the wall time is past its start.
  const int64_t before = std::min(early, late);
  // Example: the clock jumps from +1 h to +2 h at 01:00 UTC, and the wall time is 02:30. The
  // candidates are 00:30 and 01:30 UTC, which read 01:30 and 03:30 locally. Neither matches, so
  // 00:30 UTC plus the 1 h gap gives 01:30 UTC, which reads 03:30.
  return before + (wall - LocalSeconds(zone, before));
}

QDate ScheduleTimeListBuilder::LocalDate(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return QDate(1970, 1, 1).addDays(LocalDay(zone, utc_seconds));
}

ScheduleTimeZoneRule::ScheduleTimeZoneRule(std::string zone_id, int32_t fixed_offset)
    : zone_id_(std::move(zone_id)), fixed_offset_(fixed_offset) {
  // An empty id never builds a QTimeZone, so every offset is fixed_offset_.
  if (zone_id_.empty()) return;
  auto zone = std::make_shared<const QTimeZone>(QByteArray::fromStdString(zone_id_));
  if (!zone->isValid()) {
    TLOG(3) << "time zone " << zone_id_ << " unknown, using the fixed offset " << fixed_offset_;
    return;
  }
  zone_ = std::move(zone);
}

int32_t ScheduleTimeZoneRule::OffsetAt(int64_t utc_seconds) const {
  if (!zone_) return fixed_offset_;
  // A cache hit needs no database lookup. The initial span [0, 0) contains nothing, so the first
  // call always fills it.
  if (utc_seconds >= span_from_ && utc_seconds < span_to_) return span_offset_;
  const QDateTime at = QDateTime::fromSecsSinceEpoch(utc_seconds, Qt::UTC);
  span_offset_ = zone_->offsetFromUtc(at);
  span_from_ = std::numeric_limits<int64_t>::min();
  span_to_ = std::numeric_limits<int64_t>::max();
  if (zone_->hasTransitions()) {
    // The transition at or before the instant, and the first one after it.
    const QTimeZone::OffsetData previous = zone_->previousTransition(at.addSecs(1));
    const QTimeZone::OffsetData next = zone_->nextTransition(at);
    if (previous.atUtc.isValid()) span_from_ = previous.atUtc.toSecsSinceEpoch();
    if (next.atUtc.isValid()) span_to_ = next.atUtc.toSecsSinceEpoch();
    // Setting both bounds to 0 empties the span, so the next call asks the database again instead
    // of trusting a span that does not contain the instant.
    if (span_from_ > utc_seconds || span_to_ <= utc_seconds) span_from_ = span_to_ = 0;  // no usable span
  }
  return span_offset_;
}

int64_t ScheduleTimeListBuilder::FloorToStep(int64_t utc_seconds, int64_t step) {
  return FloorDiv(utc_seconds, step) * step;
}

int64_t ScheduleTimeListBuilder::FloorToLocalStep(const ScheduleTimeZoneRule& zone, int64_t utc_seconds,
                                                  int64_t step) {
  const int64_t local = LocalSeconds(zone, utc_seconds);
  // Example: in a +05:45 zone, 10:00 UTC reads 15:45 locally. With step 1800 the local floor is
  // 15:30, so the result is 15 minutes earlier, 09:45 UTC.
  return utc_seconds - (local - FloorToStep(local, step));
}

int64_t ScheduleTimeListBuilder::AddSeconds(int64_t utc_seconds, int64_t seconds) {
  int64_t sum = 0;
  // On overflow the result holds at the limit in the direction of the addend instead of wrapping
  // around.
  if (!__builtin_add_overflow(utc_seconds, seconds, &sum)) return sum;
  return seconds > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t ScheduleTimeListBuilder::SecondsBetween(int64_t from, int64_t to) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(to, from, &difference)) return difference;
  return to > from ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t ScheduleTimeListBuilder::LocalSeconds(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  return utc_seconds + zone.OffsetAt(utc_seconds);
}

int64_t ScheduleTimeListBuilder::StartOfDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  const int64_t day = LocalDay(zone, utc_seconds);
  // The usual case: midnight exists and the offset did not change since.
  const int64_t guess = day * kDay - zone.OffsetAt(utc_seconds);
  // This fast path holds when guess is at or before the instant, lies in the same local day, and
  // the second before it lies in the previous day, so guess is really the day's first instant.
  if (guess <= utc_seconds && LocalDay(zone, guess) == day && LocalDay(zone, guess - 1) < day) return guess;
  // Otherwise the first instant whose local day is this one (a change that day, or midnight
  // skipped by a change, when the day starts at the change).
  int64_t low = utc_seconds - kSearchSpan;  // local day before
  int64_t high = utc_seconds;               // this local day
  // Invariant: low lies in an earlier local day and high in this one, so the loop ends with high
  // as the first second of this day.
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
  // Twenty-six hours past a day's start always lands in the next local day, even when the current
  // day is 26 h long.
  return StartOfDay(zone, day_start + kIntoNextDay);
}

std::vector<ScheduleTimeSlot> ScheduleTimeListBuilder::BuildDaySlots(const ScheduleTimeZoneRule& zone,
                                                                     int64_t day_start) {
  const int64_t next = StartOfNextDay(zone, day_start);
  std::vector<ScheduleTimeSlot> day_slots;
  // Rounded up: a 23-hour day reserves 92 slots and a 25-hour day 100.
  day_slots.reserve(static_cast<size_t>((next - day_start + kSlotStep - 1) / kSlotStep));
  for (int64_t t = day_start; t < next; t += kSlotStep) day_slots.push_back({t, FormatHourMinute(zone, t)});
  return day_slots;
}

base::variant::Variant ScheduleTimeListBuilder::MakeStartTimeList(const ScheduleTimeZoneRule& zone, int64_t begin,
                                                                 std::vector<int64_t>* instants) {
  using base::variant::Variant;
  const std::vector<ScheduleTimeSlot> day = BuildDaySlots(zone, StartOfDay(zone, begin));
  if (instants) {
    instants->clear();
    instants->reserve(day.size());
  }
  Variant list = Variant::MakeArray();
  int32_t select_index = -1;
  for (size_t i = 0; i < day.size(); ++i) {
    // The first slot is the day's start, which is at or before begin, so select_index ends at 0 or
    // above.
    if (day[i].timestamp <= begin) select_index = static_cast<int32_t>(i);
    if (instants) instants->push_back(day[i].timestamp);
    Variant item = Variant::MakeMap();
    item.Set("text", day[i].time_text);
    item.Set("time_stamp", day[i].timestamp);
    list.Add(std::move(item));
  }
  Variant data = Variant::MakeMap();
  data.Set("list", std::move(list));
  data.Set("select_index", select_index);
  return data;
}

std::string ScheduleTimeListBuilder::FormatHourMinute(const ScheduleTimeZoneRule& zone, int64_t utc_seconds) {
  const int64_t in_day = SecondsOfDay(zone, utc_seconds);
  char text[8];
  // SecondsOfDay lies in 0..86399, so the text is at most "23:59" and fits the 8-byte buffer.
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
  // Negative lengths read as 0, and under a minute the text shows 0 minutes; 5400 s, for example,
  // gives 1 hour and 30 minutes.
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
