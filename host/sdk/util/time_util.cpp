/*
 * A process-wide clock that tests can freeze and the server offset shifts, and conversion of UTC
 * seconds into broken-down time in the local or a named zone. The three atomics are the only
 * shared state; they are read without a lock, each on its own. Timestamps pass through MachineMs
 * and then InUnit; calendar queries pass through InZone and then Fill.
 */
#include "sdk/util/time_util.h"

#include <atomic>

#include <QDateTime>
#include <QTimeZone>

#include "base/log/log.h"

namespace util::time {
namespace {

std::atomic<int64_t> g_server_offset_ms{0};
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_pinned_ms{0};

int64_t MachineMs() {
  return g_pinned.load() ? g_pinned_ms.load() : QDateTime::currentMSecsSinceEpoch();
}

// Example: -1500 ms gives -((1500 + 999) / 1000) = -2 seconds, the floor of -1.5, where plain
// division would give -1; 1500 ms gives 1.
int64_t InUnit(int64_t ms, int clock_type) {
  if (clock_type == kClockMilliseconds) return ms;
  if (clock_type != kClockSeconds) TLOG(1) << "unknown clock type " << clock_type << ", using seconds";
  // Floor, so instants before 1970 round the same way as later ones.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Fill(const QDateTime& dt, TimeInfo* out) {
  const QDate date = dt.date();
  const QTime time = dt.time();
  out->year = date.year();
  out->month = date.month();
  out->day = date.day();
  out->hour = time.hour();
  out->minute = time.minute();
  out->second = time.second();
  // Qt numbers Monday 1 to Sunday 7; modulo 7 turns Sunday into 0 and leaves the rest unchanged.
  out->week_day = date.dayOfWeek() % 7;
  out->year_day = date.dayOfYear();
  out->utc_offset = dt.offsetFromUtc();
  out->is_dst = dt.isDaylightTime();
}

// The instant as a QDateTime in the zone; an empty id is the local zone, read the way the rest
// of Qt reads it (TZ first), so pinning TZ in tests pins this too.
bool InZone(const std::string& zone_id, int64_t utc_seconds, QDateTime* out) {
  if (zone_id.empty()) {
    *out = QDateTime::fromSecsSinceEpoch(utc_seconds, Qt::LocalTime);
    return true;
  }
  const QTimeZone zone(QByteArray::fromStdString(zone_id));
  if (!zone.isValid()) {
    TLOG(1) << "unknown time zone: " << zone_id;
    return false;
  }
  *out = QDateTime::fromSecsSinceEpoch(utc_seconds, zone);
  return true;
}

}  // namespace

int64_t GetTimestamp(int clock_type) { return InUnit(MachineMs(), clock_type); }

int64_t GetServerTimestamp(int clock_type) { return InUnit(MachineMs() + g_server_offset_ms.load(), clock_type); }

void SetServerTimeOffset(int64_t offset_ms) { g_server_offset_ms.store(offset_ms); }
int64_t GetServerTimeOffset() { return g_server_offset_ms.load(); }

void PinClock(int64_t utc_ms) {
  // The instant is stored before the flag, so a reader that sees the flag set also sees this
  // instant.
  g_pinned_ms.store(utc_ms);
  g_pinned.store(true);
}
void UnpinClock() { g_pinned.store(false); }
bool IsClockPinned() { return g_pinned.load(); }

bool MakeTime(int64_t utc_seconds, TimeInfo* out) { return MakeTimeZoneTime(std::string(), utc_seconds, out); }

bool MakeTimeZoneTime(const std::string& zone_id, int64_t utc_seconds, TimeInfo* out) {
  if (!out) {
    TLOG(1) << "MakeTimeZoneTime: null output";
    return false;
  }
  QDateTime dt;
  if (!InZone(zone_id, utc_seconds, &dt)) return false;
  Fill(dt, out);
  return true;
}

int32_t GetTimeZoneOffset(const std::string& zone_id, int64_t utc_seconds, bool* ok) {
  QDateTime dt;
  const bool valid = InZone(zone_id, utc_seconds, &dt);
  if (ok) *ok = valid;
  // A caller that passes no ok cannot tell an unknown zone from a zone at UTC, since both give 0.
  return valid ? dt.offsetFromUtc() : 0;
}

}  // namespace util::time
