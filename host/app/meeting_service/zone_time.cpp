#include "meeting_service/zone_time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QDateTime>

namespace tarvix::meeting_service {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t WallAsUtcSeconds(const WallTime& wall) {
  return QDateTime(wall.date, wall.time, Qt::UTC).toSecsSinceEpoch();
}

// Offsets that may apply near a wall time; a zone changes at most once within a day in every real
// rule set, so the offsets a day either side cover both sides of a change. Ascending.
std::vector<int32_t> CandidateOffsets(const QTimeZone& zone, int64_t local) {
  std::vector<int32_t> candidates = {OffsetAt(zone, local - kSecondsPerDay), OffsetAt(zone, local),
                                     OffsetAt(zone, local + kSecondsPerDay)};
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  return candidates;
}

}  // namespace

bool IsAcceptedZoneId(const std::string& zone_id) {
  if (zone_id.empty() || zone_id.size() > 64 || zone_id.front() == '/' || zone_id.back() == '/') return false;
  size_t segment_start = 0;
  for (size_t i = 0; i <= zone_id.size(); ++i) {
    if (i == zone_id.size() || zone_id[i] == '/') {
      const std::string segment = zone_id.substr(segment_start, i - segment_start);
      if (segment.empty() || segment == "." || segment == "..") return false;
      segment_start = i + 1;
      continue;
    }
    const char c = zone_id[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '+';
    if (!ok) return false;
  }
  return QTimeZone::isTimeZoneIdAvailable(QByteArray::fromStdString(zone_id));
}

QTimeZone ZoneFor(const std::string& zone_id) {
  if (!IsAcceptedZoneId(zone_id)) return QTimeZone();
  return QTimeZone(QByteArray::fromStdString(zone_id));
}

int32_t OffsetAt(const QTimeZone& zone, int64_t utc_seconds) {
  return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc_seconds, Qt::UTC));
}

bool IsExactWallTime(const QTimeZone& zone, const WallTime& wall) {
  const int64_t local = WallAsUtcSeconds(wall);
  int instants = 0;
  for (int32_t offset : CandidateOffsets(zone, local)) instants += OffsetAt(zone, local - offset) == offset ? 1 : 0;
  return instants == 1;
}

int64_t LatestReadingOfWallTime(const QTimeZone& zone, const WallTime& wall) {
  const int64_t local = WallAsUtcSeconds(wall);
  const std::vector<int32_t> candidates = CandidateOffsets(zone, local);
  // Ascending offsets: the first that is valid gives the latest instant.
  for (int32_t offset : candidates) {
    if (OffsetAt(zone, local - offset) == offset) return local - offset;
  }
  // Skipped: readers take the offset before or after the change; the smaller gives the later instant.
  return local - candidates.front();
}

int64_t WallTimeToUtc(const QTimeZone& zone, const WallTime& wall) {
  const int64_t local = WallAsUtcSeconds(wall);
  const std::vector<int32_t> candidates = CandidateOffsets(zone, local);
  // The largest valid offset gives the earliest instant (the first of a repeated hour).
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    if (OffsetAt(zone, local - *it) == *it) return local - *it;
  }
  // A skipped wall time: read it with the offset in force just before the change.
  const int32_t after = candidates.back();
  const int32_t before = OffsetAt(zone, local - after);
  return local - before;
}

WallTime UtcToWallTime(const QTimeZone& zone, int64_t utc_seconds) {
  const int64_t local = utc_seconds + OffsetAt(zone, utc_seconds);
  const QDateTime dt = QDateTime::fromSecsSinceEpoch(local, Qt::UTC);
  return WallTime{dt.date(), dt.time()};
}

std::string FormatOffset(int32_t offset_seconds) {
  const int32_t minutes = std::abs(offset_seconds) / 60;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", offset_seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

}  // namespace tarvix::meeting_service
