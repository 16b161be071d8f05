// The schedule form's recurrence: types and their limits, the custom rule, the end of the series,
// the descriptions and the cells' events.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

class ScheduleRecurringFormTest : public ScheduleSubmitTestBase {
 protected:
  void SetUp() override {
    ScheduleSubmitTestBase::SetUp();
    Attach();  // the default start: Tuesday 2026-02-03 10:30 in Shanghai
  }
  // Type takes the index the rule list uses, as the titles checked below line up: -1 no repeat, 0
  // daily, 1 weekdays, 2 weekly, 3 every two weeks, 4 monthly, 5 custom.
  void Type(int32_t type) { Send(vm::kActionSelectRecurringType, Variant(type)); }
  void UntilTimes(const std::string& json) { Send(vm::kActionUntilTimes, Json(json)); }
  // Check toggles one entry of the custom page's checked list. In the weekly frequency index 1 is
  // Monday and 3 is Wednesday; in the monthly one, index n is day n+1.
  void Check(int index, bool checked) {
    Variant args = Variant::MakeMap();
    args.Set("index", index);
    args.Set("checked", checked);
    Send(vm::kActionSelectPeriodRecurringChecked, args);
  }
  std::string RuleDesc() { return Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc").GetString(); }
  std::string UntilDesc() { return Prop(vm::kPropRecurringDesc).Get("until_rule_desc").GetString(); }
  // The stepper map carries the add and subtract button states plus the error flag and its tip.
  Variant Stepper() { return Prop(vm::kPropUntilTimesStepper); }
};

TEST_F(ScheduleRecurringFormTest, TypeChoiceSwitchesRecurrenceAndTellsTheCells) {
  // Clearing first leaves only the events that the type choice itself sends to the cells.
  cell().events.clear();
  Type(2);
  // Weekly takes its weekday from the default start, a Tuesday, and the default count of 7 appears
  // in both the end and the combined description.
  EXPECT_EQ(Prop(vm::kPropRecurringSelectedRule), Json(R"({"selected_rule_desc":"Weekly on Tuesday","selected_rule_type":2})"));
  EXPECT_EQ(Prop(vm::kPropRecurringDesc),
            Json(R"({"recurring_rule_desc":"Weekly on Tuesday","until_rule_desc":"Ends after 7 occurrences",)"
                 R"("recurring_repeat_desc":"Weekly on Tuesday, ending after 7 occurrences"})"));
  EXPECT_EQ(cell().Inputs(vm::kEventPeriodScheduleMeeting), std::vector<Variant>{Json(R"({"is_period":true})")});
  EXPECT_EQ(cell().Inputs(vm::kEventCheckMeetingRoomSelected),
            std::vector<Variant>{Json(R"({"event_type":"period_meeting_change","is_period":true})")});
  EXPECT_TRUE(analytics_.Has("mainpage_schedulemeetingpage_periodicmeeting_repetitionfrequencyselect_null_null_schedule"));

  // The shown list marks the current type, and its entries run in the same order as the type
  // indices, -1 first.
  Send(vm::kActionShowRecurringRuleList);
  const Variant list = Prop(vm::kPropRecurringRuleList);
  EXPECT_EQ(list.Get("selected_rule_type"), Variant(2));
  std::vector<std::string> titles;
  for (const Variant& item : list.Get("rule_list").AsArray()) titles.push_back(item.Get("rule_title").GetString());
  EXPECT_EQ(titles, (std::vector<std::string>{"Does not repeat", "Daily", "Every weekday (Monday to Friday)",
                                              "Weekly on Tuesday", "Every 2 weeks on Tuesday", "Monthly on day 3",
                                              "Custom"}));

  cell().events.clear();
  // Choosing -1 ends the series: the cells hear is_period false and the end description goes
  // empty.
  Type(-1);
  EXPECT_EQ(cell().Inputs(vm::kEventPeriodScheduleMeeting), std::vector<Variant>{Json(R"({"is_period":false})")});
  EXPECT_EQ(UntilDesc(), "");

  tarvix_test::LogCapture logs;
  // Type 6 is above the range and the string "2" is the wrong kind, so each is logged and refused,
  // and the selection stays at the -1 chosen before.
  Type(6);
  Send(vm::kActionSelectRecurringType, Variant("2"));
  EXPECT_EQ(logs.Count("need a recurring type from -1 to 5", 1), 2) << logs.Dump();
  EXPECT_EQ(Prop(vm::kPropRecurringSelectedRule).Get("selected_rule_type"), Variant(-1));

  // The switch of the recurrence cell: on starts daily, off stops repeating.
  Send(vm::kActionSetPeriodMeeting, Variant(true));
  // Switching the cell on selects type 0, daily; switching it off goes back to -1.
  EXPECT_EQ(RuleDesc(), "Daily");
  Send(vm::kActionSetPeriodMeeting, Variant(false));
  EXPECT_EQ(Prop(vm::kPropRecurringSelectedRule).Get("selected_rule_type"), Variant(-1));
}

TEST_F(ScheduleRecurringFormTest, CountLimitFollowsTheTypeAndLowersTheCount) {
  // The weekly limit of 0 counts as unset, so weekly falls back to 50 below.
  limits_ = Json(R"({"daily_times_limit":30,"monthly_times_limit":5,"weekly_times_limit":0})");
  Type(0);
  // Action 0 sets the count to value. 30 equals the daily limit, so the add button turns off and
  // the error tip shows at the limit itself.
  UntilTimes(R"({"action":0,"value":30})");
  EXPECT_EQ(Stepper(), Json(R"({"add_button_enabled":false,"sub_button_enabled":true,"shows_error":true,)"
                            R"("error_tips":"A series can have at most 30 occurrences."})"));
  // Monthly caps at 5, so the count of 30 is lowered rather than refused.
  Type(4);
  EXPECT_EQ(UntilDesc(), "Ends after 5 occurrences") << "lowered to the monthly limit";
  EXPECT_EQ(Stepper().Get("error_tips"), Variant("A series can have at most 5 occurrences."));
  Type(2);  // a setting of 0 is no setting: 50
  EXPECT_EQ(UntilDesc(), "Ends after 5 occurrences");
  // 5 is under weekly's 50, so the error clears and both buttons are on.
  EXPECT_EQ(Stepper(), Json(R"({"add_button_enabled":true,"sub_button_enabled":true,"shows_error":false,"error_tips":""})"));
}

TEST_F(ScheduleRecurringFormTest, CountStepperActions) {
  Type(2);
  struct Case {
    const char* args;
    int expected;
  };
  // The cases run in order on one form, each starting from the previous count. From the weekly
  // default of 7, action 2 subtracts one and action 1 adds one. A value of 0 is raised to 1, and
  // action 2 at 1 stays at 1. The string "12" is read as a number. 999 and a further add both stop
  // at 50. A set with no value, no action, or an unknown action leaves 50.
  const Case cases[] = {
      {R"({"action":2})", 6},          {R"({"action":1})", 7},          {R"({"action":0,"value":0})", 1},
      {R"({"action":2})", 1},          {R"({"action":0,"value":"12"})", 12}, {R"({"action":0,"value":999})", 50},
      {R"({"action":1})", 50},         {R"({"action":0})", 50},         {R"({"value":3})", 50},
      {R"({"action":7})", 50},
  };
  for (const Case& c : cases) {
    UntilTimes(c.args);
    // A count of 1 takes the singular wording.
    EXPECT_EQ(UntilDesc(), c.expected == 1 ? std::string("Ends after 1 occurrence")
                                           : "Ends after " + std::to_string(c.expected) + " occurrences")
        << c.args;
  }
  // At 1, subtracting is disabled and adding stays enabled.
  UntilTimes(R"({"action":0,"value":1})");
  EXPECT_EQ(Stepper().Get("sub_button_enabled"), Variant(false));
  EXPECT_EQ(Stepper().Get("add_button_enabled"), Variant(true));
}

TEST_F(ScheduleRecurringFormTest, CustomWeeklyRuleOnCheckedDays) {
  SelectBegin(At(kZone, 2026, 2, 9, 10, 30));  // a Monday
  // Frequency 1 is weekly and the step of 2 makes the rule every other week. The start's Monday is
  // checked by default, and Check adds Wednesday.
  Type(5);
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(1));
  Send(vm::kActionSelectPeriodRecurringStep, Variant(2));
  Check(3, true);
  EXPECT_EQ(RuleDesc(), "Every 2 weeks on Monday, Wednesday");
  // Seven entries with index 1 for the start's Monday and 3 for the added Wednesday; the default
  // index stays on the start's day.
  EXPECT_EQ(Prop(vm::kPropRecurringDefaultChecked).Get("recurring_custom_week_checked_list"),
            Json("[false,true,false,true,false,false,false]"));
  EXPECT_EQ(Prop(vm::kPropRecurringDefaultChecked).Get("default_recurring_custom_week_checked_index"), Variant(1));

  // Unchecking the start's day is refused with a toast, so the rule keeps Monday.
  Check(1, false);
  EXPECT_EQ(host_.LastToastText(), "Monday is the meeting's start day, so it stays selected.");
  EXPECT_EQ(RuleDesc(), "Every 2 weeks on Monday, Wednesday");

  // This action toggles one weekday and takes either a map with weekday or a bare number: 3 clears
  // the Wednesday checked above, and 5 adds Friday.
  Send(vm::kActionSelectRecurringWeekday, Json(R"({"weekday":3})"));
  EXPECT_EQ(RuleDesc(), "Every 2 weeks on Monday");
  Send(vm::kActionSelectRecurringWeekday, Variant(5));
  EXPECT_EQ(RuleDesc(), "Every 2 weeks on Monday, Friday");

  // Frequency 2 is monthly. Index 14 is day 15, which joins the start's day 9.
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(2));
  Send(vm::kActionSelectPeriodRecurringStep, Variant(3));
  Check(14, true);
  EXPECT_EQ(RuleDesc(), "Every 3 months on days 9, 15");
  // Month type 1 counts by weekday, and the 9th is the second Monday of February.
  Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant(1));
  EXPECT_EQ(RuleDesc(), "Every 3 months on the second Monday");
  // Back on daily, the step of 3 carries over.
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(0));
  EXPECT_EQ(RuleDesc(), "Every 3 days");
}

TEST_F(ScheduleRecurringFormTest, MalformedCustomArgumentsChangeNothing) {
  Type(5);
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(1));
  // Captured once the weekly frequency is set; every send below must leave it unchanged.
  const Variant before = Prop(vm::kPropRecurringDesc);
  tarvix_test::LogCapture logs;
  // A negative step and a step sent as a string each log once. Frequency 3 is out of range, and
  // the month type must be a number.
  Send(vm::kActionSelectPeriodRecurringStep, Variant(-1));
  Send(vm::kActionSelectPeriodRecurringStep, Variant("2"));
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(3));
  Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant("x"));
  // Index 9 is past the seven weekdays, and a map without checked is refused the same way, which
  // gives the two week logs.
  Check(9, true);
  Send(vm::kActionSelectPeriodRecurringChecked, Json(R"({"index":1})"));
  Check(2, true);  // the start's day is checked already
  EXPECT_EQ(logs.Count("illegal step params", 1), 2) << logs.Dump();
  EXPECT_EQ(logs.Count("illegal frequency params", 1), 1);
  EXPECT_EQ(logs.Count("illegal month type params", 1), 1);
  EXPECT_EQ(logs.Count("illegal week checked params", 1), 2);
  EXPECT_EQ(logs.Count("no need set checked states", 6), 1);
  // The monthly frequency has a wider range, but index 40 is still refused, under its own log.
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(2));
  Check(40, true);
  EXPECT_EQ(logs.Count("illegal month checked params", 1), 1);
  // Returning to weekly shows the rule untouched by every refused send.
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(1));
  EXPECT_EQ(Prop(vm::kPropRecurringDesc), before);
}

TEST_F(ScheduleRecurringFormTest, StepListFollowsTheFrequencyLimit) {
  // Only the weekly step list is limited here, and 4 gives four entries.
  limits_ = Json(R"({"week_step_limit":4})");
  Type(5);
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(1));
  EXPECT_EQ(Prop(vm::kPropRecurringStepList), Json(R"({"step_list":["1","2","3","4"],"recurring_step":1})"));
  // A step past the end of the list is lowered to its last entry.
  Send(vm::kActionSelectPeriodRecurringStep, Variant(9));
  EXPECT_EQ(Prop(vm::kPropRecurringStepList).Get("recurring_step"), Variant(4u));
  // Daily keeps its own list of 12 entries, and the step of 4 fits it, so it is kept.
  Send(vm::kActionSelectPeriodRecurringFrequency, Variant(0));
  EXPECT_EQ(Prop(vm::kPropRecurringStepList).Get("step_list").Size(), 12u);
  EXPECT_EQ(Prop(vm::kPropRecurringStepList).Get("recurring_step"), Variant(4u));
}

TEST_F(ScheduleRecurringFormTest, UntilDateStartsAtTheLastOccurrenceAndStaysInItsBounds) {
  Type(2);
  // Until type 0 ends on a date and swaps the count picker for the date picker.
  Send(vm::kActionSelectUntilType, Variant(0));
  EXPECT_EQ(Prop(vm::kPropUntilSelectedRule),
            Json(R"({"selected_rule_desc":"On a date","show_date_picker":true,"show_times_picker":false})"));
  // The default date is the last of the 7 occurrences: Feb 3 plus 6 weeks is Mar 17.
  EXPECT_EQ(UntilDesc(), "Ends on Mar 17, 2026") << "the 7th weekly occurrence";
  // The bounds run from midnight of the start day to the 50th occurrence, which is Feb 3 plus 49
  // weeks, Jan 12, 2027.
  Variant bounds = Variant::MakeMap();
  bounds.Set("rule_limit_min_date", At(kZone, 2026, 2, 3, 0, 0));
  bounds.Set("rule_limit_max_date", At(kZone, 2027, 1, 12, 0, 0));  // the 50th
  EXPECT_EQ(Prop(vm::kPropUntilDateLimit), bounds);

  Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2026, 3, 3, 0, 0)));
  EXPECT_EQ(UntilDesc(), "Ends on Mar 3, 2026");
  tarvix_test::LogCapture logs;
  // A date past the max and one before the min each log as out of bounds. The string is refused
  // without that log, so the count is 2 and the Mar 3 choice stays.
  Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2027, 1, 13, 0, 0)));
  Send(vm::kActionSelectUntilDate, Variant(At(kZone, 2026, 2, 2, 23, 59)));
  Send(vm::kActionSelectUntilDate, Variant("tomorrow"));
  EXPECT_EQ(logs.Count("until date ", 1), 2) << logs.Dump();
  EXPECT_EQ(UntilDesc(), "Ends on Mar 3, 2026");

  // The end list shows the chosen date as the subtitle of its first entry.
  Send(vm::kActionShowUntilRuleList);
  const Variant list = Prop(vm::kPropUntilRuleList);
  EXPECT_EQ(list.Get("selected_rule_type"), Variant(0));
  EXPECT_EQ(list.Get("rule_list").At(0).Get("rule_subtitle"), Variant("on Mar 3, 2026"));
  EXPECT_EQ(list.Get("rule_list").At(1).Get("rule_title"), Variant("After a number of occurrences"));

  // Switching to a count brings back the earlier 7, not a count derived from the chosen date; type
  // 2 leaves the count description too.
  Send(vm::kActionSelectUntilType, Variant(1));
  EXPECT_EQ(UntilDesc(), "Ends after 7 occurrences");
  Send(vm::kActionSelectUntilType, Variant(2));
  EXPECT_EQ(UntilDesc(), "Ends after 7 occurrences");
}

TEST_F(ScheduleRecurringFormTest, CustomDefaultsFollowTheStart) {
  // Monthly, so the description follows the start's day of month.
  Type(4);
  tarvix_test::LogCapture logs;
  // Moving from Tuesday the 3rd to Monday the 9th moves the default week index from 2 to 1 and the
  // month index from 2 to 8, one less than the day.
  SelectBegin(At(kZone, 2026, 2, 9, 10, 30));
  EXPECT_TRUE(logs.Contains("old_default_week_checked_index:2, old_default_month_checked_index:2, "
                            "new_default_week_checked_index:1, new_default_month_checked_index:8",
                            6))
      << logs.Dump();
  EXPECT_EQ(RuleDesc(), "Monthly on day 9");
  // The 9th is the second Monday of February, so the by-weekday text follows as well.
  EXPECT_EQ(Prop(vm::kPropRecurringDefaultChecked).Get("recurring_custom_month_week_checked_text"),
            Variant("On the second Monday"));
}

// The recurrence cell gets its lists without asking: the rule list follows the start, and
// switching the series on raises the flag on which the view asks for the series-end list.
TEST_F(ScheduleRecurringFormTest, CellListsArePublishedWithoutBeingAskedFor) {
  auto titles = [this] {
    std::vector<std::string> out;
    for (const Variant& item : Prop(vm::kPropRecurringRuleList).Get("rule_list").AsArray()) {
      out.push_back(item.Get("rule_title").GetString());
    }
    return out;
  };
  // The list is published on attach with seven entries: weekly at index 3 and monthly at 5.
  ASSERT_EQ(titles().size(), 7u);
  EXPECT_EQ(titles()[3], "Weekly on Tuesday");
  // A start picked from the calendar rebuilds both entries for Wednesday the 11th.
  SelectBegin(At(kZone, 2026, 2, 11, 10, 30), "calendar");
  EXPECT_EQ(titles()[3], "Weekly on Wednesday");
  EXPECT_EQ(titles()[5], "Monthly on day 11");

  EXPECT_FALSE(view_.last.count(vm::kPropShowUntilRuleTrigger)) << "nothing to ask for before a series";
  Type(2);
  // Switching the series on raises the trigger and marks the chosen type in the published list;
  // switching it off lowers the trigger again.
  EXPECT_EQ(Prop(vm::kPropShowUntilRuleTrigger), Variant(true));
  EXPECT_EQ(Prop(vm::kPropRecurringRuleList).Get("selected_rule_type"), Variant(2));
  Type(-1);
  EXPECT_EQ(Prop(vm::kPropShowUntilRuleTrigger), Variant(false));
}

class ScheduleRecurringRouteTest : public ScheduleSubmitTestBase {};

TEST_F(ScheduleRecurringRouteTest, RouteParametersOpenASeries) {
  struct Case {
    const char* params;
    const char* rule;
    const char* until;
  };
  // Route values arrive as strings and are read as numbers. 80 is lowered to 50. An unreadable
  // type leaves no series and an empty end description.
  const Case cases[] = {
      {R"({"recurring_type":"2","until_type":"1","until_times":"12"})", "Weekly on Tuesday", "Ends after 12 occurrences"},
      {R"({"recurring_type":"0","until_times":"80"})", "Daily", "Ends after 50 occurrences"},
      {R"({"recurring_type":"1","until_type":"0","until_date":"1770739200"})", "Every weekday (Monday to Friday)",
       "Ends on Feb 11, 2026"},
      {R"({"recurring_type":"seven","until_times":"-2"})", "Does not repeat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    // Each case builds a fresh view model and hands it the route parameters before the view
    // attaches. This way the first published descriptions already hold the series, and none of the
    // previous case's properties remain.
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    view_.last.clear();
    Build();
    view_model_->OnNewParams(Json(c.params));
    Attach();
    EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc"), Variant(c.rule));
    EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("until_rule_desc"), Variant(c.until));
  }
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
