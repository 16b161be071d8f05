/*
 * Checks recurring-meeting helpers: the mapping from a form's recurrence type and frequency to a
 * wire type, the day bitmask derived from recurrence parameters and a start instant in a named
 * zone, and English weekday and month names by index.
 */
#include "sdk/common/recurring_util.h"

#include <gtest/gtest.h>

namespace {

using base::variant::Variant;
namespace utils = tarvix_common::utils;

// In these cases only form 5 uses frequency: 0, 1 and 2 give 5, 6 and 7, and 3 gives -1. Form 1
// ignores frequency 2, and forms outside 0 to 5 give -1.
TEST(RecurringTypeTest, FormTypeToWireType) {
  struct Case {
    int32_t form, frequency, wire;
  } cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {5, 0, 5},
               {5, 1, 6}, {5, 2, 7}, {5, 3, -1}, {-1, 0, -1}, {6, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(utils::GetMappingRecurringType(c.form, c.frequency), c.wire) << c.form << "/" << c.frequency;
  }
}

// Builds a Variant array of booleans in argument order, the shape of the checked-days input.
Variant Checked(std::initializer_list<bool> flags) {
  Variant array = Variant::MakeArray();
  for (bool f : flags) array.Add(f);
  return array;
}

// 2024-06-11 23:30 UTC is Tuesday 11 June in UTC but Wednesday 12 June in Kathmandu.
constexpr int64_t kTuesdayLateUtc = 1718148600;

struct DaysCase {
  const char* name;
  utils::RecurringTimeParams params;
  uint32_t mask;
};

class RecurringDaysTest : public ::testing::TestWithParam<DaysCase> {};

TEST_P(RecurringDaysTest, Mask) { EXPECT_EQ(utils::GetRecurringDays(GetParam().params), GetParam().mask); }

// Weekday bits count from Sunday as bit 0, so Tuesday is 1u << 2. The weekday is taken in the zone
// given last, which makes Kathmandu's bit 3. Monthly uses day-of-month minus one, so the 11th is
// bit 10. A custom week with nothing checked falls back to the start's weekday. By-weekday packs
// the flag, the week number shifted by 8 (2u << 8 = 512) and the weekday bit (4); << binds tighter
// than |. Daily, custom day, none and an unknown zone give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecurringDaysTest,
    ::testing::Values(
        DaysCase{"daily", {utils::kRecurringDaily, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "UTC"}, 0},
        DaysCase{"weekly_utc", {utils::kRecurringWeekly, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "UTC"}, 1u << 2},
        DaysCase{"weekly_in_zone_of_form",
                 {utils::kRecurringWeekly, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "Asia/Kathmandu"}, 1u << 3},
        DaysCase{"biweekly", {utils::kRecurringBiweekly, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "UTC"}, 1u << 2},
        DaysCase{"monthly", {utils::kRecurringMonthly, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "UTC"}, 1u << 10},
        DaysCase{"custom_week_checked",
                 {utils::kRecurringCustom, kTuesdayLateUtc, true, 1, utils::kRecurringCustomWeek, 0,
                  Checked({false, true, false, true, false, true, false}), "UTC"},
                 (1u << 1) | (1u << 3) | (1u << 5)},
        DaysCase{"custom_week_nothing_checked",
                 {utils::kRecurringCustom, kTuesdayLateUtc, true, 2, utils::kRecurringCustomWeek, 0,
                  Checked({false, false}), "UTC"},
                 1u << 2},
        DaysCase{"custom_month_days",
                 {utils::kRecurringCustom, kTuesdayLateUtc, true, 1, utils::kRecurringCustomMonth,
                  utils::kRecurringCustomMonthByDay, Checked({true, false, false, false, false, false, false, false,
                                                              false, false, false, false, false, false, true}),
                  "UTC"},
                 (1u << 0) | (1u << 14)},
        // 11 June is the second Tuesday.
        DaysCase{"custom_month_by_weekday",
                 {utils::kRecurringCustom, kTuesdayLateUtc, true, 1, utils::kRecurringCustomMonth,
                  utils::kRecurringCustomMonthByWeekday, Variant(), "UTC"},
                 utils::kMonthByWeekdayFlag | 2u << 8 | 1u << 2},
        // 30 July 2024 (a Tuesday) falls in the last week.
        DaysCase{"custom_month_last_weekday",
                 {utils::kRecurringCustom, 1722340800, true, 1, utils::kRecurringCustomMonth,
                  utils::kRecurringCustomMonthByWeekday, Variant(), "UTC"},
                 utils::kMonthByWeekdayFlag | utils::kLastWeekOfMonth << 8 | 1u << 2},
        DaysCase{"custom_day", {utils::kRecurringCustom, kTuesdayLateUtc, true, 3, utils::kRecurringCustomDay, 0,
                                Variant(), "UTC"}, 0},
        DaysCase{"none", {utils::kRecurringNone, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "UTC"}, 0},
        DaysCase{"unknown_zone", {utils::kRecurringWeekly, kTuesdayLateUtc, false, 0, 0, 0, Variant(), "No/Where"},
                 0}),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return info.param.name; });

// Weekdays run from 0 (Sun) to 6 (Sat) and months from 1 to 12; an index outside either range
// gives an empty string.
TEST(RecurringTextTest, EnglishNamesAndRange) {
  EXPECT_EQ(utils::GetWeekDayText(0), "Sun");
  EXPECT_EQ(utils::GetWeekDayText(6), "Sat");
  EXPECT_EQ(utils::GetFullWeakdayText(3), "Wednesday");
  EXPECT_EQ(utils::GetMonthENShortText(1), "Jan");
  EXPECT_EQ(utils::GetMonthENShortText(12), "Dec");
  EXPECT_EQ(utils::GetWeekDayText(7), "");
  EXPECT_EQ(utils::GetMonthENShortText(0), "");
}

}  // namespace
