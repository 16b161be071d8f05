#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"

// Time helpers. All instants are UTC seconds (or milliseconds where the clock type says so).
//
// The host clock: the machine's clock, unless a test pins it, plus the offset between server and
// machine that the meeting service learns. GetTimestamp reads the (pinned) machine clock;
// GetServerTimestamp adds the server offset.
namespace util::time {

enum ClockType : int {
  kClockMilliseconds = 0,
  kClockSeconds = 1,
};

HOST_API int64_t GetTimestamp(int clock_type = kClockSeconds);
HOST_API int64_t GetServerTimestamp(int clock_type = kClockSeconds);

// Server minus machine time, in milliseconds.
HOST_API void SetServerTimeOffset(int64_t offset_ms);
HOST_API int64_t GetServerTimeOffset();
// Freezes the machine clock at this UTC instant (milliseconds) until UnpinClock.
HOST_API void PinClock(int64_t utc_ms);
HOST_API void UnpinClock();
HOST_API bool IsClockPinned();

// A broken-down time in some zone.
struct HOST_API TimeInfo {
  int year = 0;
  int month = 0;        // 1..12
  int day = 0;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;
  int second = 0;
  int week_day = 0;     // 0 Sunday .. 6 Saturday
  int year_day = 0;     // 1..366
  int utc_offset = 0;   // seconds east of UTC at that instant
  bool is_dst = false;
};

// The instant in the process's local zone (TZ / the system zone).
HOST_API bool MakeTime(int64_t utc_seconds, TimeInfo* out);
// The instant in an IANA zone ("Asia/Kathmandu"); an empty id means the local zone.
// False, with a log line, for an unknown zone or a null out.
HOST_API bool MakeTimeZoneTime(const std::string& zone_id, int64_t utc_seconds, TimeInfo* out);
// Seconds east of UTC of the zone at that instant (DST included); 0 with *ok false for an unknown zone.
HOST_API int32_t GetTimeZoneOffset(const std::string& zone_id, int64_t utc_seconds, bool* ok = nullptr);

}  // namespace util::time
