/*
 * Copies the date and clock fields between Qt wall times and libical times without any zone; the
 * libical time starts from the null time, so it stays floating.
 */
#include "meeting_service/ical_wall_time.h"

namespace tarvix::meeting_service {

icaltimetype ToFloatingIcalTime(const WallTime& wall) {
  icaltimetype t = icaltime_null_time();
  t.year = wall.date.year();
  t.month = wall.date.month();
  t.day = wall.date.day();
  t.hour = wall.time.hour();
  t.minute = wall.time.minute();
  t.second = wall.time.second();
  return t;
}

WallTime FromIcalTime(const icaltimetype& t) {
  return WallTime{QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)};
}

}  // namespace tarvix::meeting_service
