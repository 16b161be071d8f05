/*
 * Tests the time utilities: a clock that can be pinned to a millisecond value, a server-time
 * offset applied only to server timestamps, and zone conversion to offsets and broken-down time at
 * daylight-saving edges. Fixtures undo the pinned clock, the offset and the TZ variable so that
 * none of them carries into other tests.
 */
#include "sdk/util/time_util.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

using util::time::TimeInfo;

class PinnedClockTest : public ::testing::Test {
 protected:
  // The pin and the offset outlive a test, so both are reset here whether or not the test passed.
  void TearDown() override {
    util::time::UnpinClock();
    util::time::SetServerTimeOffset(0);
  }
};

TEST_F(PinnedClockTest, ServerTimeIsPinnedClockPlusOffset) {
  util::time::PinClock(1717200000123);
  EXPECT_EQ(util::time::GetTimestamp(), 1717200000);
  EXPECT_EQ(util::time::GetTimestamp(util::time::kClockMilliseconds), 1717200000123);
  EXPECT_EQ(util::time::GetServerTimestamp(util::time::kClockSeconds), 1717200000);

  // Worked example: 1717200000123 ms minus 2500 ms is 1717199997623 ms, or 1717199997 in seconds.
  util::time::SetServerTimeOffset(-2500);
  EXPECT_EQ(util::time::GetServerTimestamp(util::time::kClockMilliseconds), 1717199997623);
  EXPECT_EQ(util::time::GetServerTimestamp(), 1717199997);
  EXPECT_EQ(util::time::GetTimestamp(), 1717200000);  // the machine clock has no offset

  util::time::PinClock(-1);  // floors, also before 1970
  util::time::SetServerTimeOffset(0);
  EXPECT_EQ(util::time::GetServerTimestamp(), -1);
}

TEST_F(PinnedClockTest, UnpinnedClockFollowsTheMachine) {
  util::time::PinClock(0);
  util::time::UnpinClock();
  EXPECT_FALSE(util::time::IsClockPinned());
  // A zero pin that was still in effect would read 0 and fail this bound.
  EXPECT_GT(util::time::GetTimestamp(), 1700000000);
}

struct OffsetCase {
  const char* zone;
  int64_t utc;
  int32_t offset;
  bool dst;
};

class ZoneOffsetTest : public ::testing::TestWithParam<OffsetCase> {};

// Offsets are in seconds east of UTC. Each zone is checked one second before its change and at it:
// New York goes from -18000 to -14400, and Lord Howe moves only 1800 seconds, from 39600 to 37800.
TEST_P(ZoneOffsetTest, OffsetAtTheInstant) {
  const OffsetCase& c = GetParam();
  bool ok = false;
  EXPECT_EQ(util::time::GetTimeZoneOffset(c.zone, c.utc, &ok), c.offset);
  EXPECT_TRUE(ok);
  TimeInfo info;
  ASSERT_TRUE(util::time::MakeTimeZoneTime(c.zone, c.utc, &info));
  EXPECT_EQ(info.utc_offset, c.offset);
  EXPECT_EQ(info.is_dst, c.dst);
}

INSTANTIATE_TEST_SUITE_P(
    DstEdges, ZoneOffsetTest,
    ::testing::Values(
        // New York, 10 March 2024: 02:00 EST jumps to 03:00 EDT at 07:00 UTC.
        OffsetCase{"America/New_York", 1710054000 - 1, -5 * 3600, false},
        OffsetCase{"America/New_York", 1710054000, -4 * 3600, true},
        // 3 November 2024: back to EST at 06:00 UTC.
        OffsetCase{"America/New_York", 1730613600 - 1, -4 * 3600, true},
        OffsetCase{"America/New_York", 1730613600, -5 * 3600, false},
        // Kathmandu: +05:45 all year.
        OffsetCase{"Asia/Kathmandu", 1710054000, 5 * 3600 + 45 * 60, false},
        OffsetCase{"Asia/Kathmandu", 1730613600, 5 * 3600 + 45 * 60, false},
        // Lord Howe: +11:00 in summer, +10:30 in winter; the change is half an hour.
        OffsetCase{"Australia/Lord_Howe", 1712415600 - 1, 11 * 3600, true},
        OffsetCase{"Australia/Lord_Howe", 1712415600, 10 * 3600 + 30 * 60, false},
        OffsetCase{"Australia/Lord_Howe", 1728142200 - 1, 10 * 3600 + 30 * 60, false},
        OffsetCase{"Australia/Lord_Howe", 1728142200, 11 * 3600, true},
        OffsetCase{"UTC", 1717200000, 0, false}));

// Across the gap the local clock goes from 01:59:59 straight to 03:00:00. month counts from 1 and
// week_day from Sunday as 0. year_day 70 counts from 1: 31 + 29 days before March, plus 10.
TEST(MakeTimeZoneTimeTest, BrokenDownTimeAcrossTheSpringGap) {
  TimeInfo before;
  ASSERT_TRUE(util::time::MakeTimeZoneTime("America/New_York", 1710054000 - 1, &before));
  EXPECT_EQ(before.year, 2024);
  EXPECT_EQ(before.month, 3);
  EXPECT_EQ(before.day, 10);
  EXPECT_EQ(before.hour, 1);
  EXPECT_EQ(before.minute, 59);
  EXPECT_EQ(before.second, 59);
  EXPECT_EQ(before.week_day, 0);  // Sunday
  EXPECT_EQ(before.year_day, 70);

  TimeInfo after;
  ASSERT_TRUE(util::time::MakeTimeZoneTime("America/New_York", 1710054000, &after));
  EXPECT_EQ(after.hour, 3);
  EXPECT_EQ(after.minute, 0);

  TimeInfo kathmandu;
  ASSERT_TRUE(util::time::MakeTimeZoneTime("Asia/Kathmandu", 1717200000, &kathmandu));
  EXPECT_EQ(kathmandu.hour, 5);
  EXPECT_EQ(kathmandu.minute, 45);
  EXPECT_EQ(kathmandu.week_day, 6);  // Saturday 1 June 2024
}

// On an unknown zone the output is left untouched (year stays 1999), ok is set false with offset
// 0, and a log line names the zone. A null output pointer also fails.
TEST(MakeTimeZoneTimeTest, UnknownZoneIsRefusedWithALogLine) {
  tarvix_test::LogCapture log(1);
  TimeInfo info;
  info.year = 1999;
  EXPECT_FALSE(util::time::MakeTimeZoneTime("Mars/Olympus_Mons", 1717200000, &info));
  EXPECT_EQ(info.year, 1999);
  bool ok = true;
  EXPECT_EQ(util::time::GetTimeZoneOffset("Mars/Olympus_Mons", 1717200000, &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(log.Contains("Mars/Olympus_Mons", 1));
  EXPECT_FALSE(util::time::MakeTimeZoneTime("UTC", 0, nullptr));
}

// The local zone is whatever TZ says; pin it for the test and restore it afterwards.
class LocalZoneTest : public ::testing::Test {
 protected:
  // tzset makes the C library reread TZ after setenv; without it the zone already loaded would
  // stay in effect.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
    setenv("TZ", "Asia/Kathmandu", 1);
    tzset();
  }
  void TearDown() override {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::string saved_;
  bool had_ = false;
};

// 1717200000 is 00:00 UTC, which gives 05:45 in Kathmandu for both MakeTime and the empty zone
// name.
TEST_F(LocalZoneTest, MakeTimeAndEmptyZoneUseTheLocalZone) {
  TimeInfo info;
  ASSERT_TRUE(util::time::MakeTime(1717200000, &info));
  EXPECT_EQ(info.hour, 5);
  EXPECT_EQ(info.minute, 45);
  EXPECT_EQ(util::time::GetTimeZoneOffset("", 1717200000), 5 * 3600 + 45 * 60);
}

}  // namespace
