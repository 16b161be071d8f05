/*
 * Exercises the meeting module's models end to end through the test fixture. Requests are built as
 * Variant maps and sent either with CallModel or straight to the service. Each call is answered by
 * a synchronous reply, and meeting calls also fire events that EventRecorder sees only after
 * RunPostedTasks drains the posted work. Tests pin the clock with util::time::PinClock and change
 * limits through the configure service to steer state, paging and validation. Results are
 * cross-checked against QueryById, the time-ordered list and the occurrences computed for the
 * stored record. The profile, user settings and time zone models are reached by id through the
 * module registry.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "framework/module/module_service.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/meeting_occurrences.h"
#include "meeting_service_fixture.h"
#include "sdk/configure/configure_service.h"
#include "sdk/util/time_util.h"

namespace meeting_test {
namespace {

namespace ms = tarvix::meeting_service;
using ms::RecurringRule;
namespace call = ms::meeting_call;
namespace event = ms::meeting_event;

TEST_F(MeetingModelTest, ScheduleComesBackThroughQueryByIdAndTheList) {
  // The recorder is created before the call, so both the completion event and the push are
  // captured; events not listed here are ignored.
  EventRecorder recorder(model_.get(), {event::kScheduleComplete, event::kSchedulePush});
  Variant request = ScheduleRequest("Design review", kNow + 3600, 1800, "Europe/Berlin");
  request.Set("password", "2468");
  // The reply already carries result 0 and the new meeting_id, but the full meeting item only
  // arrives in the completion event once posted tasks run.
  const Variant reply = CallModel(call::kSchedule, request);
  EXPECT_EQ(reply.Get("result").GetInt32(-1), 0);
  EXPECT_TRUE(recorder.events().empty()) << "events come on a later turn";
  RunPostedTasks();
  // Completion comes before the push, and each fires exactly once; ASSERT stops the test here
  // because the indexing below assumes both exist.
  ASSERT_EQ(recorder.Ids(), (std::vector<int>{event::kScheduleComplete, event::kSchedulePush}));

  const Variant done = recorder.Of(event::kScheduleComplete)[0];
  EXPECT_EQ(done.Get("result").GetInt32(-1), 0);
  const Variant item = done.Get("meeting_item");
  const uint64_t id = item.Get("meeting_id").GetUint64();
  EXPECT_EQ(id, reply.Get("meeting_id").GetUint64());
  const std::string code = item.Get("meeting_code").GetString();
  // The code is nine digits with no leading zero. The formatted form groups it 3-3-3, so a code of
  // 123456789 would format as "123 456 789".
  EXPECT_TRUE(QRegularExpression("^[1-9][0-9]{8}$").match(QString::fromStdString(code)).hasMatch()) << code;
  EXPECT_EQ(item.Get("formatted_meeting_code").GetString(),
            code.substr(0, 3) + " " + code.substr(3, 3) + " " + code.substr(6));
  EXPECT_EQ(item.Get("meeting_url").GetString(), "https://meet.example.com/j/" + code);
  EXPECT_EQ(item.Get("subject").GetString(), "Design review");
  EXPECT_EQ(item.Get("begin_time").GetUint64(), static_cast<uint64_t>(kNow + 3600));
  // The end time is begin plus duration: kNow + 3600 + 1800 = kNow + 5400.
  EXPECT_EQ(item.Get("end_time").GetUint64(), static_cast<uint64_t>(kNow + 5400));
  EXPECT_EQ(item.Get("state").GetInt32(-1), 0);
  // With the clock still at kNow, the last modification time equals the scheduling second; the
  // paging test relies on this key.
  EXPECT_EQ(item.Get("last_modify_time").GetUint64(), static_cast<uint64_t>(kNow));
  EXPECT_EQ(item.Get("nick_name").GetString(), "Ada");
  EXPECT_EQ(item.Get("mute_on_join").GetInt32(), 1) << "request settings are kept";

  const Variant share = done.Get("share_info");
  const std::string simple = share.Get("simple").GetString();
  const std::string general = share.Get("general").GetString();
  // rfind(simple, 0) can only match at position 0, so it returns 0 exactly when general starts
  // with simple.
  EXPECT_EQ(general.rfind(simple, 0), 0u) << "the general text begins with the simple one";
  // The one-hour start offset and 1800-second duration give 14:00-14:30, shown with the zone's
  // winter offset of +01:00 and the zone id.
  EXPECT_NE(simple.find("2026/02/02 14:00-14:30 (GMT+01:00) Europe/Berlin"), std::string::npos) << simple;
  EXPECT_NE(simple.find(item.Get("formatted_meeting_code").GetString()), std::string::npos);
  EXPECT_NE(general.find("Password: 2468"), std::string::npos);
  EXPECT_NE(general.find("https://meet.example.com/j/" + code), std::string::npos);

  const Variant push = recorder.Of(event::kSchedulePush)[0];
  EXPECT_EQ(push.Get("meeting_id").GetUint64(), id);
  EXPECT_EQ(push.Get("result").GetInt32(-1), 0);

  Variant query = Variant::MakeMap();
  // The id is sent as a decimal string here, while other tests send it as a number, so both forms
  // must be accepted.
  query.Set("meeting_id", std::to_string(id));
  // An arbitrary action value is sent only to check that the reply echoes it back unchanged.
  query.Set("action", 153876684);
  const Variant by_id = QueryById(query);
  EXPECT_EQ(by_id.Get("result").GetInt32(-1), 0);
  EXPECT_EQ(by_id.Get("action").GetInt32(), 153876684);
  // The whole item from QueryById must equal the one from the schedule event, field for field.
  EXPECT_EQ(by_id.Get("meeting_item"), item);

  // Zero begin and zero last-modify mark the first page, which is why clear_all is set; one
  // meeting means nothing remains.
  const Variant list = ListPage(0, 0, kNow - 43200);
  EXPECT_TRUE(list.Get("clear_all").GetBoolean());
  EXPECT_FALSE(list.Get("has_remaining_meetings").GetBoolean(true));
  ASSERT_EQ(list.Get("meeting_list").Size(), 1u);
  const Variant listed = list.Get("meeting_list").At(0);
  EXPECT_EQ(listed.Get("meeting_id").GetUint64(), id);
  // Items from the time list are tagged with the list-by-time data source.
  EXPECT_EQ(listed.Get("data_source").GetInt32(), ms::data_source::kListByTime);
}

// State is derived from the pinned clock at query time. The meeting runs from kNow + 600 to kNow +
// 2400.
TEST_F(MeetingModelTest, StateFollowsTheServerClock) {
  const uint64_t id = MustSchedule(ScheduleRequest("Now-ish", kNow + 600, 1800, "UTC"));
  Variant query = Variant::MakeMap();
  query.Set("meeting_id", id);
  EXPECT_EQ(QueryById(query).Get("meeting_item").Get("state").GetInt32(-1), ms::meeting_state::kNotStarted);
  // PinClock takes milliseconds, hence the * 1000. kNow + 1200 lies inside the meeting, so it
  // reads as started.
  util::time::PinClock((kNow + 1200) * 1000);
  EXPECT_EQ(QueryById(query).Get("meeting_item").Get("state").GetInt32(-1), ms::meeting_state::kStarted);
  // At exactly the end time the meeting no longer reads as started and drops out of the list.
  util::time::PinClock((kNow + 2400) * 1000);
  EXPECT_EQ(QueryById(query).Get("meeting_item").Get("state").GetInt32(-1), ms::meeting_state::kNotStarted);
  EXPECT_EQ(ListPage(0, 0, kNow + 2400).Get("meeting_list").Size(), 0u) << "an ended meeting is not listed";
}

// The home list pages as the module does: the next page starts after the greatest begin time of
// the page and, among those, the greatest last modification.
TEST_F(MeetingModelTest, PagingReturnsEachMeetingOnce) {
  // A multiset rather than a set, so an id returned twice shows up as a mismatch in the final
  // comparison.
  std::multiset<uint64_t> expected;
  // There are 25 one-off meetings an hour apart, each lasting 15 minutes.
  for (int i = 0; i < 25; ++i) expected.insert(MustSchedule(ScheduleRequest("m", kNow + 3600 * (i + 1), 900, "UTC")));
  // Twenty meetings at one time, scheduled in the same second: equal paging keys.
  for (int i = 0; i < 20; ++i) expected.insert(MustSchedule(ScheduleRequest("same", kNow + 7200, 900, "UTC")));
  // A daily series of ten is counted once. Together with the 25 and the 20 that makes 46 expected
  // ids.
  expected.insert(MustSchedule(WithRule(ScheduleRequest("series", kNow + 1800, 900, "UTC"),
                                        Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 10))));

  std::multiset<uint64_t> seen;
  // Both cursor parts start at zero, which requests the first page.
  int64_t begin = 0, last_modify = 0;
  int pages = 0;
  // The limit of 10 pages stops a paging bug from looping forever; EXPECT_GE below still demands
  // at least two pages.
  for (bool more = true; more && pages < 10; ++pages) {
    const Variant page = ListPage(begin, last_modify, kNow);
    ASSERT_EQ(page.Get("result").GetInt32(-1), 0);
    for (const Variant& item : page.Get("meeting_list").AsArray()) {
      seen.insert(item.Get("meeting_id").GetUint64());
      const int64_t b = item.Get("begin_time").GetInt64();
      const int64_t m = item.Get("last_modify_time").GetInt64();
      // The cursor is advanced to the lexicographically greatest (begin, last_modify) pair on the
      // page. A page ending among the twenty equal meetings therefore keeps its begin time and
      // relies on the server to skip items it has already returned.
      if (b > begin || (b == begin && m > last_modify)) {
        begin = b;
        last_modify = m;
      }
    }
    // A missing flag reads as false, which ends the loop.
    more = page.Get("has_remaining_meetings").GetBoolean();
  }
  EXPECT_GE(pages, 2);
  EXPECT_EQ(seen, expected);
}

// The events that answer a call name the request they answer.
TEST_F(MeetingModelTest, ModifyFiresNineThenSixAndKeepsTheMeetingCode) {
  Variant schedule = ScheduleRequest("Old", kNow + 3600, 1800, "Europe/Berlin");
  // The token is opaque to the model; the test only checks that it is echoed back on the events
  // answering this call.
  schedule.Set("request_token", "form-6");
  const Variant created = ScheduleThroughModel(schedule);
  EXPECT_EQ(created.Get("request_token"), Variant("form-6"));
  const uint64_t id = created.Get("meeting_item").Get("meeting_id").GetUint64();
  // The clock moves 60 seconds so that last_modify_time can be told apart from the creation time.
  util::time::PinClock((kNow + 60) * 1000);
  // kSchedulePush is recorded so the exact Ids() check can prove that a modify fires no schedule
  // push.
  EventRecorder recorder(model_.get(), {event::kModifyComplete, event::kModifyResult, event::kSchedulePush});
  Variant modify = ScheduleRequest("New subject", kNow + 7200, 3600, "Asia/Tokyo");
  modify.Set("meeting_id", id);
  modify.Set("request_token", "form-7");
  EXPECT_EQ(CallModel(call::kModify, modify).Get("result").GetInt32(-1), 0);
  RunPostedTasks();
  // Exactly the two modify events fire, completion first.
  ASSERT_EQ(recorder.Ids(), (std::vector<int>{event::kModifyComplete, event::kModifyResult}));
  for (const auto& e : recorder.events()) EXPECT_EQ(e.data.Get("request_token"), Variant("form-7")) << "its caller's";
  const Variant item = recorder.Of(event::kModifyComplete)[0].Get("meeting_item");
  EXPECT_EQ(item.Get("subject").GetString(), "New subject");
  EXPECT_EQ(item.Get("time_zone_id").GetString(), "Asia/Tokyo");
  EXPECT_EQ(item.Get("begin_time").GetUint64(), static_cast<uint64_t>(kNow + 7200));
  EXPECT_EQ(item.Get("last_modify_time").GetUint64(), static_cast<uint64_t>(kNow + 60));
  // The meeting code survives the modify even though the subject, zone and times all changed.
  EXPECT_EQ(item.Get("meeting_code"), created.Get("meeting_item").Get("meeting_code"));
}

// The request record exactly as the schedule form fills it: the view's keys, the keys the view
// model adds with their types, and a rule that carries both until fields whatever the until type.
Variant FormRequest(const std::string& subject, int64_t begin, int64_t duration, const std::string& zone,
                    const Variant& rule) {
  // Uses the field names and types of a real form submission, including booleans, numeric strings
  // and empty strings, so parsing must tolerate fields it does not use. meeting_type 1 is sent
  // only when a rule is given.
  Variant r = Variant::MakeMap();
  r.Set("subject", subject);
  r.Set("invite_list", Variant::MakeArray());
  r.Set("appointed_host_list", Variant::MakeArray());
  r.Set("time_zone_id", zone);
  r.Set("meeting_lock", false);
  r.Set("host_uid", "someone");
  r.Set("host_app_id", "2681941639");
  r.Set("custom_buffer", "");
  r.Set("create_type", 0);
  r.Set("modify_from", 3);
  r.Set("screenshot_state", 1);
  r.Set("mute_on_join", 1);
  r.Set("allowed_join_client_type", 0);
  r.Set("calendar_app_name", "");
  r.Set("calendar_switch", false);
  r.Set("meeting_type", rule.IsNull() ? 0 : 1);
  r.Set("creator_time_zone", zone);
  if (!rule.IsNull()) r.Set("recurring_rule", rule);
  r.Set("begin_time", static_cast<uint64_t>(begin));
  r.Set("end_time", static_cast<uint64_t>(begin + duration));
  r.Set("media_set_type", 0);
  r.Set("enum_create_from", 0);
  return r;
}

// Builds a rule map that always carries both until_date and until_times, whichever until_type is
// chosen. The step is fixed at 0, and the first times are taken as given rather than derived from
// the request.
Variant FormRule(int32_t type, uint32_t days, int64_t first_begin, int64_t first_end, int32_t until_type,
                 int64_t until_date, int32_t until_times) {
  Variant rule = Variant::MakeMap();
  rule.Set("first_start_time", first_begin);
  rule.Set("first_end_time", first_end);
  rule.Set("recurring_step", 0);
  rule.Set("recurring_type", type);
  rule.Set("recurring_days", days);
  rule.Set("until_type", until_type);
  rule.Set("until_date", until_date);
  rule.Set("until_times", until_times);
  return rule;
}

// Flattens the occurrences MeetingOccurrences::Active reports for a stored record into (begin,
// end) pairs, in the order it returns them, for direct comparison.
std::vector<std::pair<int64_t, int64_t>> Occurrences(const ms::MeetingRecord& record) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const ms::ActiveOccurrence& a : ms::MeetingOccurrences::Active(record)) out.emplace_back(a.begin, a.end);
  return out;
}

TEST_F(MeetingModelTest, TheScheduleFormsRecordsAreAcceptedAsSent) {
  const char* ny = "America/New_York";
  // At converts a local wall time in the named zone to epoch seconds.
  const int64_t first = At(ny, 2026, 3, 2, 9, 0);
  // In these requests bit 1 stands for Monday, as the weekly occurrences below confirm.
  const uint32_t monday = 1u << 1;
  // Until a date: the form still sends its until count.
  const Variant by_date = FormRule(RecurringRule::kWeekly, monday, first, first + 3600, RecurringRule::kUntilDate,
                                   At(ny, 2026, 3, 23, 0, 0), 7);
  // The rule's until_date is 00:00 on the 23rd, yet the 09:00 occurrence that day is kept, so that
  // date counts as a whole day. The stray until count of 7 has no effect: only four Mondays
  // result.
  Variant schedule = FormRequest("Form series", first, 3600, ny, by_date);
  schedule.Set("login_users_only", 0);
  const Variant created = ScheduleThroughModel(schedule);
  const Variant item = created.Get("meeting_item");
  const uint64_t id = item.Get("meeting_id").GetUint64();
  ASSERT_NE(id, 0u) << created.ToString();
  EXPECT_EQ(item.Get("meeting_type").GetInt32(), 1);
  EXPECT_EQ(item.Get("recurring_rule").Get("until_type").GetInt32(-1), RecurringRule::kUntilDate);
  EXPECT_EQ(item.Get("recurring_rule").Get("recurring_days").GetUint32(), monday);
  // Each occurrence stays at 09:00 local wall time across the daylight-saving change, so the gap
  // between the first two is one hour shorter than seven days.
  EXPECT_EQ(Occurrences(*service_->Find(id)),
            (std::vector<std::pair<int64_t, int64_t>>{{first, first + 3600},
                                                      {At(ny, 2026, 3, 9, 9, 0), At(ny, 2026, 3, 9, 10, 0)},
                                                      {At(ny, 2026, 3, 16, 9, 0), At(ny, 2026, 3, 16, 10, 0)},
                                                      {At(ny, 2026, 3, 23, 9, 0), At(ny, 2026, 3, 23, 10, 0)}}));

  // By count: the form still sends an until date (0 when none was chosen).
  const Variant by_count = FormRule(RecurringRule::kMonthly, 1u << 30, At(ny, 2026, 1, 31, 9, 0),
                                    At(ny, 2026, 1, 31, 10, 0), RecurringRule::kUntilCount, 0, 3);
  // A monthly rule by count whose until_date is 0 must still be accepted.
  const Variant monthly = ScheduleThroughModel(FormRequest("Month end", At(ny, 2026, 1, 31, 9, 0), 3600, ny, by_count));
  ASSERT_EQ(monthly.Get("result").GetInt32(-1), 0) << monthly.ToString();

  // One occurrence modified as the form sends it: the whole form again, with the occurrence's
  // period id and the keys only a modify carries.
  const int64_t second = At(ny, 2026, 3, 9, 9, 0);
  // The new times are half an hour later for just the second occurrence. The rule repeats the
  // times of that occurrence, not the series' first times.
  Variant modify = FormRequest("Form series", second + 1800, 3600, ny,
                               FormRule(RecurringRule::kWeekly, monday, second + 1800, second + 5400,
                                        RecurringRule::kUntilDate, At(ny, 2026, 3, 23, 0, 0), 7));
  modify.Set("meeting_id", id);
  modify.Set("meeting_code", item.Get("meeting_code"));
  modify.Set("formatted_meeting_code", item.Get("formatted_meeting_code"));
  modify.Set("meeting_url", item.Get("meeting_url"));
  modify.Set("need_auth", 0);
  // The period id is the occurrence's original begin time in epoch seconds, as a decimal string.
  modify.Set("period_id", std::to_string(second));
  modify.Set("pay_meeting_type", 0);
  modify.Set("modify_it_meeting", static_cast<uint32_t>(0));
  EventRecorder recorder(model_.get(), {event::kModifyComplete, event::kModifyResult});
  const Variant reply = CallModel(call::kModify, modify);
  EXPECT_EQ(reply.Get("result").GetInt32(-1), 0) << reply.ToString();
  RunPostedTasks();
  EXPECT_EQ(recorder.Ids(), (std::vector<int>{event::kModifyComplete, event::kModifyResult}));
  const std::vector<std::pair<int64_t, int64_t>> after = Occurrences(*service_->Find(id));
  // Only the second occurrence moves: the count stays at four and the first is untouched.
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0].first, first);
  EXPECT_EQ(after[1], (std::pair<int64_t, int64_t>{second + 1800, second + 5400}));
}

// The form edits a whole series through the occurrence it shows: its begin and end are those of
// that occurrence, while the rule carries the series' stored first times.
TEST_F(MeetingModelTest, ModifyingASeriesThatHasBegunKeepsItsFirstDay) {
  const char* ny = "America/New_York";
  const uint32_t monday = 1u << 1;
  const int64_t first = At(ny, 2026, 3, 2, 9, 0);
  // A weekly series of four by count, on Mondays at 09:00, starting on the 2nd.
  const uint64_t id = MustSchedule(FormRequest(
      "Weekly", first, 3600, ny,
      FormRule(RecurringRule::kWeekly, monday, first, first + 3600, RecurringRule::kUntilCount, 0, 4)));
  // Two occurrences have passed; the list shows the third (16 March) and the user moves it to 10:00.
  util::time::PinClock(At(ny, 2026, 3, 10, 12, 0) * 1000);
  const int64_t third = At(ny, 2026, 3, 16, 10, 0);
  // The request's begin is the shown third occurrence moved to 10:00 with a 2700-second
  // (45-minute) length, while the rule keeps the stored first times.
  Variant modify = FormRequest("Weekly, later", third, 2700, ny,
                               FormRule(RecurringRule::kWeekly, monday, first, first + 3600,
                                        RecurringRule::kUntilCount, 0, 4));
  modify.Set("meeting_id", id);
  ASSERT_EQ(CallModel(call::kModify, modify).Get("result").GetInt32(-1), 0);
  std::vector<std::pair<int64_t, int64_t>> expected;
  // The new time of day and length apply to the whole series from its original first day:
  // 10:00-10:45 on the 2nd, 9th, 16th and 23rd.
  for (int day : {2, 9, 16, 23}) expected.emplace_back(At(ny, 2026, 3, day, 10, 0), At(ny, 2026, 3, day, 10, 45));
  EXPECT_EQ(Occurrences(*service_->Find(id)), expected) << "still four, from the same first day, at 10:00";

  // Renamed through the occurrence the list shows, moved on its own: the series' times stay, and so
  // do the moved and the cancelled occurrences.
  const int64_t fourth = At(ny, 2026, 3, 23, 10, 0);
  Variant move = Variant::MakeMap();
  move.Set("meeting_id", id);
  move.Set("period_id", std::to_string(third));
  // Moves only the third occurrence three hours later, to 13:00-13:45.
  move.Set("begin_time", third + 3 * 3600);
  move.Set("end_time", third + 3 * 3600 + 2700);
  ASSERT_EQ(CallModel(call::kModify, move).Get("result").GetInt32(-1), 0);
  Variant cancel = Variant::MakeMap();
  cancel.Set("meeting_id", id);
  cancel.Set("period_id", std::to_string(fourth));
  ASSERT_EQ(CallModel(call::kCancel, cancel).Get("result").GetInt32(-1), 0);
  // Three occurrences remain after the move and the cancel; this snapshot is what the rename must
  // not disturb.
  const std::vector<std::pair<int64_t, int64_t>> before = Occurrences(*service_->Find(id));
  // The begin is the moved occurrence's time while the rule repeats the series' stored first
  // times, so nothing about the series' timing changes.
  modify = FormRequest("Weekly, renamed", third + 3 * 3600, 2700, ny,
                       FormRule(RecurringRule::kWeekly, monday, expected[0].first, expected[0].second,
                                RecurringRule::kUntilCount, 0, 4));
  modify.Set("meeting_id", id);
  ASSERT_EQ(CallModel(call::kModify, modify).Get("result").GetInt32(-1), 0);
  EXPECT_EQ(service_->Find(id)->subject, "Weekly, renamed");
  // A subject-only series edit keeps the moved occurrence and the cancelled one instead of
  // regenerating all four.
  EXPECT_EQ(Occurrences(*service_->Find(id)), before);
  EXPECT_EQ(before.size(), 3u);

  // A series that has not begun starts where the request says: Tuesdays from 31 March at 11:00.
  const int64_t later = At(ny, 2026, 3, 30, 9, 0);
  // This series starts on the 30th, a Monday, with three occurrences by count.
  const uint64_t next = MustSchedule(FormRequest(
      "Not yet", later, 3600, ny,
      FormRule(RecurringRule::kWeekly, monday, later, later + 3600, RecurringRule::kUntilCount, 0, 3)));
  const int64_t moved = At(ny, 2026, 3, 31, 11, 0);
  // The days mask switches to bit 2 (Tuesday) and the begin moves to the 31st at 11:00, while the
  // rule still names the old first times.
  modify = FormRequest("Not yet", moved, 3600, ny,
                       FormRule(RecurringRule::kWeekly, 1u << 2, later, later + 3600, RecurringRule::kUntilCount, 0, 3));
  modify.Set("meeting_id", next);
  ASSERT_EQ(CallModel(call::kModify, modify).Get("result").GetInt32(-1), 0);
  expected.clear();
  for (const QDate& d : {QDate(2026, 3, 31), QDate(2026, 4, 7), QDate(2026, 4, 14)}) {
    const int64_t b = At(ny, d.year(), d.month(), d.day(), 11, 0);
    expected.emplace_back(b, b + 3600);
  }
  // A series that has not begun takes its first day and time from the request, not from the rule's
  // first times.
  EXPECT_EQ(Occurrences(*service_->Find(next)), expected);
}

TEST_F(MeetingModelTest, OneOccurrenceOfASeriesIsModifiedAndCancelledAlone) {
  // A weekly series of four by count at 09:00 New York time.
  const int64_t first = At("America/New_York", 2026, 3, 2, 9, 0);
  const uint64_t id = MustSchedule(WithRule(ScheduleRequest("Weekly", first, 3600, "America/New_York"),
                                            Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 4)));
  const int64_t second = At("America/New_York", 2026, 3, 9, 9, 0);
  const int64_t third = At("America/New_York", 2026, 3, 16, 9, 0);
  // kMeetingGonePush is recorded so the exact Ids() check can show it does not fire while
  // occurrences remain.
  EventRecorder recorder(model_.get(), {event::kModifyComplete, event::kCancelComplete, event::kMeetingItemPush,
                                        event::kMeetingGonePush});
  Variant move = Variant::MakeMap();
  move.Set("meeting_id", id);
  move.Set("period_id", std::to_string(second));
  // Only the second occurrence moves two hours later, to 11:00-12:00.
  move.Set("begin_time", second + 7200);
  move.Set("end_time", second + 10800);
  EXPECT_EQ(CallModel(call::kModify, move).Get("result").GetInt32(-1), 0);
  Variant cancel = Variant::MakeMap();
  cancel.Set("meeting_id", id);
  cancel.Set("period_id", std::to_string(third));
  EXPECT_EQ(CallModel(call::kCancel, cancel).Get("result").GetInt32(-1), 0);
  RunPostedTasks();
  // The modify and the cancel each fire their completion, and a single item push follows; no gone
  // push fires yet.
  ASSERT_EQ(recorder.Ids(),
            (std::vector<int>{event::kModifyComplete, event::kCancelComplete, event::kMeetingItemPush}));
  const Variant moved = recorder.Of(event::kModifyComplete)[0];
  // The event names the occurrence by its original begin, not by its new one.
  EXPECT_EQ(moved.Get("current_period_id").GetString(), std::to_string(second));
  EXPECT_TRUE(moved.Get("meeting_item").Get("is_recurring_single").GetBoolean());
  EXPECT_EQ(moved.Get("meeting_item").Get("begin_time").GetInt64(), second + 7200);

  Variant query = Variant::MakeMap();
  query.Set("meeting_id", id);
  const Variant item = QueryById(query).Get("meeting_item");
  std::vector<std::pair<std::string, int64_t>> periods;
  for (const Variant& p : item.Get("periods").AsArray()) {
    periods.emplace_back(p.Get("period_id").GetString(), p.Get("start_time").GetInt64());
  }
  const int64_t fourth = At("America/New_York", 2026, 3, 23, 9, 0);
  // Periods keep their original ids: the moved one shows its new start under its old id, and the
  // cancelled third is absent.
  EXPECT_EQ(periods, (std::vector<std::pair<std::string, int64_t>>{{std::to_string(first), first},
                                                                     {std::to_string(second), second + 7200},
                                                                     {std::to_string(fourth), fourth}}));
  EXPECT_EQ(item.Get("remain_periods").GetInt32(), 3);
  // The first occurrence is still current, since the clock was not moved in this test.
  EXPECT_EQ(item.Get("current_period_id").GetString(), std::to_string(first));

  // Cancelling the rest leaves nothing: the whole meeting is gone.
  recorder.Clear();
  // Cancels each remaining period one by one, reusing the cancel map with only period_id changed.
  for (int64_t p : {first, second, fourth}) {
    cancel.Set("period_id", std::to_string(p));
    EXPECT_EQ(CallModel(call::kCancel, cancel).Get("result").GetInt32(-1), 0);
  }
  RunPostedTasks();
  // The gone push fires once, when the last occurrence goes, and the meeting then no longer
  // resolves.
  EXPECT_EQ(recorder.Of(event::kMeetingGonePush).size(), 1u);
  EXPECT_EQ(QueryById(query).Get("result").GetInt32(), ms::meeting_result::kNotFound);
}

TEST_F(MeetingModelTest, MalformedRequestsAnswerAnErrorAndChangeNothing) {
  const uint64_t existing = MustSchedule(ScheduleRequest("Keep me", kNow + 3600, 1800, "UTC"));
  // Drains the creation push now so that the recorder below sees only events caused by the bad
  // requests.
  RunPostedTasks();  // its own creation push
  // With the weekly count limit at 8, a weekly count of 9 must be refused.
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.weekly_times_limit", 8);
  // Starts every case from a valid request and applies one change, so each case isolates a single
  // fault.
  const auto schedule = [](auto change) {
    Variant r = ScheduleRequest("Valid", kNow + 3600, 1800, "Europe/Berlin");
    change(r);
    return r;
  };
  const auto rule = [](int32_t type, int32_t count, int32_t step = 0) {
    return Rule(type, RecurringRule::kUntilCount, count, step);
  };
  struct Case {
    const char* name;
    int call_id;
    Variant request;
    int32_t result;
  };
  // Every case must come back with an error result and a non-empty error_msg.
  const Case cases[] = {
      {"not a map", call::kSchedule, Variant("subject"), ms::meeting_result::kInvalidParams},
      {"no subject", call::kSchedule, schedule([](Variant& r) { r.Remove("subject"); }),
       ms::meeting_result::kInvalidParams},
      {"blank subject", call::kSchedule, schedule([](Variant& r) { r.Set("subject", "   "); }),
       ms::meeting_result::kInvalidParams},
      {"subject too long", call::kSchedule, schedule([](Variant& r) { r.Set("subject", std::string(129, 's')); }),
       ms::meeting_result::kInvalidParams},
      {"begin as text", call::kSchedule, schedule([](Variant& r) { r.Set("begin_time", "tomorrow"); }),
       ms::meeting_result::kInvalidParams},
      {"end before begin", call::kSchedule, schedule([](Variant& r) { r.Set("end_time", kNow); }),
       ms::meeting_result::kInvalidParams},
      {"longer than a day", call::kSchedule, schedule([](Variant& r) { r.Set("end_time", kNow + 3600 + 86401); }),
       ms::meeting_result::kInvalidParams},
      {"zone as a path", call::kSchedule, schedule([](Variant& r) { r.Set("time_zone_id", "../../etc/passwd"); }),
       ms::meeting_result::kInvalidParams},
      {"unknown zone", call::kSchedule, schedule([](Variant& r) { r.Set("time_zone_id", "Mars/Olympus_Mons"); }),
       ms::meeting_result::kInvalidParams},
      {"recurring without a rule", call::kSchedule, schedule([](Variant& r) { r.Set("meeting_type", 1); }),
       ms::meeting_result::kInvalidParams},
      {"unknown rule type", call::kSchedule, schedule([&](Variant& r) { r = WithRule(r, rule(9, 3)); }),
       ms::meeting_result::kInvalidParams},
      {"count above the limit", call::kSchedule,
       schedule([&](Variant& r) { r = WithRule(r, rule(RecurringRule::kWeekly, 9)); }),
       ms::meeting_result::kInvalidParams},
      {"step above the limit", call::kSchedule,
       schedule([&](Variant& r) { r = WithRule(r, rule(RecurringRule::kCustomDaily, 3, 13)); }),
       ms::meeting_result::kInvalidParams},
      {"step on a plain rule", call::kSchedule,
       schedule([&](Variant& r) { r = WithRule(r, rule(RecurringRule::kDaily, 3, 4)); }),
       ms::meeting_result::kInvalidParams},
      {"modify without id", call::kModify, schedule([](Variant&) {}), ms::meeting_result::kInvalidParams},
      {"modify with a code as id", call::kModify, schedule([](Variant& r) { r.Set("meeting_id", "123 456 789"); }),
       ms::meeting_result::kInvalidParams},
      {"modify an unknown meeting", call::kModify, schedule([](Variant& r) { r.Set("meeting_id", 999999); }),
       ms::meeting_result::kNotFound},
      {"period of a one-time meeting", call::kModify, schedule([&](Variant& r) {
         r.Set("meeting_id", existing);
         r.Set("period_id", std::to_string(kNow + 3600));
       }),
       ms::meeting_result::kInvalidParams},
      {"modify to a blank subject", call::kModify, schedule([&](Variant& r) {
         r.Set("meeting_id", existing);
         r.Set("subject", "");
       }),
       ms::meeting_result::kInvalidParams},
      {"cancel a path", call::kCancel, schedule([](Variant& r) { r.Set("meeting_id", "../1"); }),
       ms::meeting_result::kInvalidParams},
      {"query a path", call::kQueryById, schedule([](Variant& r) { r.Set("meeting_id", "1/../2"); }),
       ms::meeting_result::kInvalidParams},
      {"list with a negative cursor", call::kQueryListByTime, schedule([](Variant& r) { r.Set("begin_time", -5); }),
       ms::meeting_result::kInvalidParams},
  };
  EventRecorder recorder(model_.get(), {event::kScheduleComplete, event::kSchedulePush, event::kModifyComplete,
                                        event::kModifyResult, event::kQueryByIdComplete,
                                        event::kQueryListByTimeComplete});
  const std::string before = service_->Find(existing)->subject;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Variant reply = CallModel(c.call_id, c.request);
    // GetInt32(0) makes a missing result read as success, which fails every case because all
    // expected results are errors.
    EXPECT_EQ(reply.Get("result").GetInt32(0), c.result) << reply.ToString();
    EXPECT_FALSE(reply.Get("error_msg").GetString().empty());
  }
  RunPostedTasks();
  // No rejected call may queue an event.
  EXPECT_TRUE(recorder.events().empty());
  ASSERT_EQ(service_->ActiveMeetings().size(), 1u);
  EXPECT_EQ(service_->Find(existing)->subject, before);
  // The existing meeting keeps its subject, and its sequence stays 0, so not even a failed modify
  // touched it.
  EXPECT_EQ(service_->Find(existing)->sequence, 0);

  // An unknown call id is refused by all four models through the module registry.
  for (int model_id : {ms::kMeetingModelId, ms::kProfileModelId, ms::kUserSettingsModelId, ms::kTimeZoneModelId}) {
    Variant output;
    EXPECT_FALSE(framework::module::GetAppModuleModel(model_id)->Call(4242, Variant::MakeMap(), &output)) << model_id;
  }
}

// Limits lowered after a series was made: its own count stays allowed, any other count meets them.
TEST_F(MeetingModelTest, LoweredCountLimitKeepsTheStoredSeriesModifiable) {
  // The series is made with a weekly count of 8 before the limits are lowered to 5.
  const Variant rule = Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 8);
  const uint64_t id = MustSchedule(WithRule(ScheduleRequest("Standup", kNow + 3600, 1800, "Europe/Berlin"), rule));
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.weekly_times_limit", 5);
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.daily_times_limit", 5);
  struct Case {
    const char* name;
    int32_t type;
    int32_t count;
    int32_t result;
  };
  // The case order matters: the last case stores count 5, which is what the check after the loop
  // reads.
  const Case cases[] = {
      {"the stored count", RecurringRule::kWeekly, 8, ms::meeting_result::kOk},
      {"another count above the limit", RecurringRule::kWeekly, 7, ms::meeting_result::kInvalidParams},
      {"the stored count for another type", RecurringRule::kDaily, 8, ms::meeting_result::kInvalidParams},
      {"a count within the limit", RecurringRule::kWeekly, 5, ms::meeting_result::kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant modify = WithRule(ScheduleRequest(c.name, kNow + 3600, 1800, "Europe/Berlin"),
                              Rule(c.type, RecurringRule::kUntilCount, c.count));
    modify.Set("meeting_id", id);
    const Variant reply = CallModel(call::kModify, modify);
    EXPECT_EQ(reply.Get("result").GetInt32(-1), c.result) << reply.ToString();
    // The subject is set to the case name, so it changes exactly when the modify succeeds.
    EXPECT_EQ(service_->Find(id)->subject == c.name, c.result == ms::meeting_result::kOk);
  }
  EXPECT_EQ(service_->Find(id)->rule->until_times, 5);
}

TEST_F(MeetingModelTest, CalendarFilePathIsMadeFromTheIdOnly) {
  // A subject shaped like a relative path must not reach the file name.
  Variant request = ScheduleRequest("../../../../tmp/evil", kNow + 3600, 1800, "Europe/Berlin");
  const uint64_t id = MustSchedule(request);
  Variant query = Variant::MakeMap();
  query.Set("meeting_id", id);
  const Variant path = CallModel(call::kGetIcsFilePath, query);
  ASSERT_TRUE(path.IsString()) << path.ToString();
  // The path is the fixture's temporary directory, then calendar/, then the decimal id and .ics.
  EXPECT_EQ(path.GetString(), temp_.filePath("calendar/" + QString::number(id) + ".ics").toStdString());
  QFile file(QString::fromStdString(path.GetString()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file begins with the iCalendar header line, which ends in CRLF as that format requires.
  EXPECT_TRUE(file.readAll().startsWith("BEGIN:VCALENDAR\r\n"));

  const std::string code = service_->Find(id)->meeting_code;
  // These inputs are rejected and produce no path: the formatted code, a relative path, the id
  // with its extension, and a numeric id that names no stored meeting.
  for (const Variant& bad : {Variant(code.substr(0, 3) + " " + code.substr(3, 3) + " " + code.substr(6)),
                             Variant("../" + std::to_string(id)), Variant(std::to_string(id) + ".ics"),
                             Variant(static_cast<uint64_t>(987654321))}) {
    Variant input = Variant::MakeMap();
    input.Set("meeting_id", bad);
    const Variant answer = CallModel(call::kGetIcsFilePath, input);
    EXPECT_FALSE(answer.IsString()) << bad.ToString();
    EXPECT_NE(answer.Get("result").GetInt32(0), 0);
  }
}

TEST_F(MeetingModelTest, InvitationsCancellationsAndOutsideChangesArePushed) {
  EventRecorder recorder(model_.get(), {event::kSchedulePush, event::kInviteePush, event::kCancelComplete,
                                        event::kMeetingGonePush});
  // The invitation is added on the service directly, with a host nickname, as if received from
  // elsewhere.
  const ms::MeetingService::Result invited =
      service_->AddInvitation(ScheduleRequest("Their meeting", kNow + 3600, 1800, "UTC"), "Grace");
  ASSERT_TRUE(invited.ok());
  RunPostedTasks();
  // An invitation fires only the invitee push, not a schedule push.
  ASSERT_EQ(recorder.Ids(), std::vector<int>{event::kInviteePush});
  const Variant item = recorder.Of(event::kInviteePush)[0].Get("meeting_item");
  EXPECT_TRUE(item.Get("is_not_my_meeting").GetBoolean());
  EXPECT_EQ(item.Get("host_nickname").GetString(), "Grace");
  Variant modify = Variant::MakeMap();
  modify.Set("meeting_id", invited.meeting_id);
  modify.Set("subject", "Mine now");
  // An invited meeting cannot be modified by this user, but the next step shows it can be
  // cancelled.
  EXPECT_EQ(CallModel(call::kModify, modify).Get("result").GetInt32(), ms::meeting_result::kNotPermitted);

  recorder.Clear();
  Variant cancel = Variant::MakeMap();
  cancel.Set("meeting_id", invited.meeting_id);
  EXPECT_EQ(CallModel(call::kCancel, cancel).Get("result").GetInt32(-1), 0);
  RunPostedTasks();
  ASSERT_EQ(recorder.Ids(), (std::vector<int>{event::kCancelComplete, event::kMeetingGonePush}));
  // Cancelling a whole meeting fires completion and then the gone push, which carries the
  // cancelled state.
  EXPECT_EQ(recorder.Of(event::kMeetingGonePush)[0].Get("state").GetInt32(), ms::meeting_state::kCancelled);

  // A meeting another process added to the same store reaches subscribers once it is announced.
  recorder.Clear();
  const uint64_t other = MustSchedule(ScheduleRequest("From elsewhere", kNow + 3600, 1800, "UTC"));
  RunPostedTasks();
  recorder.Clear();
  // Both change notices are processed, but only the known id yields a push; the unknown id is
  // dropped without an event.
  service_->OnExternalChange(ms::MeetingChange{ms::MeetingChange::Kind::kCreated, other, -1});
  service_->OnExternalChange(ms::MeetingChange{ms::MeetingChange::Kind::kCreated, 424242, -1});
  RunPostedTasks();
  ASSERT_EQ(recorder.Ids(), std::vector<int>{event::kSchedulePush});
  EXPECT_EQ(recorder.Of(event::kSchedulePush)[0].Get("meeting_id").GetUint64(), other);
}

TEST_F(MeetingModelTest, ShareContentLimitsAndPrivateMeetings) {
  // A weekly series of six starting on a Wednesday, matching the recurrence line checked below.
  const uint64_t id = MustSchedule(WithRule(ScheduleRequest("Series", At("Europe/Berlin", 2026, 2, 4, 9, 0), 1800, "Europe/Berlin"),
                                            Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 6)));
  EventRecorder recorder(model_.get(), {event::kShareContent});
  Variant input = Variant::MakeMap();
  input.Set("meeting_id", id);
  input.Set("share_type", 1);
  EXPECT_EQ(CallModel(call::kGetShareContent, input).Get("result").GetInt32(-1), 0);
  RunPostedTasks();
  ASSERT_EQ(recorder.Of(event::kShareContent).size(), 1u);
  const Variant share = recorder.Of(event::kShareContent)[0];
  EXPECT_EQ(share.Get("ret_code").GetInt32(-1), 0);
  EXPECT_EQ(share.Get("share_type").GetInt32(), 1);
  EXPECT_NE(share.Get("simple").GetString().find("Recurrence: Every week on Wednesday, 6 times"), std::string::npos)
      << share.Get("simple").GetString();
  // For share_type 1 the msg text equals the general text.
  EXPECT_EQ(share.Get("msg"), share.Get("general"));

  // The detail asks by the meeting's join link for one text by name.
  const std::string url = share.Get("meeting_url").GetString();
  const std::string code = service_->Find(id)->meeting_code;
  ASSERT_EQ(url, "https://meet.example.com/j/" + code);
  // By URL, the name "summary" selects the simple text and "general" selects the general text.
  for (const char* type : {"summary", "general"}) {
    recorder.Clear();
    Variant by_url = Variant::MakeMap();
    by_url.Set("meeting_url", url);
    by_url.Set("share_type", type);
    by_url.Set("use_cache", true);
    EXPECT_EQ(CallModel(call::kGetShareContent, by_url).Get("result").GetInt32(-1), 0);
    RunPostedTasks();
    ASSERT_EQ(recorder.Of(event::kShareContent).size(), 1u) << type;
    const Variant text = recorder.Of(event::kShareContent)[0];
    EXPECT_EQ(text.Get("meeting_id").GetUint64(), id);
    EXPECT_EQ(text.Get("msg"), text.Get(std::string(type) == "summary" ? "simple" : "general")) << type;
  }
  recorder.Clear();
  // A foreign host, a path step, an extra digit and an empty URL are all refused before any event
  // fires.
  for (const std::string& bad : {"https://elsewhere.example.com/j/" + code, "https://meet.example.com/j/../" + code,
                                 "https://meet.example.com/j/" + code + "0", std::string("")}) {
    Variant by_url = Variant::MakeMap();
    by_url.Set("meeting_url", bad);
    EXPECT_EQ(CallModel(call::kGetShareContent, by_url).Get("result").GetInt32(), ms::meeting_result::kInvalidParams)
        << bad;
  }
  RunPostedTasks();
  EXPECT_TRUE(recorder.events().empty());

  EXPECT_EQ(CallModel(call::kIsPrivateMeetingAvailable, Variant()), Variant(true));
  // A limit of 0 falls back to the default of 50, while a positive value such as 20 is reported as
  // set.
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.monthly_times_limit", 0);
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.daily_times_limit", 20);
  const Variant limits = CallModel(call::kGetRecurringLimits, Variant());
  EXPECT_EQ(limits.Get("monthly_times_limit").GetInt32(), 50) << "a value below 1 means the default";
  EXPECT_EQ(limits.Get("daily_times_limit").GetInt32(), 20);
  EXPECT_EQ(limits.Get("week_step_limit").GetInt32(), 12);
}

TEST_F(MeetingModelTest, ThePrivateChoiceReachesTheNextScheduledMeetingOnly) {
  auto schedule = [this](const std::string& subject) {
    return ScheduleThroughModel(ScheduleRequest(subject, kNow + 3600, 1800, "Europe/Berlin"))
        .Get("meeting_item")
        .Get("meeting_type")
        .GetInt32(-1);
  };
  auto set_private = [this](const Variant& value) {
    Variant input = Variant::MakeMap();
    input.Set("is_private", value);
    return CallModel(call::kSetNextMeetingPrivate, input).Get("result").GetInt32(-1);
  };
  // The private choice is consumed by the next schedule: the first meeting after it is private and
  // the second is one-time.
  EXPECT_EQ(set_private(true), 0);
  EXPECT_EQ(schedule("Private"), ms::meeting_kind::kPrivate);
  EXPECT_EQ(schedule("Next"), ms::meeting_kind::kOneTime) << "used once";

  EXPECT_EQ(set_private(true), 0);
  // Setting false after true withdraws the pending choice.
  EXPECT_EQ(set_private(false), 0);
  EXPECT_EQ(schedule("Withdrawn"), ms::meeting_kind::kOneTime);

  // Only a real boolean is accepted; the number 1, the string "true" and null are all refused.
  for (const Variant& bad : {Variant(1), Variant("true"), Variant()}) {
    EXPECT_EQ(set_private(bad), ms::meeting_result::kInvalidParams) << bad.ToString();
  }
  EXPECT_EQ(CallModel(call::kSetNextMeetingPrivate, Variant("x")).Get("result").GetInt32(),
            ms::meeting_result::kInvalidParams);
  EXPECT_FALSE(service_->next_meeting_private());

  // When the configuration disables private meetings, setting the choice is refused and scheduling
  // stays one-time.
  tarvixsdk::QueryConfigureService()->SetBool("meetings.private_meeting_available", false);
  EXPECT_EQ(set_private(true), ms::meeting_result::kNotPermitted);
  EXPECT_EQ(schedule("Not offered"), ms::meeting_kind::kOneTime);
}

TEST_F(MeetingModelTest, ProfileSettingsAndTimeZoneModels) {
  auto profile = framework::module::GetAppModuleModel(ms::kProfileModelId);
  auto settings = framework::module::GetAppModuleModel(ms::kUserSettingsModelId);
  auto zones = framework::module::GetAppModuleModel(ms::kTimeZoneModelId);
  ASSERT_TRUE(profile && settings && zones);

  Variant out;
  ASSERT_TRUE(profile->Call(ms::profile_call::kGetProfile, Variant(), &out));
  EXPECT_EQ(out.Get("nickname").GetString(), "Ada");
  EXPECT_FALSE(out.Get("is_bind_velbo").GetBoolean(true));
  EXPECT_FALSE(out.Get("app_uid").GetString().empty());
  ASSERT_TRUE(profile->Call(ms::profile_call::kGetPayPlan, Variant(), &out));
  EXPECT_EQ(out.Get("pay_type").GetInt32(-1), 0);
  EventRecorder profile_events(profile.get(), {ms::profile_event::kProfileChanged});
  tarvixsdk::QueryConfigureService()->SetString("profile.nickname", "Grace");
  // The profile event fires during the configuration change itself, with no posted tasks drained.
  ASSERT_EQ(profile_events.Of(ms::profile_event::kProfileChanged).size(), 1u);
  EXPECT_EQ(profile_events.Of(ms::profile_event::kProfileChanged)[0].Get("nickname").GetString(), "Grace");

  ASSERT_TRUE(settings->Call(ms::user_settings_call::kGetUserSettings, Variant(), &out));
  EXPECT_EQ(out.Get("meeting_subject_length_limit").GetInt64(), 128);
  EventRecorder settings_events(settings.get(), {ms::user_settings_event::kSubjectLengthChanged});
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.subject_length_limit", 60);
  // The settings event is likewise synchronous and carries the new limit of 60.
  ASSERT_EQ(settings_events.events().size(), 1u);
  EXPECT_EQ(settings_events.events()[0].data.Get("meeting_subject_length_limit").GetInt64(), 60);

  ASSERT_TRUE(zones->Call(ms::time_zone_call::kGetTimeZoneList, Variant(), &out));
  const Variant list = out.Get("time_zone_list");
  // The list spans more than 300 zones and is ordered by non-decreasing offset in minutes.
  ASSERT_GT(list.Size(), 300u);
  const int32_t selected = out.Get("select_index").GetInt32(-1);
  ASSERT_GE(selected, 0);
  EXPECT_EQ(list.At(selected).Get("time_zone_id").GetString(), "Europe/Berlin");
  EXPECT_TRUE(list.At(selected).Get("selected").GetBoolean());
  std::map<std::string, int32_t> offsets;
  int32_t previous = INT32_MIN;
  for (const Variant& z : list.AsArray()) {
    offsets[z.Get("time_zone_id").GetString()] = z.Get("time_zone_offset").GetInt32();
    EXPECT_GE(z.Get("time_zone_offset").GetInt32(), previous);
    previous = z.Get("time_zone_offset").GetInt32();
  }
  // Offsets are taken at the pinned clock time: New York in standard time is -300 minutes, and
  // Sydney in daylight time is 660.
  EXPECT_EQ(offsets["America/New_York"], -300);  // February: standard time
  EXPECT_EQ(offsets["Asia/Kolkata"], 330);
  EXPECT_EQ(offsets["Australia/Sydney"], 660);  // southern summer
  Variant info = Variant::MakeMap();
  info.Set("time_zone_id", "Asia/Kathmandu");
  ASSERT_TRUE(zones->Call(ms::time_zone_call::kGetTimeZoneInfo, info, &out));
  // A 345-minute offset is formatted as GMT+05:45.
  EXPECT_EQ(out.Get("simple_desc").GetString(), "GMT+05:45");
  EXPECT_EQ(out.Get("alias").GetString(), "Kathmandu");
}

}  // namespace
}  // namespace meeting_test
