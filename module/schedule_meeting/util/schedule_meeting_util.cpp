#include "schedule_meeting/util/schedule_meeting_util.h"

#include <algorithm>
#include <cstdint>

#include "base/log/log.h"
#include "sdk/common/web_util.h"
#include "sdk/util/url_util.h"

namespace schedule_meeting {
namespace {

// Empty until a valid page is set; the default is built on each read so that a portal host
// configured later is honoured.
std::string& StoredRedirectUrl() {
  static auto* url = new std::string();  // may be read by late static destructors
  return *url;
}

}  // namespace

void SetScheduleRedirectUrl(const std::string& url) {
  if (!tarvix_common::utils::web::IsUrlValid(url)) {
    TLOG(1) << "url is invalid: url =" << ::util::url::TextForLog(url);
    return;
  }
  TLOG(6) << "url:" << ::util::url::UrlForLog(url);
  StoredRedirectUrl() = url;
}

std::string GetScheduleRedirectUrl() {
  const std::string& stored = StoredRedirectUrl();
  if (!stored.empty()) return stored;
  return tarvix_common::utils::web::ReviseWebUrl(kDefaultScheduleRedirectPath);
}

void ResetScheduleRedirectUrl() { StoredRedirectUrl().clear(); }

uint64_t CalcExpireTime(uint64_t base_time, const base::variant::Variant& info) {
  const uint64_t valid_duration = info.Get("valid_duration").GetUint64(0);
  const uint64_t expire_time = info.Get("expire_time").GetUint64(0);
  // Saturates rather than wrapping to a time in the past.
  const uint64_t valid_until =
      valid_duration > UINT64_MAX - base_time ? UINT64_MAX : base_time + valid_duration;
  return std::min(valid_until, expire_time);
}

std::string CalendarNameToType(const std::string& name) {
  if (name == kCalendarNameCalendar) return kCalendarKeyIcal;
  if (name == kCalendarNameOutlook) return kCalendarKeyOutlook;
  if (name.empty()) return std::string();
  return kCalendarKeyOther;
}

std::string CalendarTypeToName(const std::string& key) {
  if (key == kCalendarKeyIcal) return kCalendarNameCalendar;
  if (key == kCalendarKeyOutlook) return kCalendarNameOutlook;
  if (key == kCalendarKeyOther) return kCalendarNameOther;
  return std::string();
}

std::string CalendarTypeIdToName(int type_id) {
  switch (type_id) {
    case kCalendarTypeIdCalendar:
      return kCalendarNameCalendar;
    case kCalendarTypeIdOutlook:
      return kCalendarNameOutlook;
    default:
      return kCalendarNameOther;
  }
}

}  // namespace schedule_meeting
