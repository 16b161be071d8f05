// The recurrence building blocks of the schedule form: limits from the meeting model, the state's
// checked days and stored rules, series days against the meeting service's own expansion, and the
// English descriptions.
#include <map>
#include <string>
#include <vector>

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "meeting_service/recurrence_expander.h"
#include "meeting_service/zone_time.h"
#include "schedule_meeting/viewmodel/schedule_recurring_calendar.h"
#include "schedule_meeting/viewmodel/schedule_recurring_state.h"
#include "schedule_meeting/viewmodel/schedule_recurring_texts.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "support/json_variant.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;
namespace utils = tarvix_common::utils;
namespace ms = tarvix::meeting_service;

using tarvix_test::Json;

// Limits come from the app model registered as 505, whose handler 52 copies settings_ into the
// output at call time. Tests therefore change settings_ between calls without reinstalling.
class RecurringLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    meetings_ = FakeAppModel::Install(505);
    meetings_->SetHandler(52, [this](const Variant&, Variant* output) {
      *output = settings_;
      return true;
    });
  }
  tarvix_test::RecordingHost host_;
  std::shared_ptr<FakeAppModel> meetings_;
  Variant settings_ = Variant::MakeMap();
};

// Each form type, and for type 5 each custom frequency, reads its own settings key. A missing,
// zero or negative value falls back to 50.
TEST_F(RecurringLimitsTest, UntilCountLimitPerTypeWithMissingAndZeroSettings) {
  struct Case {
    int32_t type;
    int32_t frequency;
    const char* key;
  };
  const Case cases[] = {
      {0, 0, "daily_times_limit"},          {1, 0, "every_weekday_times_limit"},
      {2, 0, "weekly_times_limit"},         {3, 0, "biweekly_times_limit"},
      {4, 0, "monthly_times_limit"},        {5, 0, "day_frequency_times_limit"},
      {5, 1, "week_frequency_times_limit"}, {5, 2, "month_frequency_times_limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    settings_ = Variant::MakeMap();
    // The map is emptied before each case, so the key is missing here.
    EXPECT_EQ(GetRecurringUntilTimesLimit(c.type, c.frequency), 50) << "missing";
    settings_.Set(c.key, 0);
    EXPECT_EQ(GetRecurringUntilTimesLimit(c.type, c.frequency), 50) << "zero";
    settings_.Set(c.key, -3);
    EXPECT_EQ(GetRecurringUntilTimesLimit(c.type, c.frequency), 50) << "negative";
    settings_.Set(c.key, 17);
    EXPECT_EQ(GetRecurringUntilTimesLimit(c.type, c.frequency), 17);
  }
  // A meeting that does not repeat (type -1) gets a limit of 0, not the default.
  EXPECT_EQ(GetRecurringUntilTimesLimit(-1, 0), 0) << "does not repeat";
  // The last call in the loop was type 5, frequency 2. The model was asked for only that one key,
  // as a one-element list.
  EXPECT_EQ(meetings_->InputsOf(52).back(), Json(R"(["month_frequency_times_limit"])")) << "asks for its key";

  tarvix_test::LogCapture logs;
  // Frequency 7 does not exist for type 5, and type 9 is no form type. Both give 50 and one log
  // each.
  EXPECT_EQ(GetRecurringUntilTimesLimit(5, 7), 50);
  EXPECT_EQ(GetRecurringUntilTimesLimit(9, 0), 50);
  EXPECT_EQ(logs.Count("nonsupport recurring frequency", 1), 2) << logs.Dump();

  FakeAppModel::Uninstall(505);
  // With no meeting model registered, the default of 50 still comes back.
  EXPECT_EQ(GetRecurringUntilTimesLimit(2, 0), 50) << "no meeting model";
}

TEST_F(RecurringLimitsTest, StepLimitPerFrequencyDefaultsToTwelve) {
  tarvix_test::LogCapture logs;
  // The settings are still empty here, so the default of 12 applies.
  EXPECT_EQ(GetRecurringStepLimit(0), 12u);
  settings_ = Json(R"({"day_step_limit":30,"week_step_limit":0,"month_step_limit":6})");
  EXPECT_EQ(GetRecurringStepLimit(0), 30u);
  // A zero week limit falls back to 12, like a missing one.
  EXPECT_EQ(GetRecurringStepLimit(1), 12u);
  EXPECT_EQ(GetRecurringStepLimit(2), 6u);
  // The chosen limit is logged with its frequency.
  EXPECT_TRUE(logs.Contains("frequency:2, step limit:6", 6)) << logs.Dump();
  // Frequency 3 is not Day, Week or Month and gets the default.
  EXPECT_EQ(GetRecurringStepLimit(3), 12u);
}

TEST(ScheduleRecurringStateTest, LimitLowersTheCountOnlyWhenAbove) {
  ScheduleRecurringState state;
  state.until_times = 30;
  // 30 is under the new limit of 50, so the count stays.
  state.SetUntilTimesLimit(50);
  EXPECT_EQ(state.until_times, 30);
  state.SetUntilTimesLimit(12);
  // A limit below the count lowers the count to the limit.
  EXPECT_EQ(state.until_times, 12);
  EXPECT_EQ(state.until_times_limit, 12);
  state.SetUntilTimesLimit(0);
  // A limit of 0 means no limit, so it leaves the count alone.
  EXPECT_EQ(state.until_times, 12) << "no limit for a meeting that does not repeat";
}

TEST(ScheduleRecurringStateTest, CheckedDaysFollowTheStart) {
  ScheduleRecurringState state;
  // Arguments run old weekday index, new weekday index, old month index, new month index, with -1
  // for no old day. Tuesday is week index 2, and the 3rd is month index 2.
  state.FollowStartDay(-1, 2, -1, 2);  // first start: Tuesday the 3rd
  EXPECT_EQ(state.week_checked_states, MakeCheckedList(7, 2));
  EXPECT_EQ(state.month_checked_states, MakeCheckedList(31, 2));

  // A list that held only the old start's day moves to the new one: Monday (1) and the 9th (index
  // 8).
  state.FollowStartDay(2, 1, 2, 8);  // only the old day was checked: it moves
  EXPECT_EQ(state.week_checked_states, MakeCheckedList(7, 1));
  EXPECT_EQ(state.month_checked_states, MakeCheckedList(31, 8));

  // Frequency 1 is the week list. SetChecked returns true only when a state changes.
  ASSERT_TRUE(state.SetChecked(1, 3, true));  // Monday and Wednesday
  EXPECT_FALSE(state.SetChecked(1, 3, true)) << "unchanged";
  EXPECT_FALSE(state.SetChecked(1, 7, true)) << "out of range";
  EXPECT_FALSE(state.SetChecked(0, 1, true)) << "the day frequency has no days";
  // Monday and Wednesday were both checked, so nothing is moved. Friday (5), the new start's
  // weekday, is added.
  state.FollowStartDay(1, 5, 8, 8);  // a choice of several days stays, the new start's day joins
  EXPECT_EQ(state.week_checked_states, Json("[false,true,false,true,false,true,false]"));
}

// A rule as the meeting service stores it is mapped onto the form's type, custom frequency, step,
// month type and checked days. The stored count, start and days are kept alongside.
TEST(ScheduleRecurringStateTest, StoredRulesLoadIntoFormTypes) {
  struct Case {
    const char* rule;
    int32_t type;
    int32_t frequency;
    uint32_t step;
    uint32_t month_type;
    const char* week;   // expected week states, or null when untouched
    const char* month;  // expected month states (checked days), or null
  };
  // Stored type 2 stays weekly, and its step of 0 loads as 1. Type 6 is the custom week: days 10
  // sets bits 1 and 3, so Monday and Wednesday. Type 7 is the custom month: days 16385 sets bits 0
  // and 14, so the 1st and 15th. Type 5 becomes custom every day.
  const Case cases[] = {
      {R"({"recurring_type":2,"recurring_step":0,"recurring_days":2,"until_type":1,"until_times":9})", 2, 0, 1, 0,
       nullptr, nullptr},
      {R"({"recurring_type":6,"recurring_step":3,"recurring_days":10,"until_type":1,"until_times":9})", 5, 1, 3, 0,
       "[false,true,false,true,false,false,false]", nullptr},
      {R"({"recurring_type":7,"recurring_step":2,"recurring_days":16385,"until_type":1,"until_times":9})", 5, 2, 2,
       0, nullptr, "1,15"},
      // The second Tuesday of every month, stored as a plain monthly type.
      {R"({"recurring_type":4,"recurring_step":0,"recurring_days":2147484164,"until_type":1,"until_times":9})", 5, 2, 1,
       1, nullptr, nullptr},
      {R"({"recurring_type":5,"recurring_step":0,"recurring_days":0,"until_type":1,"until_times":9})", 5, 0, 1, 0,
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ScheduleRecurringState state;
    std::string error;
    Variant rule = Json(c.rule);
    rule.Set("first_start_time", 1770085800);
    rule.Set("first_end_time", 1770087600);
    ASSERT_TRUE(state.LoadStoredRule(rule, &error)) << error;
    EXPECT_EQ(state.recurring_type, c.type);
    // Only a custom rule has a frequency, so non-custom types are compared as 0.
    EXPECT_EQ(state.IsCustom() ? state.custom_frequency : 0, c.frequency);
    EXPECT_EQ(state.custom_step, c.step);
    EXPECT_EQ(state.custom_month_type, c.month_type);
    if (c.week) {
      EXPECT_EQ(state.week_checked_states, Json(c.week));
    }
    if (c.month) {
      Variant expected = MakeCheckedList(31, 0);
      // MakeCheckedList(31, 0) checks only the 1st. Adding index 14 gives the 1st and the 15th.
      expected.MutableArray()[14] = Variant(true);
      EXPECT_EQ(state.month_checked_states, expected);
    }
    EXPECT_EQ(state.until_type, kUntilTypeTimes);
    EXPECT_EQ(state.until_times, 9);
    // The stored count is kept apart from until_times, which later limits may lower.
    EXPECT_EQ(state.stored_until_times, 9);
    EXPECT_EQ(state.stored_first_start_time, 1770085800);
    EXPECT_EQ(state.stored_recurring_days, rule.Get("recurring_days").GetUint32());
    EXPECT_TRUE(state.loaded_from_meeting);
    // Loading from a meeting is not a user edit, so rule_touched stays false.
    EXPECT_FALSE(state.rule_touched);
  }

  ScheduleRecurringState state;
  std::string error;
  // Type 9 is unknown and a list is no rule. Both are refused.
  EXPECT_FALSE(state.LoadStoredRule(Json(R"({"recurring_type":9})"), &error));
  EXPECT_FALSE(state.LoadStoredRule(Json("[]"), &error));
  // A refused rule leaves the state as default-constructed, with no repeat type.
  EXPECT_EQ(state.recurring_type, -1) << "a refused rule changes nothing";
  EXPECT_FALSE(state.loaded_from_meeting);
}

// NthRecurringDay agrees with the meeting service's expansion for every kind of rule.
TEST(ScheduleRecurringCalendarTest, SeriesDaysMatchTheMeetingServiceExpansion) {
  struct Case {
    const char* name;
    int32_t wire_type;
    int32_t step;
    uint32_t days;
    QDate first;
  };
  // Week days are bits from Sunday at bit 0, so bit 1 is Monday and bit 3 is Wednesday.
  const uint32_t kMonWed = (1u << 1) | (1u << 3);
  // The cases include starts that are not meeting days (a Saturday, a Sunday), months without a
  // 31st, and month rules by weekday. Such a rule is kMonthByWeekdayFlag with the week of the
  // month from bit 8 (5 for the last) and the weekday bit.
  const Case cases[] = {
      {"daily", 0, 0, 0, QDate(2026, 2, 3)},
      {"every weekday from a Saturday", 1, 0, 0, QDate(2026, 2, 7)},
      {"weekly", 2, 0, 1u << 2, QDate(2026, 2, 3)},
      {"every two weeks", 3, 0, 1u << 2, QDate(2026, 2, 3)},
      {"monthly on the 31st", 4, 0, 1u << 30, QDate(2026, 1, 31)},
      {"every 3 days", 5, 3, 0, QDate(2026, 2, 3)},
      {"every 2 weeks on Monday and Wednesday from a Wednesday", 6, 2, kMonWed, QDate(2026, 2, 4)},
      {"every 2 weeks on Monday and Wednesday from a Sunday", 6, 2, kMonWed, QDate(2026, 2, 8)},
      {"every 2 months on the 1st and 15th", 7, 2, 1u | (1u << 14), QDate(2026, 1, 10)},
      {"every month on the last Friday", 7, 1, utils::kMonthByWeekdayFlag | (5u << 8) | (1u << 5), QDate(2026, 2, 27)},
      {"every month on the second Tuesday", 7, 1, utils::kMonthByWeekdayFlag | (2u << 8) | (1u << 2), QDate(2026, 2, 3)},
  };
  const QTimeZone zone("Asia/Shanghai");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ms::RecurringRule rule;
    rule.type = c.wire_type;
    rule.step = c.step;
    rule.days = c.days;
    rule.until_type = ms::RecurringRule::kUntilCount;
    rule.until_times = 30;
    const int64_t begin = QDateTime(c.first, QTime(10, 30), zone).toSecsSinceEpoch();
    std::vector<ms::Occurrence> occurrences;
    std::string error;
    // The service expands 30 occurrences of 1800 seconds each from 10:30 local time. Each date it
    // gives is the reference for that n.
    ASSERT_TRUE(ms::RecurrenceExpander::Expand(rule, zone, begin, 1800, &occurrences, &error)) << error;
    ASSERT_EQ(occurrences.size(), 30u);
    // The form-side rule is built from the same wire type, step and days, so both sides start from
    // identical input.
    const RecurringDayRule mine = MakeRecurringDayRule(c.wire_type, static_cast<uint32_t>(c.step), c.days);
    for (int n = 1; n <= 30; ++n) {
      const QDate expected = QDateTime::fromSecsSinceEpoch(occurrences[n - 1].begin, zone).date();
      // n is one-based, so occurrence n is the service's element n - 1.
      EXPECT_EQ(NthRecurringDay(mine, c.first, n), expected) << "occurrence " << n;
    }
  }
  // n = 0 has no day and returns an invalid date.
  EXPECT_FALSE(NthRecurringDay(MakeRecurringDayRule(2, 0, 0), QDate(2026, 2, 3), 0).isValid());
  EXPECT_FALSE(NthRecurringDay(MakeRecurringDayRule(-1, 0, 0), QDate(2026, 2, 3), 1).isValid())
      << "no series, no day";
}

TEST(ScheduleRecurringTextsTest, DescriptionsReadAsEnglish) {
  const QDate tuesday(2026, 2, 3);
  const uint32_t kMon = 1u << 1;
  const uint32_t kWed = 1u << 3;
  // Builds a state with only type, custom frequency and step set. Everything else keeps its
  // default.
  auto state_of = [](int32_t type, int32_t frequency = 0, uint32_t step = 1) {
    ScheduleRecurringState s;
    s.recurring_type = type;
    s.custom_frequency = frequency;
    s.custom_step = step;
    return s;
  };
  struct Case {
    ScheduleRecurringState state;
    uint32_t mask;
    const char* expected;
  };
  // The mask travels with the start date. For weekly, every-two-weeks and monthly types it names
  // the day described: bit 2 is Tuesday in a week list, and in a month list it is day 3.
  const Case cases[] = {
      {state_of(-1), 0, "Does not repeat"},
      {state_of(0), 0, "Daily"},
      {state_of(1), 0, "Every weekday (Monday to Friday)"},
      {state_of(2), 1u << 2, "Weekly on Tuesday"},
      {state_of(3), 1u << 2, "Every 2 weeks on Tuesday"},
      {state_of(4), 1u << 2, "Monthly on day 3"},
      {state_of(5, 0, 1), 0, "Every day"},
      {state_of(5, 0, 3), 0, "Every 3 days"},
      {state_of(5, 1, 1), kMon | kWed, "Every week on Monday, Wednesday"},
      {state_of(5, 1, 2), kMon | kWed, "Every 2 weeks on Monday, Wednesday"},
      {state_of(5, 2, 1), 1u << 14, "Every month on day 15"},
      {state_of(5, 2, 2), 1u | (1u << 14), "Every 2 months on days 1, 15"},
      {state_of(5, 2, 1), utils::kMonthByWeekdayFlag | (2u << 8) | (1u << 2), "Every month on the second Tuesday"},
      {state_of(5, 2, 3), utils::kMonthByWeekdayFlag | (5u << 8) | (1u << 5), "Every 3 months on the last Friday"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recurring_text::RuleDescription(c.state, {tuesday, c.mask}), c.expected);
  }

  ScheduleRecurringState weekly = state_of(2);
  weekly.until_type = kUntilTypeTimes;
  weekly.until_times = 10;
  // The date argument is unused for a count, so an invalid QDate is passed.
  EXPECT_EQ(recurring_text::UntilDescription(weekly, QDate()), "Ends after 10 occurrences");
  // The repeat description joins the rule and a lower-case "ending after" form of the series end.
  EXPECT_EQ(recurring_text::RepeatDescription(weekly, {tuesday, 1u << 2}, QDate()),
            "Weekly on Tuesday, ending after 10 occurrences");
  weekly.until_times = 1;
  // A count of one takes the singular "occurrence".
  EXPECT_EQ(recurring_text::UntilDescription(weekly, QDate()), "Ends after 1 occurrence");
  weekly.until_type = kUntilTypeDate;
  EXPECT_EQ(recurring_text::UntilDescription(weekly, QDate(2027, 6, 30)), "Ends on Jun 30, 2027");
  // A meeting that does not repeat has no end to describe.
  EXPECT_EQ(recurring_text::UntilDescription(state_of(-1), QDate()), "") << "nothing ends";
  // With an empty mask the title still names the start's weekday.
  EXPECT_EQ(recurring_text::RuleTitle(2, {tuesday, 0}), "Weekly on Tuesday") << "the list follows the start";
}

}  // namespace
}  // namespace schedule_meeting
