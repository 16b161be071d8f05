#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"
#include "sdk/common/recurring_util.h"

namespace tarvix::meeting_service {

// The latest instant a request or a rule may name: 9999-12-31T23:59:59Z, as everywhere else in
// the client.
inline constexpr int64_t kLastSecond = 253402300799;

// How a recurring series repeats: the request's "recurring_rule" as the service stores it.
//
// "recurring_type" (wire type):
//   0 daily, 1 every weekday (Monday to Friday), 2 weekly, 3 every two weeks, 4 monthly,
//   5 custom by day, 6 custom by week, 7 custom by month.
// "recurring_step": every N days/weeks/months for the custom types (0 means 1); 0 otherwise.
// "recurring_days" (day mask):
//   weekly types (2, 3, 6): bit 0 Sunday .. bit 6 Saturday; 0 means the first start's weekday.
//   monthly types (4, 7), bit 31 clear: bit 0 day 1 .. bit 30 day 31; 0 means the first start's day.
//   monthly types, bit 31 set: bits 0..6 weekdays as above, bits 8..10 the week of the month
//   (1..4, 5 the last); "the second Tuesday" is (1u << 31) | (2 << 8) | (1 << 2).
//   Ignored for types 0, 1 and 5.
// "until_type": 0 until a date ("until_date": any instant of the last day, read in the meeting's
//   zone), 1 a number of occurrences ("until_times").
struct RecurringRule {
  enum Type : int32_t {
    kDaily = 0,
    kEveryWeekday = 1,
    kWeekly = 2,
    kBiweekly = 3,
    kMonthly = 4,
    kCustomDaily = 5,
    kCustomWeekly = 6,
    kCustomMonthly = 7,
  };
  enum UntilType : int32_t {
    kUntilDate = 0,
    kUntilCount = 1,
  };
  static constexpr uint32_t kMonthByWeekdayFlag = 1u << 31;
  static constexpr uint32_t kLastWeekOfMonth = 5;

  int32_t type = kDaily;
  int32_t step = 0;
  uint32_t days = 0;
  int32_t until_type = kUntilCount;
  int64_t until_date = 0;
  int32_t until_times = 0;

  // Every N units: the step of custom types, 2 for every two weeks, else 1.
  int32_t Interval() const;
  bool IsWeekly() const { return type == kWeekly || type == kBiweekly || type == kCustomWeekly; }
  bool IsMonthly() const { return type == kMonthly || type == kCustomMonthly; }
  bool IsCustom() const { return type >= kCustomDaily; }

  // The request's map -> rule. False with *error for a missing key, a wrong type or a value out
  // of range; the limits that depend on settings are checked by the caller.
  static bool FromVariant(const base::variant::Variant& map, RecurringRule* rule, std::string* error);
  // The stored form (the item's "recurring_rule" adds the first times).
  base::variant::Variant ToVariant() const;

  bool operator==(const RecurringRule& o) const {
    return type == o.type && step == o.step && days == o.days && until_type == o.until_type &&
           until_date == o.until_date && until_times == o.until_times;
  }
};

// The limit keys are the host's (tarvix_common::utils::kConfig...Limit in sdk/common/recurring_util.h),
// and so are the wire types and day masks above: the module builds its rules with those helpers.
static_assert(int32_t{RecurringRule::kCustomDaily} == int32_t{tarvix_common::utils::kRecurringWireCustomDay} &&
              int32_t{RecurringRule::kCustomMonthly} == int32_t{tarvix_common::utils::kRecurringWireCustomMonth} &&
              RecurringRule::kMonthByWeekdayFlag == tarvix_common::utils::kMonthByWeekdayFlag &&
              RecurringRule::kLastWeekOfMonth == tarvix_common::utils::kLastWeekOfMonth);


}  // namespace tarvix::meeting_service
