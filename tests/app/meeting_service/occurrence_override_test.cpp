// One occurrence of a series modified on its own: its times and texts come back everywhere the
// occurrence is shown, the rest of the series keeps the series' texts, and what belongs to the
// whole series is refused rather than dropped.
#include <libical/ical.h>

#include <gtest/gtest.h>

#include <functional>

#include "meeting_service/meeting_model_ids.h"
#include "meeting_service_fixture.h"
#include "sdk/util/time_util.h"

namespace meeting_test {
namespace {

namespace ms = tarvix::meeting_service;
using ms::RecurringRule;
namespace call = ms::meeting_call;
namespace event = ms::meeting_event;

constexpr char kNy[] = "America/New_York";

// One VEVENT as libical reads it back; recurrence_id is -1 for the series' own component.
struct ParsedEvent {
  int64_t recurrence_id = -1;
  int64_t begin = 0;
  std::string summary;
  std::string location;
  std::string description;
};

// The instant of a date-time property, its TZID resolved against the calendar's own VTIMEZONE.
int64_t InstantOf(icalcomponent* calendar, icalproperty* prop) {
  icaltimetype t = icalproperty_get_datetime_with_component(prop, nullptr);
  icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
  if (tzid) t = icaltime_set_timezone(&t, icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)));
  return icaltime_as_timet_with_zone(t, t.zone);
}

std::vector<ParsedEvent> ParseEvents(const std::string& ics) {
  std::vector<ParsedEvent> out;
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  EXPECT_NE(calendar, nullptr);
  if (!calendar) return out;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ParsedEvent p;
    if (icalproperty* rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
      p.recurrence_id = InstantOf(calendar, rid);
    }
    p.begin = InstantOf(calendar, icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY));
    p.summary = icalcomponent_get_summary(e) ? icalcomponent_get_summary(e) : "";
    p.location = icalcomponent_get_location(e) ? icalcomponent_get_location(e) : "";
    p.description = icalcomponent_get_description(e) ? icalcomponent_get_description(e) : "";
    out.push_back(p);
  }
  icalcomponent_free(calendar);
  return out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class OccurrenceOverrideTest : public MeetingModelTest {
 protected:
  void SetUp() override {
    MeetingModelTest::SetUp();
    // Tuesdays at 09:00 New York time, from 3 February, four times.
    Variant request = WithRule(ScheduleRequest("Weekly sync", first_, 3600, kNy),
                               Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 4));
    request.Set("location", "Room 1");
    request.Set("description", "Agenda");
    request.Set("password", "2468");
    id_ = MustSchedule(request);
    RunPostedTasks();
  }

  Variant OccurrenceRequest(int64_t period) const {
    Variant r = Variant::MakeMap();
    r.Set("meeting_id", id_);
    r.Set("period_id", std::to_string(period));
    return r;
  }
  Variant Modify(const Variant& request) { return CallModel(call::kModify, request); }
  Variant ItemOf(int64_t period) {
    Variant query = Variant::MakeMap();
    query.Set("meeting_id", id_);
    query.Set("current_period_id", std::to_string(period));
    return QueryById(query).Get("meeting_item");
  }
  std::vector<ParsedEvent> Calendar() const {
    std::string ics, error;
    EXPECT_TRUE(service_->CalendarText(id_, &ics, &error)) << error;
    return ParseEvents(ics);
  }
  ms::MeetingRecord Record() const { return *service_->Find(id_); }

  const int64_t first_ = At(kNy, 2026, 2, 3, 9, 0);
  const int64_t second_ = At(kNy, 2026, 2, 10, 9, 0);
  const int64_t third_ = At(kNy, 2026, 2, 17, 9, 0);
  const int64_t moved_begin_ = At(kNy, 2026, 2, 10, 11, 0);
  const int64_t moved_end_ = At(kNy, 2026, 2, 10, 12, 0);
  uint64_t id_ = 0;
};

TEST_F(OccurrenceOverrideTest, AnOccurrencesOwnTimesAndTextsComeBackWhereverItIsShown) {
  Variant request = OccurrenceRequest(second_);
  request.Set("subject", "Budget review");
  request.Set("location", "Room 9");
  request.Set("description", "Bring the numbers");
  request.Set("begin_time", moved_begin_);
  request.Set("end_time", moved_end_);
  EventRecorder recorder(model_.get(), {event::kModifyComplete});
  const Variant reply = Modify(request);
  ASSERT_EQ(reply.Get("result").GetInt32(-1), 0) << reply.ToString();
  RunPostedTasks();
  ASSERT_EQ(recorder.Of(event::kModifyComplete).size(), 1u);
  EXPECT_EQ(recorder.Of(event::kModifyComplete)[0].Get("meeting_item").Get("subject"), Variant("Budget review"));

  // Query by id for that occurrence, and for another one.
  const Variant item = ItemOf(second_);
  EXPECT_EQ(item.Get("subject"), Variant("Budget review"));
  EXPECT_EQ(item.Get("location"), Variant("Room 9"));
  EXPECT_EQ(item.Get("description"), Variant("Bring the numbers"));
  EXPECT_EQ(item.Get("begin_time").GetInt64(), moved_begin_);
  EXPECT_TRUE(item.Get("is_recurring_single").GetBoolean());
  const Variant other = ItemOf(third_);
  EXPECT_EQ(other.Get("subject"), Variant("Weekly sync"));
  EXPECT_EQ(other.Get("location"), Variant("Room 1"));
  EXPECT_EQ(other.Get("description"), Variant("Agenda"));

  // The occurrence pages: each row with its own texts.
  std::vector<std::string> subjects;
  for (const Variant& row : item.Get("periods").AsArray()) subjects.push_back(row.Get("subject").GetString());
  EXPECT_EQ(subjects, (std::vector<std::string>{"Weekly sync", "Budget review", "Weekly sync", "Weekly sync"}));
  EXPECT_EQ(item.Get("periods").At(1).Get("location"), Variant("Room 9"));

  // The list shows the next occurrence: the series' until the first is over, then the modified one.
  ASSERT_EQ(ListPage(0, 0, kNow).Get("meeting_list").Size(), 1u);
  EXPECT_EQ(ListPage(0, 0, kNow).Get("meeting_list").At(0).Get("subject"), Variant("Weekly sync"));
  util::time::PinClock((first_ + 7200) * 1000);
  const Variant listed = ListPage(0, 0, first_ + 7200).Get("meeting_list").At(0);
  EXPECT_EQ(listed.Get("subject"), Variant("Budget review"));
  EXPECT_EQ(listed.Get("begin_time").GetInt64(), moved_begin_);
  util::time::PinClock(kNow * 1000);

  // The invitation for that occurrence names its subject and times.
  Variant share = Variant::MakeMap();
  share.Set("meeting_id", id_);
  share.Set("share_type", "summary");
  share.Set("current_period_id", std::to_string(second_));
  EventRecorder shares(model_.get(), {event::kShareContent});
  CallModel(call::kGetShareContent, share);
  share.Remove("current_period_id");
  CallModel(call::kGetShareContent, share);
  RunPostedTasks();
  ASSERT_EQ(shares.Of(event::kShareContent).size(), 2u);
  const std::string own = shares.Of(event::kShareContent)[0].Get("msg").GetString();
  EXPECT_TRUE(Contains(own, "Subject: Budget review\nTime: 2026/02/10 11:00-12:00 (GMT-05:00) America/New_York"))
      << own;
  EXPECT_TRUE(Contains(shares.Of(event::kShareContent)[1].Get("msg").GetString(), "Subject: Weekly sync\n"));

  // The calendar file: the series' component and one for the occurrence, with its own texts.
  const std::string url = "https://meet.example.com/j/" + Record().meeting_code;
  std::vector<ParsedEvent> events = Calendar();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].recurrence_id, -1);
  EXPECT_EQ(events[0].summary, "Weekly sync");
  EXPECT_EQ(events[0].location, "Room 1 - " + url);
  EXPECT_TRUE(Contains(events[0].description, "Subject: Weekly sync\n")) << events[0].description;
  EXPECT_EQ(events[1].recurrence_id, second_);
  EXPECT_EQ(events[1].begin, moved_begin_);
  EXPECT_EQ(events[1].summary, "Budget review");
  EXPECT_EQ(events[1].location, "Room 9 - " + url);
  EXPECT_TRUE(Contains(events[1].description, "Subject: Budget review\nTime: 2026/02/10 11:00-12:00"))
      << events[1].description;
  EXPECT_TRUE(Contains(events[1].description, "\nBring the numbers")) << events[1].description;

  // A new subject for the series reaches every occurrence without one of its own.
  Variant rename = Variant::MakeMap();
  rename.Set("meeting_id", id_);
  rename.Set("subject", "Team sync");
  ASSERT_EQ(Modify(rename).Get("result").GetInt32(-1), 0);
  EXPECT_EQ(ItemOf(third_).Get("subject"), Variant("Team sync"));
  EXPECT_EQ(ItemOf(second_).Get("subject"), Variant("Budget review"));
  events = Calendar();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].summary, "Team sync");
  EXPECT_EQ(events[1].summary, "Budget review");

  // The form edits the series through the occurrence it shows: that occurrence's times and texts
  // are read as shown, a typed subject as the series' new one.
  Variant through_shown = WithRule(ScheduleRequest("Budget review", moved_begin_, 3600, kNy),
                                   Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 4));
  through_shown.Set("meeting_id", id_);
  through_shown.Set("location", "Room 9");
  ASSERT_EQ(Modify(through_shown).Get("result").GetInt32(-1), 0);
  EXPECT_EQ(Record().subject, "Team sync");
  EXPECT_EQ(Record().location, "Room 1");
  through_shown.Set("subject", "All hands");
  ASSERT_EQ(Modify(through_shown).Get("result").GetInt32(-1), 0);
  EXPECT_EQ(ItemOf(third_).Get("subject"), Variant("All hands"));
  EXPECT_EQ(ItemOf(second_).Get("subject"), Variant("Budget review"));

  // Given the series' subject again, the occurrence follows the series once more.
  Variant back = OccurrenceRequest(second_);
  back.Set("subject", "All hands");
  ASSERT_EQ(Modify(back).Get("result").GetInt32(-1), 0);
  const ms::OccurrenceOverride kept = Record().occurrence_overrides.at(second_);
  EXPECT_EQ(kept.subject, std::nullopt);
  EXPECT_EQ(kept.location, std::optional<std::string>("Room 9"));
  EXPECT_EQ(kept.begin, moved_begin_);
}

// Values that belong to the whole series are accepted in an occurrence's request only as the
// series holds them (forms send their whole record); any other value is refused and nothing is
// stored, also not the occurrence's own changes that came with it.
TEST_F(OccurrenceOverrideTest, SeriesWideValuesAreRefusedForOneOccurrence) {
  struct Case {
    const char* name;
    std::function<void(Variant&)> change;
    int32_t result;
    const char* named;  // a key the error names
  };
  const Case cases[] = {
      {"new password", [](Variant& r) { r.Set("password", "1357"); }, ms::meeting_result::kNotPermitted, "password"},
      {"password removed", [](Variant& r) { r.Set("password", ""); }, ms::meeting_result::kNotPermitted, "password"},
      {"other zone", [](Variant& r) { r.Set("time_zone_id", "Europe/Berlin"); }, ms::meeting_result::kNotPermitted,
       "time_zone_id"},
      {"one-time", [](Variant& r) { r.Set("meeting_type", 0); }, ms::meeting_result::kNotPermitted, "meeting_type"},
      {"private", [](Variant& r) { r.Set("meeting_type", 2); }, ms::meeting_result::kNotPermitted, "meeting_type"},
      {"more occurrences",
       [](Variant& r) { r = WithRule(r, Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 6)); },
       ms::meeting_result::kNotPermitted, "recurring_rule"},
      {"every two weeks",
       [](Variant& r) { r = WithRule(r, Rule(RecurringRule::kBiweekly, RecurringRule::kUntilCount, 4)); },
       ms::meeting_result::kNotPermitted, "recurring_rule"},
      {"setting changed", [](Variant& r) { r.Set("mute_on_join", 0); }, ms::meeting_result::kNotPermitted,
       "mute_on_join"},
      {"setting the series lacks", [](Variant& r) { r.Set("meeting_lock", true); }, ms::meeting_result::kNotPermitted,
       "meeting_lock"},
      {"two at once",
       [](Variant& r) {
         r.Set("password", "1357");
         r.Set("need_auth", 1);
       },
       ms::meeting_result::kNotPermitted, "need_auth"},
      {"nothing an occurrence has",
       [](Variant& r) {
         r.Remove("subject");
         r.Remove("begin_time");
         r.Remove("end_time");
       },
       ms::meeting_result::kInvalidParams, "subject"},
  };
  const ms::MeetingRecord before = Record();
  EventRecorder recorder(model_.get(), {event::kModifyComplete, event::kModifyResult});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant request = OccurrenceRequest(second_);
    request.Set("subject", "Only this week");
    request.Set("begin_time", moved_begin_);
    request.Set("end_time", moved_end_);
    c.change(request);
    const Variant reply = Modify(request);
    EXPECT_EQ(reply.Get("result").GetInt32(0), c.result) << reply.ToString();
    EXPECT_TRUE(Contains(reply.Get("error_msg").GetString(), c.named)) << reply.ToString();
  }
  RunPostedTasks();
  EXPECT_TRUE(recorder.events().empty());
  const ms::MeetingRecord after = Record();
  EXPECT_EQ(after.sequence, before.sequence);
  EXPECT_EQ(after.last_modify_time, before.last_modify_time);
  EXPECT_TRUE(after.occurrence_overrides.empty());
  EXPECT_EQ(after.password, "2468");
  EXPECT_EQ(after.settings_json, before.settings_json);

  // The whole record as a form sends it back: the series' values, a day mask derived from the
  // occurrence's own day, an unset setting and what describes only the request.
  Variant full = WithRule(ScheduleRequest("Only this week", moved_begin_, 3600, kNy),
                          Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 4, 0, 1u << 3));
  full.Set("meeting_id", id_);
  full.Set("period_id", std::to_string(second_));
  full.Set("password", "2468");
  full.Set("need_auth", 0);
  full.Set("calendar_switch", true);
  full.Set("enum_create_from", 3);
  const Variant reply = Modify(full);
  ASSERT_EQ(reply.Get("result").GetInt32(-1), 0) << reply.ToString();
  EXPECT_EQ(ItemOf(second_).Get("subject"), Variant("Only this week"));
  EXPECT_EQ(Record().settings_json, before.settings_json) << "an occurrence's request keeps no setting";
}

}  // namespace
}  // namespace meeting_test
