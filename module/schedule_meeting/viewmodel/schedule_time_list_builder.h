#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDate>
#include <QTimeZone>

#include "base/variant/variant.h"

namespace schedule_meeting {

// The zone the form shows its times in: an IANA id whose offsets follow the system's tz database
// at each instant, or, when the id is empty or unknown, a fixed offset.
//
// A list of a day asks for hundreds of offsets, so the span between two transitions around the
// last instant asked for is kept and answers without the database. UI thread only.
class ScheduleTimeZoneRule {
 public:
  ScheduleTimeZoneRule() = default;
  ScheduleTimeZoneRule(std::string zone_id, int32_t fixed_offset);

  // Seconds east of UTC at that instant.
  int32_t OffsetAt(int64_t utc_seconds) const;
  const std::string& zone_id() const { return zone_id_; }
  int32_t fixed_offset() const { return fixed_offset_; }
  bool follows_zone() const { return zone_ != nullptr; }

 private:
  std::string zone_id_;
  int32_t fixed_offset_ = 0;
  // Null for a fixed offset.
  std::shared_ptr<const QTimeZone> zone_;
  // [span_from_, span_to_) has the offset span_offset_; empty at first.
  mutable int64_t span_from_ = 0;
  mutable int64_t span_to_ = 0;
  mutable int32_t span_offset_ = 0;
};

// One entry of a time list: an instant and its wall-clock label in the zone.
struct ScheduleTimeSlot {
  int64_t timestamp = 0;
  std::string time_text;  // "HH:MM"
};

// Time lists and labels built from absolute seconds, so a local time that does not exist in the
// zone is never produced and a repeated one appears twice.
class ScheduleTimeListBuilder {
 public:
  static constexpr int64_t kSlotStep = 900;

  // The first instant of the local day that contains utc_seconds.
  static int64_t StartOfDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  // The first instant of the following local day.
  static int64_t StartOfNextDay(const ScheduleTimeZoneRule& zone, int64_t day_start);
  // One slot every 15 minutes from day_start up to the next local midnight: 96 on a normal day,
  // fewer or more on a day when the zone's offset changes.
  static std::vector<ScheduleTimeSlot> BuildDaySlots(const ScheduleTimeZoneRule& zone, int64_t day_start);
  // The start-time list of the day holding begin: {"list": [{"text", "time_stamp"}...],
  // "select_index": the entry at begin, or the last one before it}. instants, when given,
  // receives each entry's instant.
  static base::variant::Variant MakeStartTimeList(const ScheduleTimeZoneRule& zone, int64_t begin,
                                                  std::vector<int64_t>* instants = nullptr);

  // The latest multiple of step (seconds) at or before utc_seconds.
  static int64_t FloorToStep(int64_t utc_seconds, int64_t step);
  // The latest instant at or before utc_seconds at which the zone's wall clock reads a multiple of
  // step (a divisor of a day): the half hour in +05:45 is :00 or :30 there, not :15 or :45.
  static int64_t FloorToLocalStep(const ScheduleTimeZoneRule& zone, int64_t utc_seconds, int64_t step);
  // Sums and differences of instants from outside, held at the int64 limits instead of wrapping,
  // so an absurd value stays absurd and the range checks refuse it.
  static int64_t AddSeconds(int64_t utc_seconds, int64_t seconds);
  static int64_t SecondsBetween(int64_t from, int64_t to);
  // Local wall-clock seconds (UTC seconds plus the offset at that instant).
  static int64_t LocalSeconds(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  static std::string FormatHourMinute(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);  // "09:05"
  // The instant whose wall clock in the zone reads date at seconds_of_day; a wall time that the
  // zone skips moves forward by the skipped length, a repeated one takes its first instant.
  static int64_t FromLocalTime(const ScheduleTimeZoneRule& zone, const QDate& date, int64_t seconds_of_day);
  // Seconds since local midnight on the wall clock.
  static int64_t SecondsOfDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  // The local calendar date.
  static QDate LocalDate(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  static std::string FormatMonthDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);    // "12/31"
  // 0 Sunday .. 6 Saturday.
  static int WeekDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  // "Tue"
  static std::string FormatWeekDay(const ScheduleTimeZoneRule& zone, int64_t utc_seconds);
  // A length as hours and minutes from the host's texts ("1 hr 30 min", "2 hr", "45 min").
  static std::string FormatDuration(int64_t seconds);
};

}  // namespace schedule_meeting
