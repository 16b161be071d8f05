// Start-time lists and the end-time selector across zones and offset changes, and the start and
// duration pickers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model_ids.h"
#include "schedule_time_select_test_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace sel = schedule_end_time_selector_vm;
namespace pick = schedule_time_select_vm;

// One day in one zone. The start-time list of that day, and the end-time selector opened for a
// start at 22:05 the day before.
struct ZoneDay {
  // Zone id, given both to the form and to the standalone end-time selector.
  const char* zone;
  // Local date of the day under test; the start-time list is checked for this date.
  int y, m, d;
  size_t entries;                   // start-time entries that day
  const char* first;                // label of the first entry
  std::vector<std::string> middle;  // labels of entries 6..13
  const char* last_end_label;       // label of the selector's last enabled slot (start + 86100)
};

// Entry counts follow the length of the local day at 15 minutes per entry: 96 for 24 hours, 92
// when an hour is skipped, 100 when an hour repeats, and 94 or 98 for the Lord Howe rows. Entries
// 6..13 start at 01:30 on a day that begins at midnight and show the jump or the repeat, e.g. New
// York in March goes 01:45 then 03:00. The last end label is 22:05 plus 23 h 55 min of real time:
// 22:00 on a plain day, 23:00 after a lost hour, 21:00 after a gained one.
const ZoneDay kZoneDays[] = {
    {"Asia/Shanghai", 2026, 2, 3, 96, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "03:00", "03:15"}, "22:00"},
    {"America/New_York", 2026, 3, 8, 92, "00:00", {"01:30", "01:45", "03:00", "03:15", "03:30", "03:45", "04:00", "04:15"}, "23:00"},
    {"America/New_York", 2026, 11, 1, 100, "00:00", {"01:30", "01:45", "01:00", "01:15", "01:30", "01:45", "02:00", "02:15"}, "21:00"},
    {"Europe/Berlin", 2026, 3, 29, 92, "00:00", {"01:30", "01:45", "03:00", "03:15", "03:30", "03:45", "04:00", "04:15"}, "23:00"},
    {"Europe/Berlin", 2026, 10, 25, 100, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "02:00", "02:15"}, "21:00"},
    // Half-hour changes.
    {"Australia/Lord_Howe", 2026, 4, 5, 98, "00:00", {"01:30", "01:45", "01:30", "01:45", "02:00", "02:15", "02:30", "02:45"}, "21:30"},
    {"Australia/Lord_Howe", 2026, 10, 4, 94, "00:00", {"01:30", "01:45", "02:30", "02:45", "03:00", "03:15", "03:30", "03:45"}, "22:30"},
    {"Australia/Adelaide", 2026, 4, 5, 100, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "02:00", "02:15"}, "21:00"},
    // Offsets that are not whole hours.
    {"Asia/Kathmandu", 2026, 2, 3, 96, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "03:00", "03:15"}, "22:00"},
    {"Asia/Kolkata", 2026, 3, 8, 96, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "03:00", "03:15"}, "22:00"},
    // Changes at midnight: the day starts at 01:00, or ends with 23:00 twice.
    {"America/Santiago", 2026, 9, 6, 92, "01:00", {"02:30", "02:45", "03:00", "03:15", "03:30", "03:45", "04:00", "04:15"}, "23:00"},
    {"America/Santiago", 2026, 4, 4, 100, "00:00", {"01:30", "01:45", "02:00", "02:15", "02:30", "02:45", "03:00", "03:15"}, "22:00"},
};

// Builds the trace label, e.g. "Europe/Berlin 2026-3-29"; the numbers are not zero-padded.
std::string Trace(const ZoneDay& c) {
  return std::string(c.zone) + " " + std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d);
}

// Gives the shared view-model fixture its own suite name for these tests.
class ScheduleTimeListsTest : public ScheduleViewModelTestBase {};

TEST_F(ScheduleTimeListsTest, StartListAndEndSelectorFollowTheZonesOffsetChanges) {
  for (const ZoneDay& c : kZoneDays) {
    SCOPED_TRACE(Trace(c));
    const QDate day(c.y, c.m, c.d);
    const QDate before = day.addDays(-1);
    // A week earlier, so every start of the day is allowed.
    PinAt(At(c.zone, before.addDays(-7).year(), before.addDays(-7).month(), before.addDays(-7).day(), 9, 0));
    // The offset handed over is the zone's offset at the real current moment, in minutes, not at
    // the pinned time. Each row therefore relies on the zone id, and the assertion below confirms
    // the form took it up.
    SetZone(c.zone, QTimeZone(c.zone).offsetFromUtc(QDateTime::currentDateTimeUtc()) / 60);
    // Dropping the view model and attaching a new one makes each row start from a form created
    // after this row's clock and zone were set.
    view_model_.reset();
    Attach();
    ASSERT_EQ(view_model_->time_zone_id(), c.zone);

    // Noon is used because none of the rows' changes touch it, so it must be selectable and
    // labelled 12:00 on every day.
    const int64_t noon = At(c.zone, c.y, c.m, c.d, 12, 0);
    SelectBegin(noon, "calendar");
    ASSERT_EQ(view_model_->begin_time(), noon);
    const Variant starts = Prop(vm::kPropBeginTimeList);
    const Variant list = starts.Get("list");
    ASSERT_EQ(list.Size(), c.entries);
    EXPECT_EQ(list.At(0).Get("text"), Variant(c.first));
    for (size_t i = 0; i < c.middle.size(); ++i) EXPECT_EQ(list.At(6 + i).Get("text"), Variant(c.middle[i])) << i;
    // Neighbouring entries are exactly 900 s apart as instants even where their labels jump or
    // repeat. The list therefore steps through real time, not through wall-clock labels.
    for (size_t i = 1; i < list.Size(); ++i) {
      ASSERT_EQ(list.At(i).Get("time_stamp").GetInt64() - list.At(i - 1).Get("time_stamp").GetInt64(), 900);
    }
    // The list spans the local day exactly: it ends where the next day's list begins.
    const int64_t first = list.At(0).Get("time_stamp").GetInt64();
    // The first entry falls on the day and one second before it falls on the previous day. The
    // list therefore begins at the day's first instant, which is 01:00 in Santiago in September.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(first, QTimeZone(c.zone)).date(), day);
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(first - 1, QTimeZone(c.zone)).date(), before);
    const int64_t selected = starts.Get("select_index").GetInt64();
    EXPECT_EQ(list.At(static_cast<size_t>(selected)).Get("time_stamp").GetInt64(), noon);
    EXPECT_EQ(list.At(static_cast<size_t>(selected)).Get("text"), Variant("12:00"));

    // The selector for a start at 22:05 the day before: that day and the change day.
    const int64_t begin = At(c.zone, before.year(), before.month(), before.day(), 22, 5);
    ScheduleEndTimeSelectorViewModel selector;
    PropertyRecorder view;
    selector.AttachView(&view);
    Variant params = Variant::MakeMap();
    params.Set("begin_time", begin);
    params.Set("end_time", begin + 1800);
    // The selector takes the offset as a decimal string of minutes, here read at the start
    // instant.
    params.Set("time_zone_offset", std::to_string(QTimeZone(c.zone).offsetFromUtc(QDateTime::fromSecsSinceEpoch(begin)) / 60));
    params.Set("time_zone_id", c.zone);
    selector.OnNewParams(params);
    // The selector offers two days, the start's day and the next. The assertion on day 0 shows the
    // day before is an ordinary 96-slot day in every row.
    ASSERT_EQ(selector.days().size(), 2u);
    EXPECT_EQ(selector.days()[0].time_slots.size(), 96u);
    EXPECT_EQ(selector.days()[1].time_slots.size(), c.entries);
    // Slots count as enabled from begin + 900 to begin + 86100 inclusive. With begin at 22:05 the
    // first enabled slot is 22:30 (begin + 1500), so every zone has (86100 - 1500) / 900 + 1 = 95.
    size_t enabled = 0;
    const ScheduleTimeSlot* last_enabled = nullptr;
    for (const auto& d : selector.days()) {
      for (const ScheduleTimeSlot& slot : d.time_slots) {
        if (slot.timestamp >= begin + 900 && slot.timestamp <= begin + 86100) {
          ++enabled;
          last_enabled = &slot;
        }
      }
    }
    EXPECT_EQ(enabled, 95u);
    ASSERT_NE(last_enabled, nullptr);
    // The last enabled slot is exactly begin + 86100 as an instant in every row; only its label
    // moves with the zone's changes.
    EXPECT_EQ(last_enabled->timestamp, begin + 86100);
    EXPECT_EQ(last_enabled->time_text, c.last_end_label);
    // The day's published slots mark exactly those as enabled.
    selector.Handle(sel::kActionSelectDate, Variant(1));
    const Variant published = view.last[sel::kPropTimeList];
    ASSERT_EQ(published.Size(), c.entries);
    EXPECT_EQ(published.At(88).Get(sel::kTimeItemIsEnabled), Variant(true));
    EXPECT_EQ(published.At(89).Get(sel::kTimeItemIsEnabled), Variant(false));
    selector.DetachView(&view);
    // The form's view is detached before the next row resets the view model.
    view_model_->DetachView(&view_);
  }
}

// Fixture with a standalone end-time selector that stays attached to a recording view for the
// whole of each test.
class EndTimeSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { selector_.AttachView(&view_); }
  void TearDown() override { selector_.DetachView(&view_); }

  // Sends the times as decimal strings and always an offset of 480 minutes, whatever zone id is
  // passed.
  void Open(int64_t begin, int64_t end, const char* zone = "Asia/Shanghai") {
    Variant params = Variant::MakeMap();
    params.Set("begin_time", std::to_string(begin));
    params.Set("end_time", std::to_string(end));
    params.Set("time_zone_offset", "480");
    params.Set("time_zone_id", zone);
    selector_.OnNewParams(params);
  }
  // Latest published time info, holding the current end, its label, its index and its duration
  // text.
  Variant Info() { return view_.last[sel::kPropTimeInfo]; }

  // These are declared before selector_, so both are constructed before it and destroyed after it.
  tarvix_test::RecordingHost host_;
  tarvix_test::AnalyticsRecorder analytics_;
  ScheduleEndTimeSelectorViewModel selector_;
  PropertyRecorder view_;
};

TEST_F(EndTimeSelectorTest, LastSlotOnTheNextDayAndTheCurrentEndClampedIntoRange) {
  // 10:05 in Shanghai: the last slot is 10:00 the next day, exactly 86100 s later.
  const int64_t begin = At("Asia/Shanghai", 2026, 2, 3, 10, 5);
  // An end of begin + 600 is under the 900 s minimum. The next slot on the quarter-hour grid at or
  // after 10:20 is 10:30, which is 25 minutes after 10:05.
  Open(begin, begin + 600);
  EXPECT_EQ(view_.last[sel::kPropUIData],
            Json(R"({"ScheduleEndTimeSelectorUIDataFields_kStringCancelButtonTitle":"Cancel",)"
                 R"("ScheduleEndTimeSelectorUIDataFields_kStringConfirmButtonTitle":"OK"})"));
  const Variant days = view_.last[sel::kPropDateList];
  ASSERT_EQ(days.Size(), 2u);
  EXPECT_EQ(days.At(0).Get(sel::kDateItemTitle), Variant("02/03 Tue"));
  EXPECT_EQ(days.At(1).Get(sel::kDateItemIndex), Variant(1));
  // An end 10 minutes after the start becomes the first enabled slot, 10:30.
  EXPECT_EQ(Info().Get(sel::kInfoTime).GetInt64(), At("Asia/Shanghai", 2026, 2, 3, 10, 30));
  EXPECT_EQ(Info().Get(sel::kInfoTimeText), Variant("10:30"));
  EXPECT_EQ(Info().Get(sel::kInfoDurationText), Variant("25 min"));

  // Index 40 of the next day is 10:00 (40 * 15 min), exactly begin + 86100, shown as 23 hr 55 min.
  selector_.Handle(sel::kActionSelectDate, Variant(1));
  selector_.Handle(sel::kActionSelectTime, Variant(40));
  EXPECT_EQ(Info().Get(sel::kInfoTime).GetInt64(), begin + 86100);
  EXPECT_EQ(Info().Get(sel::kInfoDateText), Variant("02/04 Wed"));
  EXPECT_EQ(Info().Get(sel::kInfoDurationText), Variant("23 hr 55 min"));
  selector_.Handle(sel::kActionConfirm, Variant());
  EXPECT_EQ(view_.last[sel::kPropEndTime],
            Json(R"({"time":)" + std::to_string(begin + 86100) + R"(,"time_text":"10:00","duration":"23 hr 55 min"})"));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#endtime#click"));

  tarvix_test::LogCapture logs;
  // Index 41 lies past begin + 86100, and day index 2 does not exist because only two days are
  // offered. Each is logged, and neither moves the end.
  selector_.Handle(sel::kActionSelectTime, Variant(41));  // 10:15 the next day: disabled
  selector_.Handle(sel::kActionSelectDate, Variant(2));
  EXPECT_EQ(logs.Count("invalid index ", 1), 2);
  EXPECT_EQ(Info().Get(sel::kInfoTime).GetInt64(), begin + 86100);
  selector_.Handle(sel::kActionCancel, Variant());
  EXPECT_TRUE(logs.Contains("cancel clicked."));
}

TEST_F(EndTimeSelectorTest, TypedTimesOutsideTheRangeAreRefused) {
  // With begin at 10:30 and end at 11:30, index 46 is the 11:30 slot (46 * 15 min).
  const int64_t begin = At("Asia/Shanghai", 2026, 2, 3, 10, 30);
  Open(begin, begin + 3600);
  EXPECT_EQ(Info().Get(sel::kInfoTimeIndex), Variant(46));
  Variant typed = Variant::MakeMap();
  typed.Set("timestamp", begin + 600);
  selector_.Handle(sel::kActionModifyTime, typed);
  // begin + 600 is under the minimum of begin + 900. The toast therefore gives the range from
  // 10:45 to 10:25 the next day (begin + 86100), and the end stays at begin + 3600.
  EXPECT_EQ(host_.LastToastText(), "Choose an end time between 10:45 and 10:25.");
  EXPECT_EQ(Info().Get(sel::kInfoTime).GetInt64(), begin + 3600);
  // Seconds after the day's midnight, as the time field sends them: 12:07 stays as typed.
  selector_.Handle(sel::kActionModifyTime, Variant(12 * 3600 + 7 * 60));
  EXPECT_EQ(Info().Get(sel::kInfoTime).GetInt64(), At("Asia/Shanghai", 2026, 2, 3, 12, 7));
  EXPECT_EQ(Info().Get(sel::kInfoTimeText), Variant("12:07"));
  // The typed 12:07 is off the grid; the index reported is that of the 12:00 slot, 48 * 15 min.
  EXPECT_EQ(Info().Get(sel::kInfoTimeIndex), Variant(48));
}

TEST_F(EndTimeSelectorTest, WithoutAStartNothingIsBuilt) {
  tarvix_test::LogCapture logs;
  // With no begin_time the parameters are refused, no days are built or published, and a later
  // confirm publishes no end time.
  selector_.OnNewParams(Json(R"({"end_time":"100","time_zone_offset":"480"})"));
  EXPECT_TRUE(logs.Contains("invalid param.", 1));
  EXPECT_TRUE(selector_.days().empty());
  EXPECT_FALSE(selector_.HasPropValue(sel::kPropDateList));
  selector_.Handle(sel::kActionConfirm, Variant());
  EXPECT_FALSE(selector_.HasPropValue(sel::kPropEndTime));
}

TEST_F(EndTimeSelectorTest, FixedOffsetWithoutAZoneId) {
  // +05:45 given as minutes only.
  const int64_t begin = At("Asia/Kathmandu", 2026, 2, 3, 8, 15);
  Variant params = Variant::MakeMap();
  params.Set("begin_time", begin);
  params.Set("end_time", begin + 1800);
  // 345 minutes is +05:45 with no zone id, so the labels and the day start follow that fixed
  // offset: begin + 1800 reads 08:45 and day 0 starts at 00:00 local.
  params.Set("time_zone_offset", "345");
  selector_.OnNewParams(params);
  EXPECT_EQ(Info().Get(sel::kInfoTimeText), Variant("08:45"));
  ASSERT_EQ(selector_.days().size(), 2u);
  EXPECT_EQ(selector_.days()[0].time_slots.front().time_text, "00:00");
}

TEST_F(EndTimeSelectorTest, WithoutAnOffsetTheSelectorShowsUtcPlus8) {
  // 10:00 in Shanghai is 02:00 UTC.
  const int64_t begin = At("Asia/Shanghai", 2026, 2, 3, 10, 0);
  // Three ways of giving no usable zone: no offset or id, an empty id with the times as strings,
  // and 480 as a number. Each must yield the +08:00 clock, so 10:00 plus 30 min is labelled 10:30.
  for (const char* params : {R"({"begin_time":%B,"end_time":%E})",
                             R"({"begin_time":"%B","end_time":"%E","time_zone_id":""})",
                             R"({"begin_time":%B,"end_time":%E,"time_zone_offset":480})"}) {
    SCOPED_TRACE(params);
    std::string text = params;
    // The placeholders are filled with the instants, so the same start and end go through each
    // form of the parameters.
    text.replace(text.find("%B"), 2, std::to_string(begin));
    text.replace(text.find("%E"), 2, std::to_string(begin + 1800));
    selector_.OnNewParams(Json(text));
    EXPECT_EQ(Info().Get(sel::kInfoTimeText), Variant("10:30"));
    ASSERT_EQ(selector_.days().size(), 2u);
    EXPECT_EQ(selector_.days()[0].start, At("Asia/Shanghai", 2026, 2, 3, 0, 0));
    EXPECT_EQ(view_.last[sel::kPropDateList].At(0).Get(sel::kDateItemTitle), Variant("02/03 Tue"));
  }
}

// The fixture pins the clock at 10:17, so min is the current half hour. An initial start the
// picker refuses is logged and replaced by min + 1800, while an initial start below min is taken
// as given. A selected start below min is raised to min with a toast; an invalid one is logged and
// ignored without a second toast. begin_min_time from new parameters replaces the minimum, so
// 1770199999 is raised to 1770200000.
TEST_F(ScheduleTimeSelectTest, StartIsKeptAtOrAfterTheMinimum) {
  const int64_t min = At("Asia/Shanghai", 2026, 2, 3, 10, 0);
  tarvix_test::LogCapture logs;
  picker_.Handle(pick::kActionInitBeginTime, Variant(int64_t{253402270201}));
  EXPECT_TRUE(logs.Contains("invalid begin_time 253402270201 begin_min_time: ", 1));
  EXPECT_EQ(BeginProp(), min + 1800);
  picker_.Handle(pick::kActionInitBeginTime, Variant(min - 3600));
  EXPECT_EQ(BeginProp(), min - 3600) << "an initial value below the minimum is taken";

  picker_.Handle(pick::kActionSelectBeginTimes, Variant(min + 900));
  EXPECT_EQ(BeginProp(), min + 900);
  EXPECT_TRUE(host_.toasts().empty());
  picker_.Handle(pick::kActionSelectBeginTimes, Variant(min - 1));
  EXPECT_EQ(host_.LastToastText(), "The start time can't be earlier than the current time.");
  EXPECT_EQ(BeginProp(), min);
  picker_.Handle(pick::kActionSelectBeginTimes, Variant(int64_t{253402270201}));
  EXPECT_TRUE(logs.Contains("invalid selected_begin_time ", 1));
  EXPECT_EQ(BeginProp(), min);
  EXPECT_EQ(host_.toasts().size(), 1u);

  picker_.OnNewParams(Json(R"({"begin_min_time":1770200000})"));
  picker_.Handle(pick::kActionSelectBeginTimes, Variant(int64_t{1770199999}));
  EXPECT_EQ(BeginProp(), 1770200000);
}

TEST_F(ScheduleTimeSelectTest, DurationsAreClampedIntoTheirRange) {
  struct Case {
    int64_t chosen;
    int64_t published;
  };
  picker_.Handle(pick::kActionInitBeginTime, Variant(At("Asia/Shanghai", 2026, 2, 3, 11, 0)));
  // Each pair is the chosen duration and the published one; chosen values under 900, negatives
  // included, are published as 900, and 86399 passes unchanged.
  for (const Case& c : {Case{86400, 86100}, Case{899, 900}, Case{900, 900}, Case{86399, 86399}, Case{-5, 900}}) {
    picker_.Handle(pick::kActionSelectDuration, Variant(c.chosen));
    EXPECT_EQ(DurationProp(), c.published) << c.chosen;
  }
  tarvix_test::LogCapture logs;
  // 100000 is refused with a log that names the start and end_min_time.
  picker_.Handle(pick::kActionSelectDuration, Variant(int64_t{100000}));
  EXPECT_TRUE(logs.Contains("invalid duration. begin_time: ", 1));
  EXPECT_TRUE(logs.Contains(", end_min_time: ", 1));

  // An initial duration over 86400 is logged and replaced by 1800, while exactly 86400 is
  // accepted.
  picker_.Handle(pick::kActionInitDuration, Variant(int64_t{86401}));
  EXPECT_EQ(DurationProp(), 1800);
  EXPECT_TRUE(logs.Contains("invalid duration 86401", 1));
  picker_.Handle(pick::kActionInitDuration, Variant(int64_t{86400}));
  EXPECT_EQ(DurationProp(), 86400);
}

// The meeting started at 09:00 and now floors to 10:15. A duration of 3600 s would end at 10:00,
// before 10:15, so it is refused with a toast and 7200 stays. A duration of 4500 s ends exactly at
// 10:15 and is taken.
TEST_F(ScheduleTimeSelectTest, AStartedMeetingCannotEndBeforeNow) {
  // Started at 09:00; now 10:17, rounded down to 10:15.
  picker_.Handle(pick::kActionInitBeginTime, Variant(At("Asia/Shanghai", 2026, 2, 3, 9, 0)));
  picker_.Handle(pick::kActionInitDuration, Variant(int64_t{7200}));
  picker_.Handle(pick::kActionSelectDuration, Variant(int64_t{3600}));
  EXPECT_EQ(host_.LastToastText(), "The meeting would end before now. Choose a longer duration or a later start.");
  EXPECT_EQ(DurationProp(), 7200);
  picker_.Handle(pick::kActionSelectDuration, Variant(int64_t{4500}));  // ends 10:15
  EXPECT_EQ(DurationProp(), 4500);

  tarvix_test::AnalyticsRecorder analytics;
  // Each report action records one analytics event, in the order the actions were sent.
  picker_.Handle(pick::kActionEndTimeExposureReport, Variant());
  picker_.Handle(pick::kActionEndTimeClickReport, Variant());
  EXPECT_EQ(analytics.Names(),
            (std::vector<std::string>{"e#schedule_meeting#endtime#exposure", "e#schedule_meeting#endtime#click"}));
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
