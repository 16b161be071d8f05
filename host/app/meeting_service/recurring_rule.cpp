/*
 * Parses the request's recurring_rule map into a RecurringRule and writes a rule back out as a
 * map. FromVariant reads each member through ReadInteger, which checks presence, integer type and
 * range. ValidDays then checks the day mask against the rule type; limits that depend on settings
 * are left to the caller.
 */
#include "meeting_service/recurring_rule.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// Reads an integer member that must be present and fit [min, max].
bool ReadInteger(const Variant& map, const char* key, int64_t min, int64_t max, int64_t* out, std::string* error) {
  const Variant* value = map.Find(key);
  if (!value || !value->IsInteger()) {
    *error = std::string("recurring_rule.") + key + " is missing or not an integer";
    return false;
  }
  // GetInt64 refuses values above INT64_MAX, which are out of every range here.
  const int64_t v = value->GetInt64(min - 1);
  if (v < min || v > max) {
    *error = std::string("recurring_rule.") + key + " is out of range";
    return false;
  }
  *out = v;
  return true;
}

bool ValidDays(const RecurringRule& rule, std::string* error) {
  if (rule.IsWeekly()) {
    // Weekly masks may use only bits 0..6.
    if (rule.days & ~0x7Fu) {
      *error = "recurring_rule.recurring_days has bits beyond Saturday";
      return false;
    }
  } else if (rule.IsMonthly() && (rule.days & RecurringRule::kMonthByWeekdayFlag)) {
    const uint32_t week = (rule.days >> 8) & 0x7u;
    const uint32_t weekdays = rule.days & 0x7Fu;
    const uint32_t other_bits = rule.days & ~(RecurringRule::kMonthByWeekdayFlag | 0x7FFu);
    // 0x7FF covers the weekday bits, the required-clear bit 7 and the week bits 8..10. "The second
    // Tuesday", flag | 0x200 | 0x4, passes.
    if (week < 1 || week > RecurringRule::kLastWeekOfMonth || weekdays == 0 || (rule.days & 0x80u) || other_bits) {
      *error = "recurring_rule.recurring_days is not a week of the month with weekdays";
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t RecurringRule::Interval() const {
  // A custom step of 0 reads as 1; otherwise step is ignored, and only biweekly gives 2.
  if (IsCustom()) return step > 0 ? step : 1;
  return type == kBiweekly ? 2 : 1;
}

bool RecurringRule::FromVariant(const Variant& map, RecurringRule* rule, std::string* error) {
  if (!map.IsMap()) {
    *error = "recurring_rule is not a map";
    return false;
  }
  // The rule is filled in a local copy, so *rule is written only when every check passes.
  RecurringRule r;
  int64_t v = 0;
  if (!ReadInteger(map, "recurring_type", kDaily, kCustomMonthly, &v, error)) return false;
  r.type = static_cast<int32_t>(v);
  if (!ReadInteger(map, "recurring_step", 0, 1000, &v, error)) return false;
  r.step = static_cast<int32_t>(v);
  // Non-custom rules accept step 0 or 1 only.
  if (!r.IsCustom() && r.step > 1) {
    *error = "recurring_rule.recurring_step applies to custom rules only";
    return false;
  }
  // Absent days stay 0, which later means the first start's weekday or day of month.
  if (map.Has("recurring_days")) {
    if (!ReadInteger(map, "recurring_days", 0, UINT32_MAX, &v, error)) return false;
    r.days = static_cast<uint32_t>(v);
  }
  if (!ValidDays(r, error)) return false;
  if (!ReadInteger(map, "until_type", kUntilDate, kUntilCount, &v, error)) return false;
  r.until_type = static_cast<int32_t>(v);
  // Only the member for the chosen until type is read, and the other keeps its default 0.
  if (r.until_type == kUntilDate) {
    if (!ReadInteger(map, "until_date", 1, kLastSecond, &v, error)) return false;
    r.until_date = v;
  } else {
    if (!ReadInteger(map, "until_times", 1, 100000, &v, error)) return false;
    r.until_times = static_cast<int32_t>(v);
  }
  *rule = r;
  return true;
}

Variant RecurringRule::ToVariant() const {
  Variant map = Variant::MakeMap();
  map.Set("recurring_type", type);
  map.Set("recurring_step", step);
  map.Set("recurring_days", days);
  map.Set("until_type", until_type);
  map.Set("until_date", until_date);
  map.Set("until_times", until_times);
  return map;
}

}  // namespace tarvix::meeting_service
