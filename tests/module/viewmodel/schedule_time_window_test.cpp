// The schedule form's time window: default start, allowed ranges, start and duration changes,
// lists, time zones and a meeting loaded for modification.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model_ids.h"
#include "schedule_view_model_test_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace sel = schedule_end_time_selector_vm;

// Adds shortcuts to the form's current start and end instants.
class ScheduleTimeWindowTest : public ScheduleViewModelTestBase {
 protected:
  int64_t Begin() const { return view_model_->begin_time(); }
  int64_t End() const { return view_model_->end_time(); }
};

// The default start is the first half hour strictly after now, and the end is 1800 s later. The
// window's bounds follow from it: end_min_time is +900, end_max_time +86399, and begin_min_time is
// the current half hour, 1800 s before. At 23:45 the next half hour is midnight of the following
// day.
TEST_F(ScheduleTimeWindowTest, DefaultStartIsTheNextHalfHourStrictlyLater) {
  struct Case {
    int h, m, s;
    int begin_h, begin_m;
  };
  const Case cases[] = {{10, 0, 0, 10, 30}, {10, 29, 59, 10, 30}, {10, 30, 0, 11, 0}, {23, 45, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
    const int64_t now = At(kZone, 2026, 2, 3, c.h, c.m, c.s);
    PinAt(now);
    view_model_.reset();
    Attach();
    // A begin hour of 0 marks the row whose start falls on the next day.
    const int64_t expected = c.begin_h == 0 ? At(kZone, 2026, 2, 4, 0, 0) : At(kZone, 2026, 2, 3, c.begin_h, c.begin_m);
    EXPECT_EQ(Begin(), expected);
    EXPECT_EQ(End(), expected + 1800);
    const Variant window = Window();
    EXPECT_EQ(window.Get("begin_time").GetInt64(), expected);
    EXPECT_EQ(window.Get("end_min_time").GetInt64(), expected + 900);
    EXPECT_EQ(window.Get("end_max_time").GetInt64(), expected + 86399);
    EXPECT_EQ(window.Get("begin_min_time").GetInt64(), expected - 1800) << "the current half hour";
    EXPECT_EQ(window.Get("duration_time").GetInt64(), 1800);
    EXPECT_EQ(window.Get("duration"), Variant("30 min"));
    EXPECT_EQ(window.Get("begin_date_err_type"), Variant(""));
    view_model_->DetachView(&view_);
  }
}

TEST_F(ScheduleTimeWindowTest, EndIsAtLeast900SecondsAfterTheStartAndAtMost86399) {
  Attach();
  const int64_t begin = Begin();
  // Durations outside 900..86399 are not clamped but reset to the default of 1800, so 899 and
  // 86400 both give begin + 1800.
  SelectDuration(900);
  EXPECT_EQ(End(), begin + 900);
  SelectDuration(899);
  EXPECT_EQ(End(), begin + 1800) << "out of range: back to the default duration";
  SelectDuration(86399);
  EXPECT_EQ(End(), begin + 86399);
  SelectDuration(86400);
  EXPECT_EQ(End(), begin + 1800);

  // The room cells hear of every applied change.
  const std::vector<Variant> changes = cell().Inputs(vm::kEventCheckMeetingRoomSelected);
  // Every call above counts, the two resets included, which makes four events. The first carries
  // the end at begin + 900 and marks a time change with no date change.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].Get("event_type"), Variant("meeting_time_change"));
  EXPECT_EQ(changes[0].Get("set_time"), Variant(true));
  EXPECT_EQ(changes[0].Get("set_date"), Variant(false));
  EXPECT_EQ(changes[0].Get("new_end_time").GetInt64(), begin + 900);

  tarvix_test::LogCapture logs;
  // A duration sent as a string is refused as invalid, and the end stays where it was.
  Send(vm::kActionSelectDuration, Json(R"({"time_stamp":"3600"})"));
  EXPECT_TRUE(logs.Contains("invalid params: ", 1));
  EXPECT_EQ(End(), begin + 1800);
}

// A new start keeps the chosen 2700 s duration. Each entrance name records its own analytics
// event, and an unknown entrance is logged and refused.
TEST_F(ScheduleTimeWindowTest, StartChangesCarryTheDurationAndLogTheirEntrance) {
  Attach();
  SelectDuration(2700);
  const int64_t next_day = At(kZone, 2026, 2, 6, 15, 0);
  SelectBegin(next_day, "calendar");
  EXPECT_EQ(Begin(), next_day);
  EXPECT_EQ(End(), next_day + 2700);
  EXPECT_TRUE(analytics_.Has("schedule_meeting_start_time_calendar"));
  EXPECT_EQ(Window().Get("begin_week_day"), Variant("Fri"));
  const Variant change = cell().Inputs(vm::kEventCheckMeetingRoomSelected).back();
  // A start on another day is marked as a date change, and the room cells are told to update
  // everything.
  EXPECT_EQ(change.Get("set_date"), Variant(true));
  EXPECT_EQ(change.Get("update_all"), Variant(true));

  SelectBegin(next_day + 3600, "date_picker");
  SelectBegin(next_day + 7200, "time_list");
  EXPECT_EQ(analytics_.Count("schedule_meeting_edit_start_time"), 1);
  EXPECT_EQ(analytics_.Count("schedule_meeting_start_time_list_select"), 1);
  EXPECT_EQ(End(), next_day + 7200 + 2700);

  tarvix_test::LogCapture logs;
  SelectBegin(next_day, "keyboard");
  EXPECT_TRUE(logs.Contains("invalid entrance", 1));
  EXPECT_EQ(Begin(), next_day + 7200);
}

// A start before the minimum is refused with a 2000 ms toast and tagged by its entrance:
// time_error from the time picker, date_error from the calendar.
TEST_F(ScheduleTimeWindowTest, StartBeforeTheMinimumIsRefusedWithAToast) {
  Attach();
  const int64_t begin = Begin();
  SelectBegin(At(kZone, 2026, 2, 3, 9, 30), "time_picker");
  EXPECT_EQ(host_.LastToastText(), "The start time can't be earlier than the current time.");
  EXPECT_EQ(host_.toasts().back().duration_ms, 2000);
  EXPECT_EQ(Begin(), begin);
  EXPECT_EQ(Window().Get("begin_date_err_type"), Variant("time_error"));
  SelectBegin(At(kZone, 2026, 2, 2, 11, 0), "calendar");
  EXPECT_EQ(Window().Get("begin_date_err_type"), Variant("date_error"));
  // The current half hour itself is allowed, and clears the error.
  SelectBegin(At(kZone, 2026, 2, 3, 10, 0), "time_picker");
  EXPECT_EQ(Begin(), At(kZone, 2026, 2, 3, 10, 0));
  EXPECT_EQ(Window().Get("begin_date_err_type"), Variant(""));
}

// Only the entrance of the refused change sets the tag: calendar and date_picker give date_error,
// time_picker and time_list give time_error, whatever the change before it did.
TEST_F(ScheduleTimeWindowTest, RefusedStartIsTaggedByTheChangeThatWasRefused) {
  // An earlier change, accepted or refused, never decides the tag of the next refusal.
  struct Change {
    const char* entrance;
    int64_t begin;
  };
  struct Case {
    Change before;
    Change refused;
    const char* tag;
  };
  const int64_t allowed = At(kZone, 2026, 2, 5, 15, 0);
  const int64_t too_early = At(kZone, 2026, 2, 3, 9, 0);
  const Case cases[] = {
      {{"calendar", allowed}, {"time_picker", too_early}, "time_error"},
      {{"date_picker", allowed}, {"time_list", too_early}, "time_error"},
      {{"calendar", too_early}, {"time_picker", too_early}, "time_error"},
      {{"time_picker", allowed}, {"calendar", too_early}, "date_error"},
      {{"time_list", allowed}, {"date_picker", too_early}, "date_error"},
      {{"time_picker", too_early}, {"calendar", too_early}, "date_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before.entrance) + " then " + c.refused.entrance);
    view_model_.reset();
    Attach();
    SelectBegin(c.before.begin, c.before.entrance);
    SelectBegin(c.refused.begin, c.refused.entrance);
    EXPECT_NE(view_model_->begin_time(), c.refused.begin);
    EXPECT_EQ(Window().Get("begin_date_err_type").GetString(), c.tag);
    view_model_->DetachView(&view_);
  }

  // A start-time list entry is a time change, also after the date was changed.
  view_model_.reset();
  Attach();
  SelectBegin(At(kZone, 2026, 2, 3, 15, 0), "calendar");
  // Index 0 is 00:00 today, before the minimum. As a list pick it is tagged time_error even though
  // the previous change came from the calendar.
  Send(vm::kActionClickBeginTimeListItem, Variant(0));  // 00:00 today
  EXPECT_EQ(Begin(), At(kZone, 2026, 2, 3, 15, 0));
  EXPECT_EQ(Window().Get("begin_date_err_type").GetString(), "time_error");
}

// Offsets in minutes: 345 is +05:45, 330 is +05:30, 525 is +08:45 and 825 is +13:45. At +05:45,
// 10:00 wall time is 04:15 UTC, so half hours taken on the UTC clock would fall on :15 and :45.
// The expected starts are on the wall clock's :00 and :30.
TEST_F(ScheduleTimeWindowTest, HalfHoursAreTheZonesWallClockHalfHours) {
  // The default start and the earliest start of a modified meeting, at offsets that are not
  // whole hours. An empty list id is a fixed offset.
  struct Case {
    const char* zone;     // wall clock of the times below
    const char* list_id;  // the host list's entry
    int offset_minutes;
    int h, m, s;          // now
    int begin_h, begin_m;
  };
  const Case cases[] = {
      {"Asia/Kathmandu", "Asia/Kathmandu", 345, 10, 0, 0, 10, 30},
      {"Asia/Kathmandu", "Asia/Kathmandu", 345, 10, 14, 59, 10, 30},
      {"Asia/Kathmandu", "Asia/Kathmandu", 345, 10, 29, 59, 10, 30},
      {"Asia/Kathmandu", "Asia/Kathmandu", 345, 10, 30, 0, 11, 0},
      {"Asia/Kathmandu", "", 345, 10, 0, 0, 10, 30},
      {"Asia/Kolkata", "Asia/Kolkata", 330, 10, 0, 0, 10, 30},
      {"Asia/Kolkata", "Asia/Kolkata", 330, 10, 45, 0, 11, 0},
      {"Australia/Eucla", "Australia/Eucla", 525, 10, 0, 0, 10, 30},
      {"Australia/Eucla", "Australia/Eucla", 525, 10, 40, 0, 11, 0},
      {"Pacific/Chatham", "Pacific/Chatham", 825, 10, 0, 0, 10, 30},  // +13:45 in summer
      {"Pacific/Chatham", "Pacific/Chatham", 825, 23, 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " [" + c.list_id + "] " + std::to_string(c.h) + ":" + std::to_string(c.m) +
                 ":" + std::to_string(c.s));
    PinAt(At(c.zone, 2026, 2, 3, c.h, c.m, c.s));
    SetZone(c.list_id, c.offset_minutes);
    view_model_.reset();
    Attach();
    const int64_t expected =
        c.begin_h == 0 ? At(c.zone, 2026, 2, 4, 0, 0) : At(c.zone, 2026, 2, 3, c.begin_h, c.begin_m);
    EXPECT_EQ(Begin(), expected);
    EXPECT_EQ(End(), expected + 1800);
    // begin_min_time is the current wall-clock half hour, one half hour before the default start.
    EXPECT_EQ(Window().Get("begin_min_time").GetInt64(), expected - 1800);

    // A past meeting moves to today; its earliest start is the current wall-clock half hour.
    Variant item = Variant::MakeMap();
    item.Set("meeting_id", "1");
    item.Set("begin_time", At(c.zone, 2026, 1, 27, 16, 0));
    item.Set("end_time", At(c.zone, 2026, 1, 27, 17, 0));
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    Send(vm::kActionSetModifyMeetingInfo, args);
    EXPECT_EQ(Window().Get("begin_min_time").GetInt64(), expected - 1800);
    view_model_->DetachView(&view_);
  }
}

// Meeting type 1 caps the start at now + 7776000 s, which is 90 * 86400. That exact instant is
// taken; a start 1800 s later is refused with a toast and the start stays.
TEST_F(ScheduleTimeWindowTest, PrivateMeetingStartsWithin90DaysOfAttach) {
  config_["schedule.meeting.type"] = Variant(1);
  Attach();
  const int64_t now = util::time::GetServerTimestamp();
  EXPECT_EQ(Window().Get("begin_max_time").GetInt64(), now + 7776000);
  // Sent through the messenger: no calendar cell, the two-step banner instead.
  EXPECT_EQ(Prop(vm::kPropCalendarCellHidden), Variant(true));
  EXPECT_EQ(Prop(vm::kPropInviteStepBanner).Get("visible"), Variant(true));
  EXPECT_EQ(Prop(vm::kPropInviteStepBanner).Get("send_invite_text"), Variant("2 Send the invitation in Velbo"));
  SelectBegin(now + 7776000, "calendar");
  EXPECT_EQ(Begin(), now + 7776000);
  SelectBegin(now + 7776000 + 1800, "calendar");
  EXPECT_EQ(Begin(), now + 7776000);
  EXPECT_EQ(host_.LastToastText(), "The start time is later than the latest start allowed for this meeting.");
}

TEST_F(ScheduleTimeWindowTest, StartsAfterTheLastAcceptedOneAreRefused) {
  Attach();
  // This start is accepted, but the default end of begin + 1800 is not. The end is set to begin +
  // 1740 instead, and a start 900 s later is refused as a date error.
  SelectBegin(253402270200, "calendar");
  EXPECT_EQ(Begin(), 253402270200);
  EXPECT_EQ(End(), 253402271940) << "the end is pulled back to the latest accepted end";
  SelectBegin(253402270200 + 900, "calendar");
  EXPECT_EQ(Begin(), 253402270200);
  EXPECT_EQ(Window().Get("begin_date_err_type"), Variant("date_error"));
}

TEST_F(ScheduleTimeWindowTest, EndTimeListAndStartTimeListPickTimes) {
  Attach();
  const int64_t begin = Begin();
  // End-list entry i is begin + (i + 1) * 900. The 95 entries reach begin + 85500, the last
  // multiple of 900 not above begin + 86399. Index 1 is the 30-minute default, and index 5 gives
  // begin + 6 * 900.
  const Variant ends = Prop(vm::kPropEndTimeList);
  ASSERT_EQ(ends.Get("list").Size(), 95u);
  EXPECT_EQ(ends.Get("select_index"), Variant(1));
  EXPECT_EQ(ends.Get("list").At(1).Get("text"), Variant("11:00 (30 min)"));
  Send(vm::kActionClickEndTimeListItem, Json(R"({"index":5})"));
  EXPECT_EQ(End(), begin + 6 * 900);
  EXPECT_EQ(Prop(vm::kPropEndTimeList).Get("select_index"), Variant(5));

  Send(vm::kActionShowBeginTimeList, Variant(true));
  const Variant starts = Prop(vm::kPropBeginTimeList);
  EXPECT_EQ(starts.Get("show"), Variant(true));
  // There are 96 start entries, one per quarter hour from local midnight. Index 42 is 10:30 and
  // index 56 is 14:00, and the new start keeps the 5400 s duration just chosen.
  ASSERT_EQ(starts.Get("list").Size(), 96u);
  EXPECT_EQ(starts.Get("select_index"), Variant(42));  // 10:30
  EXPECT_EQ(starts.Get("list").At(42).Get("text"), Variant("10:30"));
  Send(vm::kActionClickBeginTimeListItem, Variant(56));  // 14:00
  EXPECT_EQ(Begin(), At(kZone, 2026, 2, 3, 14, 0));
  EXPECT_EQ(End(), Begin() + 6 * 900);

  tarvix_test::LogCapture logs;
  // Index 96 is one past the start list and -1 is below the end list; both are logged.
  Send(vm::kActionClickBeginTimeListItem, Variant(96));
  Send(vm::kActionClickEndTimeListItem, Json(R"({"index":-1})"));
  EXPECT_EQ(logs.Count("invalid index ", 1), 2);
}

TEST_F(ScheduleTimeWindowTest, EndTimeSelectorDataAndItsAnswer) {
  Attach();
  // Opening the selector publishes its input, with the offset as a string of minutes, and records
  // the exposure event.
  Send(vm::kActionShowEndTimeSelector);
  const Variant data = Prop(vm::kPropEndTimeSelectorData);
  EXPECT_EQ(data.Get("begin_time").GetInt64(), Begin());
  EXPECT_EQ(data.Get("end_time").GetInt64(), End());
  EXPECT_EQ(data.Get("time_zone_offset"), Variant("480"));
  EXPECT_EQ(data.Get("time_zone_id"), Variant(kZone));
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#endtime#exposure"));

  const int64_t end = Begin() + 5 * 3600;
  Variant answer = Variant::MakeMap();
  answer.Set("time", end);
  answer.Set("time_text", "15:30");
  // The selector's answer sets the end and publishes its label with the duration: 5 * 3600 = 18000
  // s, shown as 5 hr. An answer without a time is refused and the end stays.
  Send(vm::kActionSetEndTimeFromSelector, answer);
  EXPECT_EQ(End(), end);
  EXPECT_EQ(Prop(vm::kPropEndTimeFromSelector),
            Json(R"({"time_text":"15:30","duration":18000,"duration_text":"5 hr"})"));

  tarvix_test::LogCapture logs;
  Send(vm::kActionSetEndTimeFromSelector, Json(R"({"time_text":"16:00"})"));
  EXPECT_TRUE(logs.Contains("invalid param.", 1));
  EXPECT_EQ(End(), end);
}

TEST_F(ScheduleTimeWindowTest, ZoneChoiceKeepsTheInstantAndRelabelsTheLists) {
  Attach();
  const int64_t begin = Begin();
  EXPECT_EQ(Prop(vm::kPropTimeZoneRow).Get("select_index"), Variant(0));
  // Choosing by offset and description resolves to the Kathmandu entry in row 1 and keeps the
  // start instant, so only the labels change. 10:30 in Shanghai is 02:30 UTC and 08:15 at +05:45,
  // which is entry 33 of a list that starts at local midnight (8 h 15 min / 15 min).
  Send(vm::kActionSelectTimeZone, Json(R"({"offset":345,"desc":"(GMT+05:45) Kathmandu"})"));
  EXPECT_EQ(view_model_->time_zone_id(), "Asia/Kathmandu");
  EXPECT_EQ(Begin(), begin);
  const Variant zone = Prop(vm::kPropTimeZone);
  EXPECT_EQ(zone.Get("time_zone_id"), Variant("Asia/Kathmandu"));
  EXPECT_EQ(zone.Get("time_zone_offset"), Variant(345)) << "minutes, as the host's list gives them";
  EXPECT_EQ(zone.Get("begin_time").GetInt64(), begin);
  EXPECT_EQ(Prop(vm::kPropTimeZoneRow).Get("select_index"), Variant(1));
  // 10:30 in Shanghai is 08:15 in Kathmandu; the list still starts at local midnight.
  const Variant starts = Prop(vm::kPropBeginTimeList);
  ASSERT_EQ(starts.Get("list").Size(), 96u);
  EXPECT_EQ(starts.Get("list").At(0).Get("text"), Variant("00:00"));
  EXPECT_EQ(starts.Get("select_index"), Variant(33));
  EXPECT_EQ(starts.Get("list").At(33).Get("text"), Variant("08:15"));

  tarvix_test::LogCapture logs;
  // A choice without an offset is refused, and the zone stays as it was.
  Send(vm::kActionSelectTimeZone, Json(R"({"desc":"nowhere"})"));
  EXPECT_TRUE(logs.Contains("invalid params: ", 1));
  EXPECT_EQ(view_model_->time_zone_id(), "Asia/Kathmandu");
}

TEST_F(ScheduleTimeWindowTest, ZonePropertyAndEndTimeSelectorDataAgreeOnTheOffset) {
  // Both carry minutes; a selector opened from the data labels the ends as the form does.
  struct Case {
    const char* choice;  // argument of the zone command; empty: the zone of the host list
    int64_t minutes;
  };
  const Case cases[] = {
      {"", 480},
      {R"({"offset":345,"desc":"(GMT+05:45) Kathmandu"})", 345},
      {R"({"offset":-210})", -210},  // a zone the list does not know
  };
  Attach();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // An empty choice sends no command, so the first row checks the zone from the host list. All
    // rows run in order on one form, so each later row starts from the previous choice.
    if (*c.choice) Send(vm::kActionSelectTimeZone, Json(c.choice));
    Send(vm::kActionShowEndTimeSelector);
    EXPECT_EQ(Prop(vm::kPropTimeZone).Get("time_zone_offset"), Variant(c.minutes));
    const Variant data = Prop(vm::kPropEndTimeSelectorData);
    EXPECT_EQ(data.Get("time_zone_offset"), Variant(std::to_string(c.minutes)));

    ScheduleEndTimeSelectorViewModel selector;
    PropertyRecorder view;
    selector.AttachView(&view);
    selector.OnNewParams(data);
    const Variant ends = Prop(vm::kPropEndTimeList).Get("list");
    ASSERT_GT(ends.Size(), 0u);
    EXPECT_EQ(view.last[sel::kPropTimeInfo].Get(sel::kInfoTimeText), ends.At(1).Get("time_text"))
        << "the current end, 30 min after the start";
    selector.DetachView(&view);
  }
}

TEST_F(ScheduleTimeWindowTest, HostZoneOffsetsAreDecimalMinutes) {
  // The host list's entry, without a zone id, so its offset alone places the form's clock.
  struct Case {
    const char* entry_offset;  // JSON value of "time_zone_offset"; empty: none
    int32_t seconds;
    bool logged;
  };
  // An offset given as a number or as a string of decimal minutes, surrounding spaces allowed,
  // becomes seconds: 345 gives 20700 and " -210 " gives -12600. A missing offset falls back to
  // 28800 without a log. Very large, non-numeric or fractional values also fall back to 28800 and
  // are logged.
  const Case cases[] = {
      {"345", 20700, false},
      {R"("345")", 20700, false},
      {R"(" -210 ")", -12600, false},
      {"", 28800, false},
      {"1000000000000", 28800, true},
      {"2147483647", 28800, true},
      {R"("abc")", 28800, true},
      {"5.5", 28800, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry_offset);
    const std::string offset = *c.entry_offset ? std::string(R"(,"time_zone_offset":)") + c.entry_offset : "";
    time_zones_->SetReply(
        7, Json(R"({"select_index":0,"time_zone_list":[{"time_zone_id":"","desc":"(GMT) Somewhere")" + offset + "}]}"));
    view_model_.reset();
    tarvix_test::LogCapture logs;
    Attach();
    EXPECT_EQ(view_model_->time_zone_offset(), c.seconds);
    // The property gives the same offset back in minutes, e.g. 28800 / 60 = 480 for the fallback.
    EXPECT_EQ(Prop(vm::kPropTimeZone).Get("time_zone_offset"), Variant(c.seconds / 60));
    EXPECT_EQ(logs.Contains("invalid time_zone_offset", 1), c.logged);
    view_model_->DetachView(&view_);
  }
}

TEST_F(ScheduleTimeWindowTest, WithoutAZoneListTheFormUsesUtcPlus8) {
  // With no reply the form logs and uses 28800 s, which is +08:00; an empty list is logged with a
  // different message.
  time_zones_->ClearReply(7);
  tarvix_test::LogCapture logs;
  Attach();
  EXPECT_TRUE(logs.Contains("no timezone_params", 3));
  EXPECT_EQ(view_model_->time_zone_offset(), 28800);
  EXPECT_EQ(Prop(vm::kPropTimeZone).Get("time_zone_offset"), Variant(480));

  time_zones_->SetReply(7, Json(R"({"time_zone_list":[]})"));
  view_model_->DetachView(&view_);
  view_model_.reset();
  Attach();
  EXPECT_TRUE(logs.Contains("timezone_param is null", 3));
}

// A meeting that starts after now keeps its times, and its earliest start is its own start. Its
// end_max_time is begin + 86400, one second more than for a new meeting.
TEST_F(ScheduleTimeWindowTest, ModifiedMeetingInTheFutureKeepsItsTimes) {
  Attach();
  const int64_t begin = At(kZone, 2026, 2, 10, 9, 0);
  Variant args = Variant::MakeMap();
  Variant item = Variant::MakeMap();
  item.Set("meeting_id", "1");
  item.Set("begin_time", begin);
  item.Set("end_time", begin + 5400);
  args.Set("meeting_item", item);
  tarvix_test::LogCapture logs;
  Send(vm::kActionSetModifyMeetingInfo, args);
  EXPECT_EQ(Begin(), begin);
  EXPECT_EQ(End(), begin + 5400);
  const Variant window = Window();
  EXPECT_EQ(window.Get("begin_min_time").GetInt64(), begin);
  EXPECT_EQ(window.Get("end_min_time").GetInt64(), begin + 900);
  EXPECT_EQ(window.Get("end_max_time").GetInt64(), begin + 86400);
  EXPECT_TRUE(logs.Contains("duration changed : ", 6));
}

// A past meeting keeps its 16:00 wall time and its 3600 s length but moves to today. Its window is
// anchored at the current half hour, 10:00, with end_max_time 86400 s after that.
TEST_F(ScheduleTimeWindowTest, ModifiedMeetingInThePastMovesToTodayKeepingItsLength) {
  Attach();
  const int64_t old_begin = At(kZone, 2026, 1, 20, 16, 0);
  Variant args = Variant::MakeMap();
  Variant item = Variant::MakeMap();
  item.Set("meeting_id", "1");
  item.Set("begin_time", old_begin);
  item.Set("end_time", old_begin + 3600);
  args.Set("meeting_item", item);
  Send(vm::kActionSetModifyMeetingInfo, args);
  EXPECT_EQ(Begin(), At(kZone, 2026, 2, 3, 16, 0));
  EXPECT_EQ(End(), Begin() + 3600);
  const int64_t half_hour = At(kZone, 2026, 2, 3, 10, 0);
  EXPECT_EQ(Window().Get("begin_min_time").GetInt64(), half_hour);
  EXPECT_EQ(Window().Get("end_max_time").GetInt64(), half_hour + 86400);
}

// The pay configuration's max_time becomes the latest start, and the latest end is the smaller of
// it and begin + 86399. A start of latest - 1800 keeps the default 1800 s duration.
TEST_F(ScheduleTimeWindowTest, PayConfigurationNarrowsTheWindow) {
  auto meetings = meetings_;
  Attach();
  const int64_t latest = At(kZone, 2026, 2, 4, 12, 0);
  Variant config = Variant::MakeMap();
  config.Set("max_time", latest);
  tarvix_test::LogCapture logs;
  meetings->FireEvent(vm::meeting_event::kMeetingPayConfig, config);
  EXPECT_TRUE(logs.Contains("meeting had pay, update begin max time", 6));
  EXPECT_EQ(Window().Get("begin_max_time").GetInt64(), latest);
  EXPECT_EQ(Window().Get("end_max_time").GetInt64(), std::min(latest, Begin() + 86399));
  SelectBegin(latest + 1800, "calendar");
  EXPECT_NE(Begin(), latest + 1800);
  SelectBegin(latest - 1800, "time_picker");
  EXPECT_EQ(Begin(), latest - 1800);
  EXPECT_EQ(End(), latest) << "the end may reach the bound";
  SelectDuration(3600);
  EXPECT_EQ(End(), latest) << "an end past the bound is refused";
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
