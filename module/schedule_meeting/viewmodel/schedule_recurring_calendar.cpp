/*
 * Decides which local dates belong to a series given by a wire type, an interval and a day mask,
 * and finds the n-th such date. MakeRecurringDayRule builds the rule from request fields.
 * IsRecurringDay tests one date against it, and NthRecurringDay walks forward from the first day
 * counting matches.
 */
#include "schedule_meeting/viewmodel/schedule_recurring_calendar.h"

#include "sdk/common/recurring_util.h"

namespace schedule_meeting {

namespace utils = tarvix_common::utils;

namespace {

// Bit of a date in a weekly mask: bit 0 Sunday .. bit 6 Saturday (QDate: 1 Monday .. 7 Sunday).
uint32_t WeekdayBit(const QDate& date) { return 1u << (date.dayOfWeek() % 7); }

// dayOfWeek is 1 for Monday, so a Wednesday (3) moves back 2 days and a Sunday (7) moves back 6,
// to the Monday of its week.
QDate MondayOf(const QDate& date) { return date.addDays(1 - date.dayOfWeek()); }

// Only month boundaries count, not days: January 31 to February 1 gives 1.
int MonthsBetween(const QDate& from, const QDate& to) {
  return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

bool IsWeekly(int32_t type) {
  return type == utils::kRecurringWeekly || type == utils::kRecurringBiweekly ||
         type == utils::kRecurringWireCustomWeek;
}

bool IsMonthly(int32_t type) { return type == utils::kRecurringMonthly || type == utils::kRecurringWireCustomMonth; }

}  // namespace

RecurringDayRule MakeRecurringDayRule(int32_t wire_type, uint32_t custom_step, uint32_t days) {
  RecurringDayRule rule;
  rule.wire_type = wire_type;
  rule.days = days;
  // Custom wire types take their step as the interval, with 0 or 1 meaning every period. Plain
  // types use 1, except biweekly, which uses 2.
  if (wire_type >= utils::kRecurringWireCustomDay) {
    rule.interval = custom_step > 1 ? static_cast<int32_t>(custom_step) : 1;
  } else {
    rule.interval = wire_type == utils::kRecurringBiweekly ? 2 : 1;
  }
  return rule;
}

bool IsRecurringDay(const RecurringDayRule& rule, const QDate& first, const QDate& date) {
  // No date before the series start matches.
  if (!first.isValid() || !date.isValid() || date < first) return false;
  const int interval = rule.interval > 0 ? rule.interval : 1;
  if (rule.wire_type == utils::kRecurringDaily || rule.wire_type == utils::kRecurringWireCustomDay) {
    return first.daysTo(date) % interval == 0;
  }
  if (rule.wire_type == utils::kRecurringEveryWeekday) return date.dayOfWeek() <= 5;
  if (IsWeekly(rule.wire_type)) {
    // With no days mask, a weekly series runs on the first day's weekday.
    const uint32_t mask = rule.days ? rule.days : WeekdayBit(first);
    if (!(mask & WeekdayBit(date))) return false;
    // Whole weeks between the two Mondays: with the first day on a Thursday and the date on the
    // Tuesday five days later, the Mondays are 7 days apart (week 1), so an every-2-weeks rule
    // skips it.
    return (MondayOf(first).daysTo(MondayOf(date)) / 7) % interval == 0;
  }
  if (IsMonthly(rule.wire_type)) {
    if (MonthsBetween(first, date) % interval != 0) return false;
    // With the by-weekday flag, the low bits name the weekday and bits 8..10 the week of the
    // month. Day 15 is in week (15-1)/7+1 = 3. The last-week value matches any day in the final
    // seven days, e.g. day 25 of a 31-day month.
    if (rule.days & utils::kMonthByWeekdayFlag) {
      if (!(rule.days & WeekdayBit(date))) return false;
      const uint32_t week = (rule.days >> 8) & 0x7u;
      if (week == utils::kLastWeekOfMonth) return date.day() + 7 > date.daysInMonth();
      return static_cast<uint32_t>((date.day() - 1) / 7 + 1) == week;
    }
    // Bit d-1 stands for day d. With no mask the first day's day of month is used, so a series on
    // the 31st finds no match in shorter months.
    const uint32_t mask = rule.days ? rule.days : (1u << (first.day() - 1));
    return (mask & (1u << (date.day() - 1))) != 0;
  }
  return false;
}

QDate NthRecurringDay(const RecurringDayRule& rule, const QDate& first, int n) {
  if (n < 1 || !first.isValid()) return QDate();
  // Consecutive occurrences of every rule lie less than 400 days apart per interval step.
  const int interval = rule.interval > 0 ? rule.interval : 1;
  // Bounds the walk: for n = 3 and interval 2 it stops (3+1)*2*400 = 3200 days after first, capped
  // at the last day of 9999.
  const QDate search_end = first.addDays(static_cast<qint64>(n + 1) * interval * 400);
  const QDate year_9999_end(9999, 12, 31);
  const QDate last = search_end.isValid() && search_end < year_9999_end ? search_end : year_9999_end;
  int found = 0;
  for (QDate d = first; d.isValid() && d <= last; d = d.addDays(1)) {
    // The first day itself counts as occurrence 1 when it matches.
    if (IsRecurringDay(rule, first, d) && ++found == n) return d;
  }
  return QDate();
}

}  // namespace schedule_meeting
