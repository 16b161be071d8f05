/*
 * Checks that the recurrence expander turns a rule, a start instant and a zone into occurrences
 * that keep their wall-clock time, and that the zone helpers convert between wall time and UTC
 * seconds. Each expander test builds a RecurringRule with MakeRule and passes the start as UTC
 * seconds to RecurrenceExpander::Expand. It then maps every occurrence's begin back to wall time
 * to compare dates and times. The zone tests pin how skipped and repeated local times are read and
 * which zone ids are accepted.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "meeting_service/meeting_occurrences.h"
#include "meeting_service/recurrence_expander.h"
#include "meeting_service/zone_time.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

using tarvix::meeting_service::Occurrence;
using tarvix::meeting_service::RecurrenceExpander;
using tarvix::meeting_service::RecurringRule;
using tarvix::meeting_service::UtcToWallTime;
using tarvix::meeting_service::WallTime;
using tarvix::meeting_service::WallTimeToUtc;

// The single until argument is read by until_type: with kUntilDate it is kept as an instant in UTC
// seconds, otherwise it is narrowed to an int32 count of occurrences; step and days default to
// zero for rules that don't use them.
RecurringRule MakeRule(int32_t type, int32_t until_type, int64_t until, int32_t step = 0, uint32_t days = 0) {
  RecurringRule r;
  r.type = type;
  r.step = step;
  r.days = days;
  r.until_type = until_type;
  if (until_type == RecurringRule::kUntilDate) {
    r.until_date = until;
  } else {
    r.until_times = static_cast<int32_t>(until);
  }
  return r;
}

TEST(RecurrenceExpanderTest, WeeklyAtNineInNewYorkKeepsNineAcrossTheMarchChange) {
  const QTimeZone ny("America/New_York");
  std::vector<Occurrence> out;
  std::string error;
  ASSERT_TRUE(RecurrenceExpander::Expand(MakeRule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 3), ny,
                                         At("America/New_York", 2026, 3, 2, 9, 0), 3600, &out, &error))
      << error;
  ASSERT_EQ(out.size(), 3u);
  // EST (UTC-5) before 8 March, EDT (UTC-4) after: the UTC instant moves, the wall time does not.
  EXPECT_EQ(out[0].begin, QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(out[1].begin, QDateTime(QDate(2026, 3, 9), QTime(13, 0), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(out[2].begin, QDateTime(QDate(2026, 3, 16), QTime(13, 0), Qt::UTC).toSecsSinceEpoch());
  // Every occurrence maps back to 09:00 and keeps the 3600-second duration given to Expand,
  // although the first UTC gap is an hour short of a week.
  for (const Occurrence& o : out) {
    EXPECT_EQ(UtcToWallTime(ny, o.begin).time, QTime(9, 0));
    EXPECT_EQ(o.end - o.begin, 3600);
  }
}

struct RuleCase {
  const char* name;
  RecurringRule rule;
  QDate requested;
  std::vector<QDate> expected;
};

// 10:00 in Berlin; the dates say which days the rule picks, and that each keeps 10:00.
TEST(RecurrenceExpanderTest, RulesPickTheRightDays) {
  const QTimeZone berlin("Europe/Berlin");
  // Until instants sit at 12:00 local, after that day's 10:00 occurrence, so an occurrence on the
  // until day falls inside the limit.
  const auto until = [](int m, int d) { return At("Europe/Berlin", 2026, m, d, 12, 0); };
  // Weekday bits follow Qt's numbering with Monday as 1, so Monday and Thursday are bits 1 and 4,
  // giving 2 | 16 = 18; the weekly row's expected dates bear this out.
  const uint32_t kMonThu = (1u << 1) | (1u << 4);
  // A month-by-weekday mask joins the flag, an ordinal shifted to bit 8 and up, and one weekday
  // bit; ordinal 5 with Friday (bit 5, value 32) is expected to pick the last Friday of each
  // month.
  const uint32_t kLastFriday = RecurringRule::kMonthByWeekdayFlag | (5u << 8) | (1u << 5);
  const uint32_t kSecondTuesday = RecurringRule::kMonthByWeekdayFlag | (2u << 8) | (1u << 2);
  // Custom rules pass step as the interval: one or two months, three days, two weeks. The 31st row
  // expects short months to be skipped, not moved to their last day, and the two-week Monday row
  // expects the week after the start's week to be an off week.
  const RuleCase cases[] = {
      {"daily", MakeRule(RecurringRule::kDaily, RecurringRule::kUntilCount, 3), QDate(2026, 1, 7),
       {QDate(2026, 1, 7), QDate(2026, 1, 8), QDate(2026, 1, 9)}},
      {"every weekday skips the weekend", MakeRule(RecurringRule::kEveryWeekday, RecurringRule::kUntilCount, 3),
       QDate(2026, 1, 9), {QDate(2026, 1, 9), QDate(2026, 1, 12), QDate(2026, 1, 13)}},
      {"weekly on chosen days starts at the first chosen day",
       MakeRule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 4, 0, kMonThu), QDate(2026, 1, 7),
       {QDate(2026, 1, 8), QDate(2026, 1, 12), QDate(2026, 1, 15), QDate(2026, 1, 19)}},
      {"every two weeks on the start's weekday", MakeRule(RecurringRule::kBiweekly, RecurringRule::kUntilCount, 3),
       QDate(2026, 1, 7), {QDate(2026, 1, 7), QDate(2026, 1, 21), QDate(2026, 2, 4)}},
      {"monthly on the 31st skips short months", MakeRule(RecurringRule::kMonthly, RecurringRule::kUntilCount, 4),
       QDate(2026, 1, 31), {QDate(2026, 1, 31), QDate(2026, 3, 31), QDate(2026, 5, 31), QDate(2026, 7, 31)}},
      {"last Friday of the month",
       MakeRule(RecurringRule::kCustomMonthly, RecurringRule::kUntilCount, 3, 1, kLastFriday), QDate(2026, 1, 7),
       {QDate(2026, 1, 30), QDate(2026, 2, 27), QDate(2026, 3, 27)}},
      {"second Tuesday every two months",
       MakeRule(RecurringRule::kCustomMonthly, RecurringRule::kUntilCount, 3, 2, kSecondTuesday), QDate(2026, 1, 7),
       {QDate(2026, 1, 13), QDate(2026, 3, 10), QDate(2026, 5, 12)}},
      {"every three days until a date, that date included",
       MakeRule(RecurringRule::kCustomDaily, RecurringRule::kUntilDate, until(1, 16), 3), QDate(2026, 1, 7),
       {QDate(2026, 1, 7), QDate(2026, 1, 10), QDate(2026, 1, 13), QDate(2026, 1, 16)}},
      {"every two weeks on Monday keeps the phase of the start's week",
       MakeRule(RecurringRule::kCustomWeekly, RecurringRule::kUntilCount, 2, 2, 1u << 1), QDate(2026, 1, 7),
       {QDate(2026, 1, 19), QDate(2026, 2, 2)}},
      {"weekly until a date", MakeRule(RecurringRule::kWeekly, RecurringRule::kUntilDate, until(1, 21)),
       QDate(2026, 1, 7), {QDate(2026, 1, 7), QDate(2026, 1, 14), QDate(2026, 1, 21)}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Occurrence> out;
    std::string error;
    // The start is 10:00 local on the requested day, converted to UTC.
    const int64_t begin = WallTimeToUtc(berlin, WallTime{c.requested, QTime(10, 0)});
    ASSERT_TRUE(RecurrenceExpander::Expand(c.rule, berlin, begin, 1800, &out, &error)) << error;
    std::vector<QDate> dates;
    for (const Occurrence& o : out) {
      dates.push_back(UtcToWallTime(berlin, o.begin).date);
      EXPECT_EQ(UtcToWallTime(berlin, o.begin).time, QTime(10, 0));
    }
    EXPECT_EQ(dates, c.expected);
  }
}

// Expand returns false and leaves out empty both when no occurrence fits, here a daily rule ending
// at noon the day before the start, and when a series would be too large, here daily meetings for
// ten years.
TEST(RecurrenceExpanderTest, RefusesSeriesWithoutOccurrencesOrTooMany) {
  const QTimeZone berlin("Europe/Berlin");
  const int64_t begin = At("Europe/Berlin", 2026, 1, 7, 10, 0);
  std::vector<Occurrence> out;
  std::string error;
  EXPECT_FALSE(RecurrenceExpander::Expand(
      MakeRule(RecurringRule::kDaily, RecurringRule::kUntilDate, At("Europe/Berlin", 2026, 1, 6, 12, 0)), berlin,
      begin, 1800, &out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(RecurrenceExpander::Expand(
      MakeRule(RecurringRule::kDaily, RecurringRule::kUntilDate, At("Europe/Berlin", 2036, 1, 7, 12, 0)), berlin,
      begin, 1800, &out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(RecurrenceExpander::Expand(MakeRule(RecurringRule::kDaily, RecurringRule::kUntilCount, 3), QTimeZone(),
                                          begin, 1800, &out, &error));
}

// Calendar programs read a skipped wall time with the offset before the change and a repeated
// one as its first instant; the service reads them the same way.
TEST(ZoneTimeTest, SkippedAndRepeatedWallTimes) {
  const QTimeZone ny("America/New_York");
  // New York has no 02:30 on its spring-forward day; read with the earlier offset UTC-5 it gives
  // 07:30 UTC.
  EXPECT_EQ(WallTimeToUtc(ny, WallTime{QDate(2026, 3, 8), QTime(2, 30)}),
            QDateTime(QDate(2026, 3, 8), QTime(7, 30), Qt::UTC).toSecsSinceEpoch());
  // 01:30 on the fall-back day occurs twice; its first instant is still at UTC-4, so 05:30 UTC.
  EXPECT_EQ(WallTimeToUtc(ny, WallTime{QDate(2026, 11, 1), QTime(1, 30)}),
            QDateTime(QDate(2026, 11, 1), QTime(5, 30), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(WallTimeToUtc(ny, WallTime{QDate(2026, 11, 1), QTime(3, 0)}),
            QDateTime(QDate(2026, 11, 1), QTime(8, 0), Qt::UTC).toSecsSinceEpoch());
  using tarvix::meeting_service::IsExactWallTime;
  // Skipped and repeated times are not exact, while 03:00 after the gap and 02:00 after the repeat
  // each name a single instant.
  EXPECT_FALSE(IsExactWallTime(ny, WallTime{QDate(2026, 3, 8), QTime(2, 30)}));
  EXPECT_FALSE(IsExactWallTime(ny, WallTime{QDate(2026, 11, 1), QTime(1, 30)}));
  EXPECT_TRUE(IsExactWallTime(ny, WallTime{QDate(2026, 3, 8), QTime(3, 0)}));
  EXPECT_TRUE(IsExactWallTime(ny, WallTime{QDate(2026, 11, 1), QTime(2, 0)}));
  // The latest reading: the offset before a skip, the second of a repeat, else the only instant.
  using tarvix::meeting_service::LatestReadingOfWallTime;
  EXPECT_EQ(LatestReadingOfWallTime(ny, WallTime{QDate(2026, 3, 8), QTime(2, 30)}),
            QDateTime(QDate(2026, 3, 8), QTime(7, 30), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(LatestReadingOfWallTime(ny, WallTime{QDate(2026, 11, 1), QTime(1, 30)}),
            QDateTime(QDate(2026, 11, 1), QTime(6, 30), Qt::UTC).toSecsSinceEpoch());
  EXPECT_EQ(LatestReadingOfWallTime(ny, WallTime{QDate(2026, 3, 2), QTime(9, 0)}),
            QDateTime(QDate(2026, 3, 2), QTime(14, 0), Qt::UTC).toSecsSinceEpoch());
}

// Region names and UTC pass; the empty string, relative or absolute paths, trailing or doubled
// slashes, offset notation and unknown regions are refused.
TEST(ZoneTimeTest, AcceptsOnlyIdsOfTheTzDatabase) {
  using tarvix::meeting_service::IsAcceptedZoneId;
  EXPECT_TRUE(IsAcceptedZoneId("America/New_York"));
  EXPECT_TRUE(IsAcceptedZoneId("UTC"));
  for (const char* bad : {"", "../../etc/passwd", "America/../America/New_York", "/etc/localtime",
                          "America/New_York/", "UTC+01:00", "Mars/Olympus_Mons", "America//New_York"}) {
    EXPECT_FALSE(IsAcceptedZoneId(bad)) << bad;
  }
}

}  // namespace
}  // namespace meeting_test
