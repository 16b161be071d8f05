#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"

// Readers of the loosely typed values that commands, route parameters and extension data carry.
// Anything that does not fit answers false (or the stated fallback): the caller logs it and
// changes nothing.
namespace schedule_meeting {

// An integer that fits int64, given as a number or as decimal text; white space around the text is
// ignored.
bool ReadInteger(const base::variant::Variant& value, int64_t* out);
// A zone offset in minutes east of UTC (a number or decimal text, as the host's zone list and the
// end-time selector data carry it), within +-14 h, as seconds.
bool ReadZoneOffset(const base::variant::Variant& minutes, int32_t* seconds);
// A non-negative integer number that fits 32 bits; text is not accepted.
bool ReadUint32(const base::variant::Variant& value, uint32_t* out);
// The host configuration value "schedule.meeting.type": 0 regular meeting, 1 messenger-invited
// private meeting, 2 webinar, 3 webinar introduction video; no other value is one.
inline constexpr uint32_t kLastScheduleMeetingType = 3;
// A known schedule meeting type given as an integer number; any other number, text or type is not.
bool ReadScheduleMeetingType(const base::variant::Variant& value, uint32_t* out);
// A list index given as an integer number or as {"index": integer number}; -1 when there is none.
int64_t ReadIndex(const base::variant::Variant& args);
// An id or code given as a string or an integer number, as text; empty for anything else.
std::string IdText(const base::variant::Variant& value);

}  // namespace schedule_meeting
