#pragma once

#include <string>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"

namespace tarvix::meeting_service {

// Application model 604: the zones of the system's tz database with their offsets at the current
// server time, the user's zone selected (setting "meetings.time_zone", else the system's).
class TimeZoneModel : public framework::ModelImpl {
 public:
  TimeZoneModel();
  ~TimeZoneModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

  // {"time_zone_list": [entry...], "select_index", "time_zone_id"}, by offset then id.
  static base::variant::Variant ZoneList(int64_t now);
  // {"time_zone_id", "alias", "desc", "simple_desc", "time_zone_offset" (minutes)}; null for an
  // unknown zone.
  static base::variant::Variant ZoneInfo(const std::string& zone_id, int64_t now);
};

}  // namespace tarvix::meeting_service
