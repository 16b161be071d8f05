#pragma once

#include <cstdint>
#include <string>

#include <QDate>
#include <QTime>
#include <QTimeZone>

namespace tarvix::meeting_service {

// A wall-clock date and time in some zone, to the second.
struct WallTime {
  QDate date;
  QTime time;

  bool operator==(const WallTime& o) const { return date == o.date && time == o.time; }
  bool operator<(const WallTime& o) const { return date < o.date || (date == o.date && time < o.time); }
};

// True for an id of the system's tz database that the service accepts for meetings: an IANA name
// made only of letters, digits, '_', '-', '+' and '/', without empty or dot segments, that
// QTimeZone knows. Such an id is also safe as a relative path below the zoneinfo directory.
bool IsAcceptedZoneId(const std::string& zone_id);

// The zone for an accepted id; an invalid QTimeZone otherwise.
QTimeZone ZoneFor(const std::string& zone_id);

// The UTC instant of a wall time, read as calendar software reads it: in a repeated hour the
// first of the two instants; in a skipped hour the offset in force before the change (so 02:30
// on a spring-forward night becomes 03:30 after it).
int64_t WallTimeToUtc(const QTimeZone& zone, const WallTime& wall);

// True when the wall time names exactly one instant in the zone: it is neither skipped nor repeated
// by a clock change. Calendar programs disagree on the others.
bool IsExactWallTime(const QTimeZone& zone, const WallTime& wall);

// The latest instant a calendar program may read the wall time as: the second of a repeated wall
// time, the offset before the change for a skipped one, else its only instant.
int64_t LatestReadingOfWallTime(const QTimeZone& zone, const WallTime& wall);

// The wall time of a UTC instant in the zone.
WallTime UtcToWallTime(const QTimeZone& zone, int64_t utc_seconds);

// Seconds east of UTC at the instant.
int32_t OffsetAt(const QTimeZone& zone, int64_t utc_seconds);

// "+05:30", "-04:00".
std::string FormatOffset(int32_t offset_seconds);

}  // namespace tarvix::meeting_service
