#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"

// Small helpers shared by the module's models and view models. UI thread only.
namespace schedule_meeting {

// Path of the web page that schedules a webinar, on the web portal host.
inline constexpr char kDefaultScheduleRedirectPath[] = "/user-center/webinar/schedule";

// Replaces the webinar scheduling page when `url` is an absolute http(s) URL; any other text
// is logged and the previous value stays.
void SetScheduleRedirectUrl(const std::string& url);
// The page set last; until one is set, the portal's default page (empty, and logged by the URL
// helper, while no portal host is configured).
std::string GetScheduleRedirectUrl();
// Forgets the page set with SetScheduleRedirectUrl (tests).
void ResetScheduleRedirectUrl();

// The earlier of base_time + info["valid_duration"] and info["expire_time"]; a missing or
// non-integer member reads as 0.
uint64_t CalcExpireTime(uint64_t base_time, const base::variant::Variant& info);

// Calendar application names as the form shows them, and the keys stored with a meeting.
inline constexpr char kCalendarNameCalendar[] = "Calendar";
inline constexpr char kCalendarNameOutlook[] = "Outlook";
inline constexpr char kCalendarNameOther[] = "schedule::other_calendar_name";
inline constexpr char kCalendarKeyIcal[] = "ical";
inline constexpr char kCalendarKeyOutlook[] = "outlook";
inline constexpr char kCalendarKeyOther[] = "other";
inline constexpr int kCalendarTypeIdOutlook = 0;
inline constexpr int kCalendarTypeIdCalendar = 1;

// "Calendar" -> "ical", "Outlook" -> "outlook", "" -> "", anything else -> "other".
std::string CalendarNameToType(const std::string& name);
// "ical" -> "Calendar", "outlook" -> "Outlook", "other" -> kCalendarNameOther, anything else -> "".
std::string CalendarTypeToName(const std::string& key);
// 1 -> "Calendar", 0 -> "Outlook", anything else -> kCalendarNameOther.
std::string CalendarTypeIdToName(int type_id);

}  // namespace schedule_meeting
