/*
 * Answers the time-zone model's calls with either a sorted list of every accepted system zone or
 * the details of one zone, with offsets taken at the current server time. Offsets come from
 * OffsetAt in seconds, and Entry turns each one into a map. ZoneList marks the zone that
 * ServiceSettings::UserTimeZone reports.
 */
#include "meeting_service/time_zone_model.h"

#include <algorithm>
#include <vector>

#include <QTimeZone>

#include "base/log/log.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/service_settings.h"
#include "meeting_service/zone_time.h"
#include "sdk/util/time_util.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// "America/Argentina/Buenos_Aires" -> "Buenos Aires".
std::string Alias(const std::string& zone_id) {
  // For an id without '/', rfind gives npos and npos + 1 wraps to 0, so "UTC" stays "UTC".
  std::string city = zone_id.substr(zone_id.rfind('/') + 1);
  std::replace(city.begin(), city.end(), '_', ' ');
  return city;
}

Variant Entry(const std::string& zone_id, int32_t offset) {
  const std::string gmt = "GMT" + FormatOffset(offset);
  Variant info = Variant::MakeMap();
  info.Set("time_zone_id", zone_id);
  info.Set("alias", Alias(zone_id));
  // An offset of 19800 seconds on "Asia/Kolkata" gives desc "(GMT+05:30) Kolkata" and
  // time_zone_offset 330.
  info.Set("desc", "(" + gmt + ") " + Alias(zone_id));
  info.Set("simple_desc", gmt);
  info.Set("time_zone_offset", offset / 60);
  return info;
}

}  // namespace

TimeZoneModel::TimeZoneModel() = default;
TimeZoneModel::~TimeZoneModel() = default;

Variant TimeZoneModel::ZoneInfo(const std::string& zone_id, int64_t now) {
  const QTimeZone zone = ZoneFor(zone_id);
  return zone.isValid() ? Entry(zone_id, OffsetAt(zone, now)) : Variant();
}

Variant TimeZoneModel::ZoneList(int64_t now) {
  std::vector<std::pair<int32_t, std::string>> zones;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
    const std::string zone_id = id.toStdString();
    if (IsAcceptedZoneId(zone_id)) zones.emplace_back(OffsetAt(QTimeZone(id), now), zone_id);
  }
  // Pairs sort by offset first, then by id among zones with equal offsets.
  std::sort(zones.begin(), zones.end());
  const std::string selected = ServiceSettings::UserTimeZone();
  Variant list = Variant::MakeArray();
  // Stays -1 when the selected zone is not among the listed ids.
  int32_t select_index = -1;
  for (const auto& [offset, zone_id] : zones) {
    Variant info = Entry(zone_id, offset);
    info.Set("selected", zone_id == selected);
    if (zone_id == selected) select_index = static_cast<int32_t>(list.Size());
    list.Add(info);
  }
  Variant out = Variant::MakeMap();
  out.Set("time_zone_list", list);
  out.Set("select_index", select_index);
  out.Set("time_zone_id", selected);
  return out;
}

bool TimeZoneModel::Call(int call_id, const Variant& input, Variant* output) {
  // The server clock is read once, so every offset in one answer uses the same instant.
  const int64_t now = util::time::GetServerTimestamp(util::time::kClockSeconds);
  switch (call_id) {
    case time_zone_call::kGetTimeZoneList:
      if (output) *output = ZoneList(now);
      return true;
    case time_zone_call::kGetTimeZoneInfo: {
      // The zone id may arrive as a map's "time_zone_id" or as a bare string.
      const std::string zone_id = input.IsMap() ? input.Get("time_zone_id").GetString() : input.GetString();
      Variant info = ZoneInfo(zone_id, now);
      // An unknown zone still returns true, with a not-found result and a message in the output.
      if (info.IsNull()) {
        TLOG(1) << "time zone model: unknown zone requested";
        info = Variant::MakeMap();
        info.Set("result", meeting_result::kNotFound);
        info.Set("error_msg", "unknown time zone");
      }
      if (output) *output = info;
      return true;
    }
    default:
      TLOG(1) << "time zone model: unknown call " << call_id;
      return false;
  }
}

}  // namespace tarvix::meeting_service
