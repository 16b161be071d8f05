#pragma once

#include <cstdint>

#include <QDate>

namespace schedule_meeting {

// Local days of a series, counted the way the meeting service expands "recurring_rule": weeks of
// an every-N-weeks rule start on Monday and are counted from the first day's week, months from
// its month; a monthly day that a month lacks is skipped.
struct RecurringDayRule {
  int32_t wire_type = 0;  // "recurring_type" 0..7
  int32_t interval = 1;   // every N days, weeks or months
  uint32_t days = 0;      // "recurring_days"; 0 means the first day's weekday or day
};

// The rule of the request's wire fields.
RecurringDayRule MakeRecurringDayRule(int32_t wire_type, uint32_t custom_step, uint32_t days);

// True when the series has an occurrence on date (first is the day the series is asked to start).
bool IsRecurringDay(const RecurringDayRule& rule, const QDate& first, const QDate& date);

// The day of the n-th occurrence (n >= 1) on or after first; invalid when there is none before
// the year 9999 or n < 1.
QDate NthRecurringDay(const RecurringDayRule& rule, const QDate& first, int n);

}  // namespace schedule_meeting
