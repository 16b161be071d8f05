// Instants outside what the schedule form accepts (past the latest start of the year 9999, before
// the allowed start, or at the ends of the 64-bit range) are refused by the form, the start and
// duration pickers and the end-time selector alike: a log line, and nothing moves.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model_ids.h"
#include "schedule_time_select_test_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace sel = schedule_end_time_selector_vm;
namespace pick = schedule_time_select_vm;

// UINT64_MAX does not fit in an int64_t, so these three reach the overflow handling from both
// signs.
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr uint64_t kUint64Max = std::numeric_limits<uint64_t>::max();

constexpr char kTooEarly[] = "The start time can't be earlier than the current time.";
constexpr char kTooLate[] = "The start time is later than the latest start allowed for this meeting.";

class ScheduleTimeLimitsTest : public ScheduleViewModelTestBase {};

TEST_F(ScheduleTimeLimitsTest, FormRefusesStartsOutsideItsRangeWhateverTheirSize) {
  struct Case {
    const char* name;
    Variant time_stamp;
    const char* toast;
  };
  // Values above the range, up to UINT64_MAX, get the too-late toast. Values below it, down to
  // INT64_MIN, get the too-early one.
  const Case cases[] = {
      {"past the latest start", Variant(vm::kLatestBegin + 900), kTooLate},
      {"INT64_MAX", Variant(kInt64Max), kTooLate},
      {"UINT64_MAX", Variant(kUint64Max), kTooLate},
      {"INT64_MIN", Variant(kInt64Min), kTooEarly},
      {"before the current half hour", Variant(At(kZone, 2026, 2, 3, 9, 59)), kTooEarly},
  };
  Attach();
  // Captured once, before the loop. All ten sends must leave these exact values, so a refusal that
  // moved the time in any case shows up in every later one.
  const int64_t begin = view_model_->begin_time();
  const int64_t end = view_model_->end_time();
  for (const char* entrance : {"calendar", "time_picker"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " by " + entrance);
      // A new capture for each case, so the log check sees only this send.
      tarvix_test::LogCapture logs;
      Variant args = Variant::MakeMap();
      args.Set("time_stamp", c.time_stamp);
      args.Set("entrance", entrance);
      Send(vm::kActionSelectBeginDate, args);
      EXPECT_EQ(view_model_->begin_time(), begin);
      EXPECT_EQ(view_model_->end_time(), end);
      EXPECT_EQ(Window().Get("begin_time").GetInt64(), begin);
      EXPECT_EQ(host_.LastToastText(), c.toast);
      EXPECT_TRUE(logs.Contains("time window refused", 3));
    }
  }
  // No cell was told about a room check, so none of the refused times got past the form.
  EXPECT_TRUE(cell().Inputs(vm::kEventCheckMeetingRoomSelected).empty()) << "no change reached the cells";
}

TEST_F(ScheduleTimeLimitsTest, ModifiedMeetingWithTimesOutsideTheRangeLeavesTheWindow) {
  struct Case {
    const char* name;
    Variant begin_time;
    Variant end_time;
  };
  const int64_t ok = At(kZone, 2026, 2, 10, 9, 0);
  const Case cases[] = {
      {"start past the latest start", Variant(vm::kLatestBegin + 3600), Variant(vm::kLatestBegin + 5400)},
      {"INT64_MIN to INT64_MAX", Variant(kInt64Min), Variant(kInt64Max)},
      {"UINT64_MAX start", Variant(kUint64Max), Variant(ok + 3600)},
      {"end past the latest end", Variant(ok), Variant(kInt64Max)},
      {"negative start", Variant(int64_t{-3600}), Variant(ok)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new view model, so a window changed by an earlier case cannot hide a
    // change made by this one.
    view_model_.reset();
    Attach();
    const Variant window = Window();
    Variant item = Variant::MakeMap();
    item.Set("meeting_id", "1");
    item.Set("begin_time", c.begin_time);
    item.Set("end_time", c.end_time);
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    tarvix_test::LogCapture logs;
    Send(vm::kActionSetModifyMeetingInfo, args);
    // Cases where only one end is out of range, or the start is merely negative, are refused the
    // same way as the extremes.
    EXPECT_TRUE(logs.Contains("meeting_item is illegal!", 1));
    EXPECT_EQ(Window(), window);
    // Detached here because the next case resets view_model_ and attaches again.
    view_model_->DetachView(&view_);
  }
}

TEST_F(ScheduleTimeLimitsTest, HugeDurationsAndSelectorEndsNeverMoveTheStart) {
  Attach();
  const int64_t begin = view_model_->begin_time();
  // Setting one hour first shows the fallback: a refused duration gives the 1800-second default,
  // not the previous 3600.
  SelectDuration(3600);
  for (const Variant& duration : {Variant(kInt64Max), Variant(kUint64Max), Variant(kInt64Min)}) {
    SCOPED_TRACE(duration.ToSafeString());
    Variant args = Variant::MakeMap();
    args.Set("time_stamp", duration);
    Send(vm::kActionSelectDuration, args);
    EXPECT_EQ(view_model_->begin_time(), begin);
    EXPECT_EQ(view_model_->end_time(), begin + 1800) << "an end out of range takes the default duration";
  }

  // The selector only answers with ends in its range; anything else is not its answer.
  SelectDuration(3600);
  // begin + 600, only ten minutes after the start, is refused like the 64-bit extremes.
  for (const Variant& time : {Variant(kInt64Max), Variant(kUint64Max), Variant(kInt64Min), Variant(begin + 600)}) {
    SCOPED_TRACE(time.ToSafeString());
    tarvix_test::LogCapture logs;
    Variant answer = Variant::MakeMap();
    answer.Set("time", time);
    Send(vm::kActionSetEndTimeFromSelector, answer);
    EXPECT_TRUE(logs.Contains("invalid param.", 1));
    // Each refused answer leaves the one-hour end set just above.
    EXPECT_EQ(view_model_->end_time(), begin + 3600);
  }
}

TEST_F(ScheduleTimeSelectTest, StartsOutsideTheRangeAreRefusedAtInitAndOnSelection) {
  // The picker's minimum is 10:00 on 2026-02-03 in Shanghai. Its default start is half an hour
  // later, at min + 1800.
  const int64_t min = At("Asia/Shanghai", 2026, 2, 3, 10, 0);
  const Variant refused[] = {Variant(vm::kLatestBegin + 1), Variant(kInt64Max), Variant(kUint64Max), Variant(kInt64Min),
                             Variant(int64_t{-1})};
  for (const Variant& value : refused) {
    SCOPED_TRACE(value.ToSafeString());
    tarvix_test::LogCapture logs;
    picker_.Handle(pick::kActionInitBeginTime, value);
    EXPECT_TRUE(logs.Contains("invalid begin_time ", 1));
    EXPECT_EQ(BeginProp(), min + 1800);
  }
  // kLatestBegin is accepted exactly, so the upper bound includes the latest start itself.
  picker_.Handle(pick::kActionInitBeginTime, Variant(vm::kLatestBegin));
  EXPECT_EQ(BeginProp(), vm::kLatestBegin) << "the latest start itself is a start";

  for (const Variant& value : {Variant(vm::kLatestBegin + 1), Variant(kInt64Max), Variant(kUint64Max)}) {
    SCOPED_TRACE(value.ToSafeString());
    tarvix_test::LogCapture logs;
    picker_.Handle(pick::kActionSelectBeginTimes, value);
    EXPECT_TRUE(logs.Contains("invalid selected_begin_time ", 1));
    // A refused selection leaves the start at min, not at kLatestBegin where the accepted init put
    // it.
    EXPECT_EQ(BeginProp(), min);
  }
  EXPECT_TRUE(host_.toasts().empty()) << "too late is not \"earlier than now\"";
  // Only a start below the range toasts, and the toast is the too-early text.
  picker_.Handle(pick::kActionSelectBeginTimes, Variant(kInt64Min));
  EXPECT_EQ(host_.LastToastText(), kTooEarly);
  EXPECT_EQ(BeginProp(), min);

  // A duration beyond every range is the longest one.
  picker_.Handle(pick::kActionSelectDuration, Variant(kUint64Max));
  // 86100 seconds is 23 h 55 min, the longest duration the picker offers.
  EXPECT_EQ(view_.last[pick::kPropDuration].GetInt64(), 86100);
}

TEST(EndTimeSelectorLimitsTest, StartsOutsideTheRangeBuildNothing) {
  tarvix_test::RecordingHost host;
  // The starts include zero and decimal strings at and beyond the 64-bit bounds. Each is tried
  // with a named zone and with an empty zone id.
  const Variant starts[] = {Variant(vm::kLatestBegin + 1),    Variant(kInt64Max),
                            Variant(kUint64Max),               Variant(kInt64Min),
                            Variant(int64_t{0}),               Variant("9223372036854775807"),
                            Variant("-9223372036854775808"),   Variant("99999999999999999999")};
  for (const char* zone : {"Asia/Shanghai", ""}) {
    for (const Variant& begin : starts) {
      SCOPED_TRACE(std::string(zone) + " " + begin.ToSafeString());
      ScheduleEndTimeSelectorViewModel selector;
      PropertyRecorder view;
      selector.AttachView(&view);
      Variant params = Variant::MakeMap();
      params.Set("begin_time", begin);
      // end_time is INT64_MAX in every case, so only the start decides whether the selector builds
      // anything.
      params.Set("end_time", kInt64Max);
      params.Set("time_zone_offset", "480");
      params.Set("time_zone_id", zone);
      tarvix_test::LogCapture logs;
      selector.OnNewParams(params);
      EXPECT_TRUE(logs.Contains("invalid param.", 1));
      EXPECT_TRUE(selector.days().empty());
      EXPECT_FALSE(selector.HasPropValue(sel::kPropDateList));
      // Confirming an empty selector sets no end time.
      selector.Handle(sel::kActionConfirm, Variant());
      EXPECT_FALSE(selector.HasPropValue(sel::kPropEndTime));
      selector.DetachView(&view);
    }
  }

  // The latest start itself, 23:30 on 9999-12-31 in Shanghai: its day and the first day of the
  // year 10000, whose last enabled slot is 23:15, the last quarter hour before 23 h 55 min.
  ScheduleEndTimeSelectorViewModel selector;
  PropertyRecorder view;
  selector.AttachView(&view);
  Variant params = Variant::MakeMap();
  params.Set("begin_time", vm::kLatestBegin);
  params.Set("end_time", kInt64Max);
  params.Set("time_zone_offset", "480");
  params.Set("time_zone_id", "Asia/Shanghai");
  selector.OnNewParams(params);
  ASSERT_EQ(selector.days().size(), 2u);
  // 85500 seconds is 23 h 45 min: 23:30 plus 23:45 is 23:15 on the next day, the last slot in
  // range.
  EXPECT_EQ(selector.chosen_time(), vm::kLatestBegin + 85500) << "an end past the range takes its last slot";
  EXPECT_EQ(view.last[sel::kPropTimeInfo].Get(sel::kInfoDateText), Variant("01/01 Sat"));
  selector.DetachView(&view);
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
