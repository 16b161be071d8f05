#pragma once

#include <cstdint>
#include <string>

#include <QDate>

#include "schedule_meeting/viewmodel/schedule_recurring_state.h"

// The texts that describe a recurrence: list titles, the rule, how the series ends.
namespace schedule_meeting::recurring_text {

// ---- Text ids ----
inline constexpr uint32_t kDoesNotRepeat = 0x48A2BD73;        // "Does not repeat"
inline constexpr uint32_t kDaily = 0x5AC3EFE3;                // "Daily"
inline constexpr uint32_t kEveryWeekday = 0x4939C2D2;         // "Every weekday (Monday to Friday)"
inline constexpr uint32_t kWeeklyOn = 0xE0E5F695;             // "Weekly on {0}"
inline constexpr uint32_t kBiweeklyOn = 0x866039C9;           // "Every 2 weeks on {0}"
inline constexpr uint32_t kMonthlyOnDay = 0xE1C96209;         // "Monthly on day {0}"
inline constexpr uint32_t kCustom = 0x784FC64F;               // "Custom"
inline constexpr uint32_t kEveryDay = 0x97A28BC3;             // "Every day"
inline constexpr uint32_t kEveryNDays = 0xC7E1C534;           // "Every {0} days"
inline constexpr uint32_t kEveryWeekOn = 0x76895E9A;          // "Every week on {0}"
inline constexpr uint32_t kEveryNWeeksOn = 0xDF4D8CE9;        // "Every {0} weeks on {1}"
inline constexpr uint32_t kEveryMonthOnDay = 0xE1215ABA;      // "Every month on day {0}"
inline constexpr uint32_t kEveryMonthOnDays = 0x97EC3466;     // "Every month on days {0}"
inline constexpr uint32_t kEveryNMonthsOnDay = 0xDBFCF84C;    // "Every {0} months on day {1}"
inline constexpr uint32_t kEveryNMonthsOnDays = 0x1EA408B5;   // "Every {0} months on days {1}"
inline constexpr uint32_t kEveryMonthOnThe = 0x054635F0;      // "Every month on the {0} {1}"
inline constexpr uint32_t kEveryNMonthsOnThe = 0x5821655D;    // "Every {0} months on the {1} {2}"
inline constexpr uint32_t kOrdinalFirst = 0xF36696AE;
inline constexpr uint32_t kOrdinalSecond = 0x35999482;
inline constexpr uint32_t kOrdinalThird = 0x512355C9;
inline constexpr uint32_t kOrdinalFourth = 0xC85BB097;
inline constexpr uint32_t kOrdinalLast = 0x97B3A154;
inline constexpr uint32_t kEnds = 0xBE3E49D1;                 // "Ends {0}"
inline constexpr uint32_t kAfterOneOccurrence = 0x1D68917C;   // "after 1 occurrence"
inline constexpr uint32_t kAfterOccurrences = 0x0CD897D7;     // "after {0} occurrences"
inline constexpr uint32_t kOnDate = 0x0246326D;               // "on {0}"
inline constexpr uint32_t kRepeatSummary = 0xFEFBD143;        // "{0}, ending {1}"
inline constexpr uint32_t kUntilTypeDateTitle = 0x0E859D95;   // "On a date"
inline constexpr uint32_t kUntilTypeTimesTitle = 0xE0CF772D;  // "After a number of occurrences"
inline constexpr uint32_t kFrequencyTitle = 0x1A499A48;       // "Repeat every"
inline constexpr uint32_t kOccursInTitle = 0xBE90F13F;        // "On"
inline constexpr uint32_t kFrequencyDay = 0xB1C7336F;
inline constexpr uint32_t kFrequencyWeek = 0xE7A147C8;
inline constexpr uint32_t kFrequencyMonth = 0xE0134D56;
inline constexpr uint32_t kMonthTypeByDay = 0xC5DD41FF;       // "On day {0}"
inline constexpr uint32_t kMonthTypeByWeekday = 0x35C8648A;   // "On the {0} {1}"
inline constexpr uint32_t kPeriodMeetingPayLockTips = 0x59E59ABA;
inline constexpr uint32_t kCustomRepeatTitle = 0xE9921064;    // "Custom repeat"
// Until-count stepper: kTimesLimitPrefix + limit + kTimesLimitSuffix.
inline constexpr uint32_t kTimesLimitPrefix = 0xD139E965;
inline constexpr uint32_t kTimesLimitSuffix = 0x1B5DA197;
// The start's own day cannot be unchecked: month ("{0}" the day), week ("{0}" the weekday).
inline constexpr uint32_t kStartDayMonthToast = 0xA52F3616;
inline constexpr uint32_t kStartDayWeekToast = 0x2A6627AB;

// What a description needs besides the state: the first day of the series (in the form's zone)
// and the day mask the request carries.
struct RuleContext {
  QDate start;
  uint32_t day_mask = 0;
};

// Title of a form type in the rule list ("Weekly on Monday").
std::string RuleTitle(int32_t recurring_type, const RuleContext& context);
// The rule ("Every 2 weeks on Monday, Wednesday"); the list title for plain types.
std::string RuleDescription(const ScheduleRecurringState& state, const RuleContext& context);
// How the series ends ("Ends after 10 occurrences", "Ends on Jun 30, 2027"); until_day is the
// until date's day in the form's zone.
std::string UntilDescription(const ScheduleRecurringState& state, const QDate& until_day);
// "Weekly on Monday, ending after 10 occurrences".
std::string RepeatDescription(const ScheduleRecurringState& state, const RuleContext& context, const QDate& until_day);
// "On a date" / "After a number of occurrences".
std::string UntilTypeTitle(int32_t until_type);
// The part after "Ends": "after 10 occurrences" / "on Jun 30, 2027".
std::string UntilPhrase(int32_t until_type, int32_t until_times, const QDate& until_day);
// "first" .. "fourth", "last" for week 1..5 of a month.
std::string WeekOfMonthText(uint32_t week);
// "Jun 30, 2027".
std::string DateText(const QDate& date);
// Names of the checked entries, joined by ", ": weekdays ("Monday, Wednesday") or days ("1, 15").
std::string CheckedWeekdaysText(uint32_t week_mask);
std::string CheckedMonthDaysText(uint32_t day_mask);

}  // namespace schedule_meeting::recurring_text
