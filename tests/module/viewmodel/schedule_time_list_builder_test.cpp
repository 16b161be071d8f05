// Wall-clock conversions of the time lists on days when the zone's offset changes.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"
#include "schedule_view_model_test_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

// Each row turns a wall time on a given date into an instant with FromLocalTime, then checks three
// things: the label that instant formats back to, the instant itself, and that it still lies on
// the requested local date. For a skipped wall time the label shows where the instant landed, e.g.
// New York 02:30 on the spring change day gives 03:30. For a repeated wall time the earlier
// instant is expected, so 01:30 in November must be 05:30 UTC.
TEST(ScheduleTimeListBuilderTest, WallClockTimesOnChangeDays) {
  struct Case {
    const char* zone;
    int y, m, d, h, mi;
    const char* label;  // what the wall clock reads at the instant found
    int64_t expected;   // 0: the instant QTimeZone gives for that wall time
  };
  const Case cases[] = {
      {"America/New_York", 2026, 3, 8, 1, 30, "01:30", 0},
      // Skipped: moves forward by the hour the clocks skip.
      {"America/New_York", 2026, 3, 8, 2, 30, "03:30", At("America/New_York", 2026, 3, 8, 3, 30)},
      // Repeated: the first of the two.
      {"America/New_York", 2026, 11, 1, 1, 30, "01:30", At("UTC", 2026, 11, 1, 5, 30)},  // 01:30 EDT
      // Midnight skipped: the day starts at 01:00.
      {"America/Santiago", 2026, 9, 6, 0, 0, "01:00", At("America/Santiago", 2026, 9, 6, 1, 0)},
      {"Australia/Lord_Howe", 2026, 10, 4, 2, 15, "02:45", At("Australia/Lord_Howe", 2026, 10, 4, 2, 45)},
      {"Asia/Kathmandu", 2026, 2, 3, 8, 15, "08:15", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.h) + ":" + std::to_string(c.mi));
    // The second argument is the fixed offset in seconds, used only when the id is not recognised,
    // as the next test shows. The assertion stops a row that would otherwise be checked against a
    // plain offset-0 clock.
    const ScheduleTimeZoneRule zone(c.zone, 0);
    ASSERT_TRUE(zone.follows_zone());
    // The wall time is passed as seconds after local midnight, e.g. 01:30 is 1 * 3600 + 30 * 60 =
    // 5400.
    const int64_t found = ScheduleTimeListBuilder::FromLocalTime(zone, QDate(c.y, c.m, c.d), c.h * 3600 + c.mi * 60);
    EXPECT_EQ(ScheduleTimeListBuilder::FormatHourMinute(zone, found), c.label);
    EXPECT_EQ(found, c.expected ? c.expected : At(c.zone, c.y, c.m, c.d, c.h, c.mi));
    // The date check matters most for Santiago, where midnight is skipped: 00:00 lands at 01:00
    // but must still belong to that day and not to the one before.
    EXPECT_EQ(ScheduleTimeListBuilder::LocalDate(zone, found), QDate(c.y, c.m, c.d));
  }
}

// An id the zone database cannot resolve leaves the rule on its fixed offset of 3600 s, so instant
// 0 reads 01:00. Such a day has no offset change, so it holds 86400 / 900 = 96 quarter-hour slots.
TEST(ScheduleTimeListBuilderTest, UnknownZoneFallsBackToTheFixedOffset) {
  tarvix_test::LogCapture logs;
  const ScheduleTimeZoneRule zone("Mars/Olympus_Mons", 3600);
  EXPECT_FALSE(zone.follows_zone());
  EXPECT_TRUE(logs.Contains("time zone Mars/Olympus_Mons unknown", 3));
  EXPECT_EQ(zone.OffsetAt(0), 3600);
  EXPECT_EQ(ScheduleTimeListBuilder::FormatHourMinute(zone, 0), "01:00");
  EXPECT_EQ(ScheduleTimeListBuilder::BuildDaySlots(zone, ScheduleTimeListBuilder::StartOfDay(zone, 0)).size(), 96u);
}

// Rows give an instant and the wall-clock half hour expected at or before it. The final check
// repeats the idea with a fixed offset of 20700 s and no zone id: 04:29 UTC is 10:14 local, which
// floors to 10:00.
TEST(ScheduleTimeListBuilderTest, HalfHoursFollowTheWallClock) {
  struct Case {
    const char* zone;
    int y, m, d, h, mi, s;
    int floor_h, floor_mi;  // the wall-clock half hour at or before
  };
  const Case cases[] = {
      {"Asia/Kathmandu", 2026, 2, 3, 10, 14, 59, 10, 0},
      {"Asia/Kathmandu", 2026, 2, 3, 10, 30, 0, 10, 30},
      {"Australia/Eucla", 2026, 2, 3, 0, 10, 0, 0, 0},
      {"Pacific/Chatham", 2026, 2, 3, 10, 44, 0, 10, 30},
      // Just after a change: the half hour is the change itself.
      {"America/New_York", 2026, 3, 8, 3, 10, 0, 3, 0},
      {"Australia/Lord_Howe", 2026, 10, 4, 2, 40, 0, 2, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.h) + ":" + std::to_string(c.mi));
    const ScheduleTimeZoneRule zone(c.zone, 0);
    const int64_t now = At(c.zone, c.y, c.m, c.d, c.h, c.mi, c.s);
    // The floor is taken on the wall clock, not on UTC. At +05:45, a UTC multiple of 1800 would
    // fall on a :15 or :45 wall time. After a forward change the floor is the change instant
    // itself, because no earlier wall time of that half hour exists.
    const int64_t floor = ScheduleTimeListBuilder::FloorToLocalStep(zone, now, 1800);
    EXPECT_EQ(floor, At(c.zone, c.y, c.m, c.d, c.floor_h, c.floor_mi));
  }
  // A fixed offset of +05:45.
  EXPECT_EQ(ScheduleTimeListBuilder::FormatHourMinute(
                ScheduleTimeZoneRule("", 20700),
                ScheduleTimeListBuilder::FloorToLocalStep(ScheduleTimeZoneRule("", 20700), 4 * 3600 + 29 * 60, 1800)),
            "10:00");
}

// AddSeconds and SecondsBetween pin a sum or difference that leaves the int64 range to the nearest
// limit. SecondsBetween(a, b) is b - a, so (1800, 900) gives -900, and (-1, kMax) would be kMax +
// 1, which stops at kMax.
TEST(ScheduleTimeListBuilderTest, SumsOfInstantsStopAtTheInt64Limits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(ScheduleTimeListBuilder::AddSeconds(1800, 900), 2700);
  EXPECT_EQ(ScheduleTimeListBuilder::AddSeconds(kMax, 1800), kMax);
  EXPECT_EQ(ScheduleTimeListBuilder::AddSeconds(1800, kMax), kMax);
  EXPECT_EQ(ScheduleTimeListBuilder::AddSeconds(-1800, kMin), kMin);
  EXPECT_EQ(ScheduleTimeListBuilder::SecondsBetween(1800, 900), -900);
  EXPECT_EQ(ScheduleTimeListBuilder::SecondsBetween(kMin, kMax), kMax);
  EXPECT_EQ(ScheduleTimeListBuilder::SecondsBetween(kMax, kMin), kMin);
  EXPECT_EQ(ScheduleTimeListBuilder::SecondsBetween(-1, kMax), kMax);
}

// FloorToStep rounds toward negative infinity. With a step of 900, -1 gives -900 rather than the 0
// that truncating division would give, and an exact multiple such as -900 stays put.
TEST(ScheduleTimeListBuilderTest, FloorToStepRoundsDownAlsoBeforeTheEpoch) {
  EXPECT_EQ(ScheduleTimeListBuilder::FloorToStep(3600, 1800), 3600);
  EXPECT_EQ(ScheduleTimeListBuilder::FloorToStep(3599, 1800), 1800);
  EXPECT_EQ(ScheduleTimeListBuilder::FloorToStep(0, 900), 0);
  EXPECT_EQ(ScheduleTimeListBuilder::FloorToStep(-1, 900), -900);
  EXPECT_EQ(ScheduleTimeListBuilder::FloorToStep(-900, 900), -900);
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
