/*
 * Builds the localized texts the recurrence form shows from a ScheduleRecurringState and a
 * RuleContext. RuleTitle gives the list title of each plain type, and RuleDescription hands custom
 * rules to CustomDescription. Both read the context's day mask, and when that mask names no usable
 * day they fall back to the start date's own day. UntilPhrase words how the series ends;
 * UntilDescription and RepeatDescription wrap it in a longer sentence and return an empty string
 * for a meeting that does not repeat.
 */
#include "schedule_meeting/viewmodel/schedule_recurring_texts.h"

#include <vector>

#include "sdk/localization/localized_string.h"

namespace schedule_meeting::recurring_text {

using base::variant::Variant;
namespace utils = tarvix_common::utils;

namespace {

std::string Text(uint32_t id) { return utils::GetLocalizedString(id); }

std::string Format(uint32_t id, std::vector<Variant> args) { return utils::FormatString(id, args); }

// Bit 0 Sunday .. bit 6 Saturday, as QDate numbers the days 1 Monday .. 7 Sunday.
int WeekdayIndex(const QDate& date) { return date.isValid() ? date.dayOfWeek() % 7 : 0; }

// Only the low 7 bits hold weekdays. With none set, the start's weekday stands in: a start with
// dayOfWeek 1 gives 1 % 7 = 1, so the mask becomes bit 1.
uint32_t WeekMaskOr(uint32_t mask, const QDate& start) {
  const uint32_t days = mask & 0x7Fu;
  return days ? days : 1u << WeekdayIndex(start);
}

uint32_t MonthDayMaskOr(uint32_t mask, const QDate& start) {
  // A mask that carries the weekday-of-month flag cannot be read as days of the month, so it is
  // treated like an empty mask. Example: a start on the 15th gives 1 << 14; an invalid start gives
  // bit 0, day 1.
  if (mask && !(mask & utils::kMonthByWeekdayFlag)) return mask;
  return start.isValid() ? 1u << (start.day() - 1) : 1u;
}

int BitCount(uint32_t mask) {
  int n = 0;
  // Each pass clears the lowest set bit, so the loop runs once per checked day.
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

std::string CustomDescription(const ScheduleRecurringState& state, const RuleContext& context) {
  // A step of 0 is shown as 1, so the text never says "every 0".
  const uint32_t step = state.custom_step > 1 ? state.custom_step : 1;
  const Variant n(step);
  switch (state.custom_frequency) {
    case utils::kRecurringCustomDay:
      return step == 1 ? Text(kEveryDay) : Format(kEveryNDays, {n});
    case utils::kRecurringCustomWeek: {
      const std::string days = CheckedWeekdaysText(WeekMaskOr(context.day_mask, context.start));
      return step == 1 ? Format(kEveryWeekOn, {days}) : Format(kEveryNWeeksOn, {n, days});
    }
    case utils::kRecurringCustomMonth: {
      // In a by-weekday month mask, bits 8..10 hold the week of the month (1..5) and bits 0..6 the
      // weekdays. Example: week 2 with bit 1 set reads as the kOrdinalSecond text followed by that
      // weekday's name.
      if (context.day_mask & utils::kMonthByWeekdayFlag) {
        const std::string ordinal = WeekOfMonthText((context.day_mask >> 8) & 0x7u);
        const std::string weekdays = CheckedWeekdaysText(context.day_mask & 0x7Fu);
        return step == 1 ? Format(kEveryMonthOnThe, {ordinal, weekdays})
                         : Format(kEveryNMonthsOnThe, {n, ordinal, weekdays});
      }
      const uint32_t mask = MonthDayMaskOr(context.day_mask, context.start);
      const std::string days = CheckedMonthDaysText(mask);
      // A single checked day takes the "day" wording and several take the "days" wording; the
      // fallback mask always has exactly one bit.
      if (BitCount(mask) == 1) return step == 1 ? Format(kEveryMonthOnDay, {days}) : Format(kEveryNMonthsOnDay, {n, days});
      return step == 1 ? Format(kEveryMonthOnDays, {days}) : Format(kEveryNMonthsOnDays, {n, days});
    }
    default:
      return Text(kCustom);
  }
}

}  // namespace

std::string WeekOfMonthText(uint32_t week) {
  static const uint32_t kIds[] = {kOrdinalFirst, kOrdinalSecond, kOrdinalThird, kOrdinalFourth, kOrdinalLast};
  // Week 5 maps to the "last" text. Anything outside 1..5, including 0, returns an empty string
  // rather than indexing past the table.
  return week >= 1 && week <= 5 ? Text(kIds[week - 1]) : std::string();
}

std::string DateText(const QDate& date) {
  // An invalid date gives an empty string, which leaves the date out of the sentence it is placed
  // in.
  if (!date.isValid()) return std::string();
  return utils::GetMonthENShortText(date.month()) + " " + std::to_string(date.day()) + ", " +
         std::to_string(date.year());
}

std::string CheckedWeekdaysText(uint32_t week_mask) {
  std::string out;
  for (int i = 0; i < 7; ++i) {
    if (!(week_mask & (1u << i))) continue;
    if (!out.empty()) out += ", ";
    // Bit i is passed as weekday index i, so bit 0 is Sunday, matching WeekdayIndex.
    out += utils::GetFullWeakdayText(i);
  }
  return out;
}

std::string CheckedMonthDaysText(uint32_t day_mask) {
  std::string out;
  for (int d = 1; d <= 31; ++d) {
    // Bit d-1 stands for day d: a mask of 0x5 lists "1, 3".
    if (!(day_mask & (1u << (d - 1)))) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(d);
  }
  return out;
}

std::string RuleTitle(int32_t recurring_type, const RuleContext& context) {
  switch (recurring_type) {
    case utils::kRecurringNone: return Text(kDoesNotRepeat);
    case utils::kRecurringDaily: return Text(kDaily);
    case utils::kRecurringEveryWeekday: return Text(kEveryWeekday);
    case utils::kRecurringWeekly:
    case utils::kRecurringBiweekly: {
      // Weekly and every-two-weeks share one day list; only the text id differs.
      const std::string days = CheckedWeekdaysText(WeekMaskOr(context.day_mask, context.start));
      return Format(recurring_type == utils::kRecurringWeekly ? kWeeklyOn : kBiweeklyOn, {days});
    }
    case utils::kRecurringMonthly:
      return Format(kMonthlyOnDay, {CheckedMonthDaysText(MonthDayMaskOr(context.day_mask, context.start))});
    // Custom gets only its plain title here; the full wording comes from RuleDescription.
    case utils::kRecurringCustom: return Text(kCustom);
    // Unknown types give an empty title.
    default: return std::string();
  }
}

std::string RuleDescription(const ScheduleRecurringState& state, const RuleContext& context) {
  if (state.IsCustom()) return CustomDescription(state, context);
  return RuleTitle(state.recurring_type, context);
}

std::string UntilTypeTitle(int32_t until_type) {
  return Text(until_type == kUntilTypeDate ? kUntilTypeDateTitle : kUntilTypeTimesTitle);
}

std::string UntilPhrase(int32_t until_type, int32_t until_times, const QDate& until_day) {
  if (until_type == kUntilTypeDate) return Format(kOnDate, {DateText(until_day)});
  // Only a count of exactly 1 takes the singular text; every other count, 0 or negative included,
  // goes into the plural template.
  return until_times == 1 ? Text(kAfterOneOccurrence) : Format(kAfterOccurrences, {Variant(until_times)});
}

std::string UntilDescription(const ScheduleRecurringState& state, const QDate& until_day) {
  if (state.recurring_type == utils::kRecurringNone) return std::string();
  return Format(kEnds, {UntilPhrase(state.until_type, state.until_times, until_day)});
}

std::string RepeatDescription(const ScheduleRecurringState& state, const RuleContext& context,
                              const QDate& until_day) {
  if (state.recurring_type == utils::kRecurringNone) return std::string();
  return Format(kRepeatSummary, {RuleDescription(state, context), UntilPhrase(state.until_type, state.until_times, until_day)});
}

}  // namespace schedule_meeting::recurring_text
