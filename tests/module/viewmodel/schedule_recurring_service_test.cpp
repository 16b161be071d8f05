// Round trips through the meeting service: for every recurrence the form offers, what the form
// showed is what the store's expansion gives.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meeting_service/meeting_model_ids.h"
#include "schedule_submit_fixture.h"
#include "sdk/configure/configure_service.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

// Drives the form against the meeting service. The helpers below send the same recurrence actions
// a user would.
class ScheduleRecurringServiceTest : public ScheduleServiceTestBase {
 public:
  // The recurrence commands a case sends.
  using ScheduleServiceTestBase::Send;
  void Type(int32_t type) { Send(vm::kActionSelectRecurringType, Variant(type)); }
  void Count(int32_t times) {
    Variant args = Variant::MakeMap();
    // Action 0 sets the count to the given value.
    args.Set("action", 0);
    args.Set("value", times);
    Send(vm::kActionUntilTimes, args);
  }
  void Custom(int32_t frequency, uint32_t step) {
    Type(5);
    // Frequency goes before the step, since the step is held to the limit of the chosen frequency.
    Send(vm::kActionSelectPeriodRecurringFrequency, Variant(frequency));
    Send(vm::kActionSelectPeriodRecurringStep, Variant(step));
  }
  // The index is into the current frequency's list: weekdays from Sunday, or month days from the
  // 1st.
  void Check(int index) {
    Variant args = Variant::MakeMap();
    args.Set("index", index);
    args.Set("checked", true);
    Send(vm::kActionSelectPeriodRecurringChecked, args);
  }
};

// For each case, the descriptions the form shows must match the occurrence starts the service
// stores after commit.
TEST_F(ScheduleRecurringServiceTest, EveryRecurrenceTheFormOffersExpandsAsShown) {
  struct Case {
    const char* name;
    QDate start;  // at 10:30 in Shanghai
    std::function<void(ScheduleRecurringServiceTest*)> choose;
    const char* rule_desc;
    const char* until_desc;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {"weekly on the start's weekday", QDate(2026, 2, 3),
       [](auto* t) {
         t->Type(2);
         t->Count(4);
       },
       "Weekly on Tuesday", "Ends after 4 occurrences",
       {"2026-02-03 10:30", "2026-02-10 10:30", "2026-02-17 10:30", "2026-02-24 10:30"}},
      {"every weekday from a Friday", QDate(2026, 2, 6),
       [](auto* t) {
         t->Type(1);
         t->Count(6);
       },
       "Every weekday (Monday to Friday)", "Ends after 6 occurrences",
       {"2026-02-06 10:30", "2026-02-09 10:30", "2026-02-10 10:30", "2026-02-11 10:30", "2026-02-12 10:30",
        "2026-02-13 10:30"}},
      {"monthly on the start's day, the 31st", QDate(2026, 3, 31),
       [](auto* t) {
         t->Type(4);
         t->Count(3);
       },
       "Monthly on day 31", "Ends after 3 occurrences", {"2026-03-31 10:30", "2026-05-31 10:30", "2026-07-31 10:30"}},
      {"every two weeks", QDate(2026, 2, 3),
       [](auto* t) {
         t->Type(3);
         t->Count(3);
       },
       "Every 2 weeks on Tuesday", "Ends after 3 occurrences",
       {"2026-02-03 10:30", "2026-02-17 10:30", "2026-03-03 10:30"}},
      {"custom every 2 weeks on Monday and Wednesday", QDate(2026, 2, 9),
       [](auto* t) {
         t->Custom(1, 2);
         // Index 3 adds Wednesday. Monday, the start's weekday, is checked already.
         t->Check(3);
         t->Count(5);
       },
       "Every 2 weeks on Monday, Wednesday", "Ends after 5 occurrences",
       {"2026-02-09 10:30", "2026-02-11 10:30", "2026-02-23 10:30", "2026-02-25 10:30", "2026-03-09 10:30"}},
      {"custom every 3 days", QDate(2026, 2, 3),
       [](auto* t) {
         t->Custom(0, 3);
         t->Count(3);
       },
       "Every 3 days", "Ends after 3 occurrences", {"2026-02-03 10:30", "2026-02-06 10:30", "2026-02-09 10:30"}},
      {"custom every 2 months on the 1st and the 15th", QDate(2026, 2, 15),
       [](auto* t) {
         t->Custom(2, 2);
         // Index 0 adds the 1st. The 15th is checked from the start, and the 1st of February lies
         // before the start, so April comes next.
         t->Check(0);
         t->Count(3);
       },
       "Every 2 months on days 1, 15", "Ends after 3 occurrences",
       {"2026-02-15 10:30", "2026-04-01 10:30", "2026-04-15 10:30"}},
      {"custom every month on the second Tuesday", QDate(2026, 2, 10),
       [](auto* t) {
         t->Custom(2, 1);
         // February 10 is the second Tuesday. In April the second Tuesday is the 14th.
         t->Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant(1));
         t->Count(3);
       },
       "Every month on the second Tuesday", "Ends after 3 occurrences",
       {"2026-02-10 10:30", "2026-03-10 10:30", "2026-04-14 10:30"}},
      {"daily until a date, inclusive", QDate(2026, 2, 3),
       [](auto* t) {
         t->Type(0);
         t->Send(vm::kActionSelectUntilType, Variant(0));
         // An end date at midnight still includes that day's 10:30 meeting.
         t->Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2026, 2, 6, 0, 0)));
       },
       "Daily", "Ends on Feb 6, 2026",
       {"2026-02-03 10:30", "2026-02-04 10:30", "2026-02-05 10:30", "2026-02-06 10:30"}},
      {"weekly until a date that is not a meeting day", QDate(2026, 2, 3),
       [](auto* t) {
         t->Type(2);
         t->Send(vm::kActionSelectUntilType, Variant(0));
         // 23:00 on Friday the 20th lies before the next Tuesday, the 24th, so the series stops on
         // the 17th.
         t->Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2026, 2, 20, 23, 0)));
       },
       "Weekly on Tuesday", "Ends on Feb 20, 2026", {"2026-02-03 10:30", "2026-02-10 10:30", "2026-02-17 10:30"}},
      {"one-time", QDate(2026, 2, 3), [](auto*) {}, "Does not repeat", "", {"2026-02-03 10:30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh form per case, so no choice carries over from the previous one.
    NewForm();
    SelectBegin(QDateTime(c.start, QTime(10, 30), QTimeZone(kZone)).toSecsSinceEpoch());
    c.choose(this);
    EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc"), Variant(c.rule_desc));
    EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("until_rule_desc"), Variant(c.until_desc));

    const size_t before = Meetings().size();
    // The case name serves as the request's subject, which is how the new meeting is found below.
    CommitAndWait(FormRequest(c.name));
    // On failure the message shows the form's state and data.
    ASSERT_EQ(Meetings().size(), before + 1) << "state " << view_model_->GetStatefulState() << " "
                                             << view_model_->GetStatefulData().ToSafeString();
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
    const auto meetings = Meetings();
    const auto it = std::find_if(meetings.begin(), meetings.end(), [&](const auto& m) { return m.subject == c.name; });
    ASSERT_NE(it, meetings.end());
    EXPECT_EQ(OccurrenceStarts(*it), c.starts);
    // A series is stored with meeting type 1, a single meeting with 0.
    EXPECT_EQ(it->meeting_type, c.starts.size() > 1 ? 1 : 0);
  }
}

// A weekly series of three takes each rule the form offers in its place.
TEST_F(ScheduleRecurringServiceTest, EveryRecurrenceCanReplaceTheRuleOfASeries) {
  struct Case {
    const char* name;
    std::function<void(ScheduleRecurringServiceTest*)> choose;
    std::vector<std::string> days;  // at 10:30 each
  };
  const Case cases[] = {
      {"daily until a date",
       [](auto* t) {
         t->Type(0);
         t->Send(vm::kActionSelectUntilType, Variant(0));
         t->Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2026, 2, 5, 0, 0)));
       },
       {"2026-02-03", "2026-02-04", "2026-02-05"}},
      {"every weekday, four times",
       [](auto* t) {
         t->Type(1);
         t->Count(4);
       },
       {"2026-02-03", "2026-02-04", "2026-02-05", "2026-02-06"}},
      {"every two weeks, the stored count", [](auto* t) { t->Type(3); }, {"2026-02-03", "2026-02-17", "2026-03-03"}},
      {"monthly, twice",
       [](auto* t) {
         t->Type(4);
         t->Count(2);
       },
       {"2026-02-03", "2026-03-03"}},
      {"every 2 weeks on Tuesday and Thursday",
       [](auto* t) {
         t->Custom(1, 2);
         t->Check(4);
       },
       {"2026-02-03", "2026-02-05", "2026-02-17"}},
      {"every 2 days",
       [](auto* t) {
         t->Custom(0, 2);
       },
       {"2026-02-03", "2026-02-05", "2026-02-07"}},
      {"every month on the first Tuesday",
       [](auto* t) {
         t->Custom(2, 1);
         t->Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant(1));
       },
       {"2026-02-03", "2026-03-03", "2026-04-07"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new weekly series of three from the fixture's start, not from the
    // previous case's result.
    const Variant item = ScheduleThroughForm(c.name, [this] {
      Type(2);
      Count(3);
    });
    OpenForModify(item);
    c.choose(this);
    // Committed as a modify of the same item, so the series is replaced, not added.
    CommitAndWait(ModifyRequest(item, c.name), vm::kActionModify);
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
    std::vector<std::string> days;
    // Starts are "YYYY-MM-DD HH:MM" strings: characters 11 onward are the time and the first ten
    // are the date.
    for (const std::string& start : OccurrenceStarts(Record(item))) {
      EXPECT_EQ(start.substr(11), "10:30");
      days.push_back(start.substr(0, 10));
    }
    EXPECT_EQ(days, c.days);
  }
}

// "The last Friday" cannot be told from a date on the 22nd to the 28th: the series opened from
// such an occurrence keeps the rule it was stored with.
TEST_F(ScheduleRecurringServiceTest, LastFridaySeriesRenamedFromALaterOccurrenceKeepsItsRule) {
  const Variant item = ScheduleThroughForm("Retro", [this] {
    // May 29, 2026 is a Friday late enough in the month for the form to describe it as the last
    // Friday.
    SelectBegin(At(kZone, 2026, 5, 29, 10, 30));
    Custom(2, 1);
    Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant(1));
    Count(4);
    EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc"), Variant("Every month on the last Friday"));
  });
  const std::vector<std::string> starts{"2026-05-29 10:30", "2026-06-26 10:30", "2026-07-31 10:30",
                                        "2026-08-28 10:30"};
  ASSERT_EQ(OccurrenceStarts(Record(item)), starts);
  // Kept so the rule after the rename can be compared bit for bit.
  const uint32_t stored_days = Record(item).rule->days;

  // The June occurrence is fetched by id at its own start time.
  const Variant june = service_->Item(Record(item), tarvix::meeting_service::data_source::kQueryById,
                                      At(kZone, 2026, 6, 26, 10, 30));
  // Opened on the 26th, which also falls in the month's fourth week, the form must keep the stored
  // rule and not derive one from this date.
  OpenForModify(june, vm::kModifySceneWhole);
  EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc"), Variant("Every month on the last Friday"));
  CommitAndWait(ModifyRequest(june, "Retro (renamed)"), vm::kActionModify);

  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
  const auto record = Record(item);
  EXPECT_EQ(record.subject, "Retro (renamed)");
  EXPECT_EQ(record.rule->days, stored_days);
  // Bits 8 to 10 hold the week of the month, and 5 means the last, as in the calendar test's
  // encoding.
  EXPECT_EQ((record.rule->days >> 8) & 0x7u, 5u) << "the last week";
  EXPECT_EQ(OccurrenceStarts(record), starts);
}

// The service's limits were lowered after the series was made: it can still be renamed, and a
// count the user edits meets the new limit.
TEST_F(ScheduleRecurringServiceTest, SeriesAboveTodaysCountLimitStaysModifiable) {
  const Variant item = ScheduleThroughForm("Standup", [this] {
    Type(2);
    Count(10);
  });
  // The weekly count limit drops to 5, below the series' stored count of 10.
  tarvixsdk::QueryConfigureService()->SetInt32("meetings.recurring_limits.weekly_times_limit", 5);

  OpenForModify(item);
  // The stored count is shown even though it exceeds today's limit.
  EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("until_rule_desc"), Variant("Ends after 10 occurrences"));
  CommitAndWait(ModifyRequest(item, "Standup (renamed)"), vm::kActionModify);
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
  EXPECT_EQ(Record(item).subject, "Standup (renamed)");
  // A rename leaves the count, and so all ten occurrences.
  EXPECT_EQ(OccurrenceStarts(Record(item)).size(), 10u);

  // Reopened from the form's current meeting item, which reflects the rename just made.
  OpenForModify(Prop(vm::kPropMeetingItem));
  Send(vm::kActionUntilTimes, Json(R"({"action":2})"));
  // After this count action, the count is at the lowered limit of 5.
  EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("until_rule_desc"), Variant("Ends after 5 occurrences"));
  CommitAndWait(ModifyRequest(item, "Standup"), vm::kActionModify);
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
  // The committed count meets the new limit.
  EXPECT_EQ(OccurrenceStarts(Record(item)).size(), 5u);
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
