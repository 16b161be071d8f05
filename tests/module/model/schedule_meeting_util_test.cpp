#include "schedule_meeting/util/schedule_meeting_util.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "sdk/cgi/cgi_service.h"
#include "sdk/configure/configure_service.h"
#include "support/log_capture.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;

TEST(CalcExpireTimeTest, TakesTheEarlierEnd) {
  struct Case {
    uint64_t base;
    Variant info;
    uint64_t expected;
  };
  const Case cases[] = {
      {1000, Variant::Map{{"valid_duration", 0}, {"expire_time", 5000}}, 1000},
      {1000, Variant::Map{{"valid_duration", 300}, {"expire_time", 5000}}, 1300},
      {1000, Variant::Map{{"valid_duration", 300}, {"expire_time", 1200}}, 1200},
      {1000, Variant::Map{{"valid_duration", uint64_t{1} << 40}, {"expire_time", uint64_t{1} << 41}}, 1000 + (uint64_t{1} << 40)},
      {1000, Variant::Map{{"valid_duration", 300}}, 0},  // a missing expiry reads as 0
      {1000, Variant::Map{{"expire_time", 5000}}, 1000},
      {1000, Variant::Map{{"valid_duration", "300"}, {"expire_time", "5000"}}, 0},
      {1000, Variant(), 0},
      {UINT64_MAX - 5, Variant::Map{{"valid_duration", 10}, {"expire_time", UINT64_MAX}}, UINT64_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcExpireTime(c.base, c.info), c.expected) << c.base << " " << c.info.ToString();
  }
}

TEST(CalendarNameTest, NameToType) {
  EXPECT_EQ(CalendarNameToType("Calendar"), "ical");
  EXPECT_EQ(CalendarNameToType("Outlook"), "outlook");
  EXPECT_EQ(CalendarNameToType(""), "");
  EXPECT_EQ(CalendarNameToType("Thunderbird"), "other");
  EXPECT_EQ(CalendarNameToType("outlook"), "other");  // names are matched exactly
}

TEST(CalendarNameTest, TypeToName) {
  EXPECT_EQ(CalendarTypeToName("ical"), "Calendar");
  EXPECT_EQ(CalendarTypeToName("outlook"), "Outlook");
  EXPECT_EQ(CalendarTypeToName("other"), "schedule::other_calendar_name");
  EXPECT_EQ(CalendarTypeToName(""), "");
  EXPECT_EQ(CalendarTypeToName("Outlook"), "");
}

TEST(CalendarNameTest, TypeIdToName) {
  EXPECT_EQ(CalendarTypeIdToName(1), "Calendar");
  EXPECT_EQ(CalendarTypeIdToName(0), "Outlook");
  EXPECT_EQ(CalendarTypeIdToName(2), "schedule::other_calendar_name");
  EXPECT_EQ(CalendarTypeIdToName(-1), "schedule::other_calendar_name");
}

TEST(CalendarNameTest, RoundTrips) {
  for (const char* name : {"Calendar", "Outlook"}) EXPECT_EQ(CalendarTypeToName(CalendarNameToType(name)), name);
}

class ScheduleRedirectUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_->UseMemory();
    ResetScheduleRedirectUrl();
  }
  void TearDown() override {
    ResetScheduleRedirectUrl();
    settings_->UseMemory();
  }
  tarvixsdk::ConfigureService* settings_ = tarvixsdk::QueryConfigureService();
};

TEST_F(ScheduleRedirectUrlTest, DefaultsToThePortalPage) {
  EXPECT_EQ(GetScheduleRedirectUrl(), "");  // no portal host configured
  settings_->SetString(tarvixsdk::kWebPortalHostKey, "portal.example.com");
  EXPECT_EQ(GetScheduleRedirectUrl(), "https://portal.example.com/user-center/webinar/schedule");
}

TEST_F(ScheduleRedirectUrlTest, KeepsTheLastValidUrl) {
  settings_->SetString(tarvixsdk::kWebPortalHostKey, "portal.example.com");
  SetScheduleRedirectUrl("https://a.example.com/webinar?x=1");
  EXPECT_EQ(GetScheduleRedirectUrl(), "https://a.example.com/webinar?x=1");
  for (const char* bad : {"", "a.example.com/webinar", "ftp://a.example.com/w", "https://", "javascript:alert(1)"}) {
    tarvix_test::LogCapture log;
    SetScheduleRedirectUrl(bad);
    EXPECT_EQ(GetScheduleRedirectUrl(), "https://a.example.com/webinar?x=1") << bad;
    EXPECT_TRUE(log.Contains("url is invalid: url =", 1)) << bad;
  }
  SetScheduleRedirectUrl("http://b.example.com/w");
  EXPECT_EQ(GetScheduleRedirectUrl(), "http://b.example.com/w");
}

TEST_F(ScheduleRedirectUrlTest, NoQueryOrPasswordReachesTheLog) {
  tarvix_test::LogCapture log;
  SetScheduleRedirectUrl("https://a.example.com/webinar?ticket=tk-5501");
  SetScheduleRedirectUrl("ftp://u:pw-5502@a.example.com/w?ticket=tk-5503");
  EXPECT_TRUE(log.Contains("url:https://a.example.com/webinar", 6)) << log.Dump();
  EXPECT_TRUE(log.Contains("url is invalid: url =", 1)) << log.Dump();
  for (const char* hidden : {"tk-5501", "pw-5502", "tk-5503"}) EXPECT_FALSE(log.Contains(hidden)) << log.Dump();
}

}  // namespace
}  // namespace schedule_meeting
