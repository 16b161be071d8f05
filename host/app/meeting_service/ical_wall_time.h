#pragma once

#include <libical/ical.h>

#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

// A wall time as a floating libical time (no zone): what its recurrence iterator steps through,
// and what a property qualified by a TZID parameter holds.
icaltimetype ToFloatingIcalTime(const WallTime& wall);

// The wall time of a libical time's fields, whatever its zone.
WallTime FromIcalTime(const icaltimetype& t);

}  // namespace tarvix::meeting_service
