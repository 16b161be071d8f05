// The pop-up recurrence pages: the repeat-rule page, the custom rule page and the series-end page,
// each answering the schedule form that opened it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/period_meeting_custom_repeat_view_model.h"
#include "schedule_meeting/viewmodel/period_meeting_custom_repeat_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"
#include "schedule_meeting/viewmodel/schedule_recurring_setting_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_until_setting_view_model.h"
#include "schedule_meeting/viewmodel/schedule_until_setting_view_model_ids.h"
#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace custom_vm = period_custom_repeat_vm;
namespace until_vm = schedule_until_setting_vm;
namespace setting_vm = schedule_recurring_setting_vm;

constexpr char kCustomRoute[] = "tarvix://page/period_meeting_custom_repeat_setting";

// Fixture for the three recurrence pages. Each test starts from a form already attached and set to
// the custom recurrence, and opens at most one page, which is kept in page_ so TearDown can detach
// it.
class ScheduleRecurringPagesTest : public ScheduleSubmitTestBase {
 protected:
  void SetUp() override {
    ScheduleSubmitTestBase::SetUp();
    Attach();  // the form; its start is Tuesday 2026-02-03 10:30
    // Type 5 is the custom recurrence (the rules test reads it through custom frequency and step).
    // With its defaults the form's rule reads "Every day", which CustomPageAnswersTheForm checks
    // to show that nothing reached the form before confirm.
    Send(vm::kActionSelectRecurringType, Variant(5));
  }
  void TearDown() override {
    // page_ is set only by OpenPage, so tests that never open a page skip the detach.
    if (page_) page_->DetachView(&page_view_);
    ScheduleSubmitTestBase::TearDown();
  }
  // A page built as the host builds it, attached to a view, on its route.
  std::shared_ptr<framework::StatefulViewModel> OpenPage(int id, const std::string& route) {
    // Pages are built by view-model id, the same way the form's own view model is built.
    page_ = ScheduleMeetingViewModelBuilder::Build(id);
    EXPECT_NE(page_, nullptr);
    // The route is set before the view attaches. It is also the route the host records when the
    // page pops itself, which the confirm checks compare against kCustomRoute.
    page_->context().route = route;
    page_->AttachView(&page_view_);
    return page_;
  }
  // The form's recurring data. It carries the form's id under recurring_answer::kFormIdKey, and
  // pages must receive it to answer that form later.
  Variant FormData() { return Prop(vm::kPropRecurringDefaultChecked); }
  // Both description strings come from the one kPropRecurringDesc map: the rule under
  // "recurring_rule_desc" and the series end under "until_rule_desc".
  std::string FormRule() { return Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc").GetString(); }
  std::string FormUntil() { return Prop(vm::kPropRecurringDesc).Get("until_rule_desc").GetString(); }
  // Latest value the page published for a property id, as recorded by page_view_.
  Variant PageProp(int id) { return page_view_.last[id]; }
  // Each call returns the host's current record, so a count read after every confirm includes all
  // earlier pops.
  std::vector<framework::NavigationEvent> Pops() { return host_.pops(); }

  PropertyRecorder page_view_;
  std::shared_ptr<framework::StatefulViewModel> page_;
};

// The repeat-rule page hands the form's data on, unchanged, to the custom page it pushes, and only
// once it has valid data.
TEST_F(ScheduleRecurringPagesTest, RepeatRulePageOpensTheCustomPageWithTheFormsData) {
  auto page = OpenPage(view_model_id::kScheduleRecurringSettingViewModel, "tarvix://page/recurring_setting");
  EXPECT_EQ(PageProp(setting_vm::kPropUiData), Json(R"({"main_title":"Repeat","text_has_set":"Set"})"));

  tarvix_test::LogCapture logs;
  // No params have arrived yet, so there is nothing to hand on and the open request pushes no
  // page.
  page->Handle(setting_vm::kActionOpenCustomRepeat, Variant());
  EXPECT_TRUE(host_.pushes().empty());
  // A string where the form's data map belongs is refused with exactly one "invalid params" log,
  // and the page still has nothing to push.
  page->OnNewParams(Json(R"({"recurring_custom_data":"none"})"));
  EXPECT_EQ(logs.Count("invalid params", 1), 1) << logs.Dump();

  Variant params = Variant::MakeMap();
  params.Set("recurring_custom_data", FormData());
  page->OnNewParams(params);
  // The action's own argument supplies the analytics id. The push params come only from what
  // OnNewParams stored.
  page->Handle(setting_vm::kActionOpenCustomRepeat, Json(R"({"statistics_report_id":"custom_repeat_open"})"));
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, kCustomRoute);
  // The pushed params equal the whole map given to OnNewParams, the form data still under its
  // "recurring_custom_data" key.
  EXPECT_EQ(host_.LastPush()->params, params);
  EXPECT_TRUE(analytics_.Has("custom_repeat_open"));
}

// A custom answer stays on the page until confirm. Confirm then writes it into the form's
// description and pops the page.
TEST_F(ScheduleRecurringPagesTest, CustomPageAnswersTheForm) {
  auto page = OpenPage(view_model_id::kPeriodMeetingCustomRepeatViewModel, kCustomRoute);
  Variant params = Variant::MakeMap();
  params.Set("recurring_custom_data", FormData());
  page->OnNewParams(params);
  EXPECT_EQ(PageProp(custom_vm::kPropMainTitle), Variant("Custom repeat"));
  EXPECT_EQ(PageProp(custom_vm::kPropStepInfo).Get(custom_vm::kStepInfoStep), Variant(1u));
  // Twelve steps: the step limit GetRecurringStepLimit gives when the settings hold none.
  EXPECT_EQ(PageProp(custom_vm::kPropStepInfo).Get(custom_vm::kStepInfoStepList).Size(), 12u);
  EXPECT_EQ(PageProp(custom_vm::kPropFrequencyInfo).Get("frequency_list"), Json(R"(["Day","Week","Month"])"));

  // Frequency index 1 is the week, by the page's list Day, Week, Month. The step is chosen after
  // the frequency because the step is held to the limit of the current frequency.
  page->Handle(custom_vm::kActionSelectFrequency, Variant(1));
  page->Handle(custom_vm::kActionSelectStep, Variant(2));
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":3,"checked":true})"));
  // The week list starts at Sunday, so index 2 is Tuesday, checked already as the start's weekday,
  // and index 3 is the Wednesday just added.
  EXPECT_EQ(PageProp(custom_vm::kPropCheckedInfo).Get("recurring_custom_week_checked_list"),
            Json("[false,false,true,true,false,false,false]"));
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":2,"checked":false})"));
  // The start's weekday cannot be unchecked. The page refuses with a toast and leaves the list as
  // it was.
  EXPECT_EQ(host_.LastToastText(), "Tuesday is the meeting's start day, so it stays selected.");
  page->Handle(custom_vm::kActionUncheckRefused, Json(R"({"index":2})"));
  // The explicit refusal action shows a second toast, so there is one toast per refusal.
  EXPECT_EQ(host_.toasts().size(), 2u);
  EXPECT_EQ(FormRule(), "Every day") << "nothing reaches the form before confirm";

  page->Handle(custom_vm::kActionConfirm, Variant());
  // The description reads the step and the checked days from the page's state at confirm time.
  EXPECT_EQ(FormRule(), "Every 2 weeks on Tuesday, Wednesday");
  // view_ records how often each form property was set. A positive count means confirm wrote the
  // applied custom flag.
  EXPECT_TRUE(view_.sets[vm::kPropRecurringCustomApplied] > 0);
  ASSERT_EQ(Pops().size(), 1u);
  EXPECT_EQ(Pops()[0].route, kCustomRoute);

  // Month days, then the weekday of a week.
  page->Handle(custom_vm::kActionSelectFrequency, Variant(2));
  // Month index 19 is day 20. Day 3 is checked already because the start falls on the 3rd.
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":19,"checked":true})"));
  page->Handle(custom_vm::kActionConfirm, Variant());
  // The step of 2 chosen under the week frequency carries over to the month.
  EXPECT_EQ(FormRule(), "Every 2 months on days 3, 20");
  page->Handle(custom_vm::kActionSelectMonthType, Variant(1));
  page->Handle(custom_vm::kActionConfirm, Variant());
  // Month type 1 switches from days of the month to a weekday of the month. The 3rd lies within
  // the month's first seven days, so the start's Tuesday is the first Tuesday.
  EXPECT_EQ(FormRule(), "Every 2 months on the first Tuesday");
}

TEST_F(ScheduleRecurringPagesTest, CustomPageRefusesMalformedInput) {
  auto page = OpenPage(view_model_id::kPeriodMeetingCustomRepeatViewModel, kCustomRoute);
  // The form's data map is also accepted as the whole params, with no "recurring_custom_data"
  // wrapper.
  page->OnNewParams(FormData());  // the data may also come at the top level
  tarvix_test::LogCapture logs;
  // Frequency 3 lies outside Day, Week, Month and is refused with its own log.
  page->Handle(custom_vm::kActionSelectFrequency, Variant(3));
  // A negative step is refused, not clamped. Only a step above the limit is clamped, as the last
  // check shows.
  page->Handle(custom_vm::kActionSelectStep, Variant(-4));
  // The month type must be a number, so a string is refused.
  page->Handle(custom_vm::kActionSelectMonthType, Variant("by weekday"));
  // Under the day frequency there are no days to check, so this logs "no need set checked states",
  // as does re-checking index 2 below.
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":1,"checked":true})"));  // the day frequency
  page->Handle(custom_vm::kActionSelectFrequency, Variant(1));
  // Index 7 is past Saturday, the last of the week list's seven entries, and logs the illegal week
  // params message.
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":7,"checked":true})"));
  page->Handle(custom_vm::kActionToggleDay, Json(R"({"index":2,"checked":true})"));  // already checked
  EXPECT_EQ(logs.Count("illegal frequency params", 1), 1) << logs.Dump();
  EXPECT_EQ(logs.Count("illegal step params", 1), 1);
  EXPECT_EQ(logs.Count("illegal month type params", 1), 1);
  EXPECT_EQ(logs.Count("illegal week checked params", 1), 1);
  EXPECT_EQ(logs.Count("no need set checked states", 6), 2);
  page->Handle(custom_vm::kActionSelectStep, Variant(40));
  // 40 is above the default limit of 12, so the step becomes 12 instead of being refused.
  EXPECT_EQ(PageProp(custom_vm::kPropStepInfo).Get(custom_vm::kStepInfoStep), Variant(12u)) << "clamped";
}

// The answer's step is held to the limit of the answer's own frequency, not the form's old one.
TEST_F(ScheduleRecurringPagesTest, CustomAnswerHoldsTheStepToItsOwnFrequency) {
  // The day and month limits differ (30 against 3), so the case result shows which frequency's
  // limit was applied.
  limits_ = Json(R"({"day_step_limit":30,"month_step_limit":3})");
  const uint64_t form_id = FormData().Get(recurring_answer::kFormIdKey).GetUint64();
  struct Case {
    int32_t form_frequency;
    const char* answer;
    uint32_t step;
    const char* rule;
  };
  // First case: the form is on months (limit 3), and an answer of every 20 days keeps 20 under the
  // day limit of 30. Second case: the form is on days, and an answer of every 20 months is cut to
  // 3.
  const Case cases[] = {
      {2, R"({"recurring_frequency":0,"recurring_step":20})", 20, "Every 20 days"},
      {0, R"({"recurring_frequency":2,"recurring_step":20})", 3, "Every 3 months on day 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The form's old frequency is set first, so its limit differs from the answer's.
    Send(vm::kActionSelectPeriodRecurringFrequency, Variant(c.form_frequency));
    Variant answer = Json(c.answer);
    answer.Set(recurring_answer::kAnswerTypeKey, recurring_answer::kAnswerCustom);
    // The answer type and rule type 5 together mark a custom answer the form applies. The next
    // test shows that a custom answer with another rule type is not applied.
    answer.Set("selected_rule_type", 5);
    // Deliver reaches the form through its id alone, as a page would.
    ASSERT_TRUE(recurring_answer::Deliver(form_id, answer));
    EXPECT_EQ(Prop(vm::kPropRecurringStepList).Get("recurring_step"), Variant(c.step));
    // The month case still reads "day 3" because the start's day of the month is checked by
    // default.
    EXPECT_EQ(FormRule(), c.rule);
  }
}

TEST_F(ScheduleRecurringPagesTest, AnswersThatDoNotApplyChangeNothing) {
  const uint64_t form_id = FormData().Get(recurring_answer::kFormIdKey).GetUint64();
  // A zero id would not identify the form, so the deliveries below would prove nothing.
  ASSERT_NE(form_id, 0u);
  const Variant before = Prop(vm::kPropRecurringDesc);
  tarvix_test::LogCapture logs;
  // Deliver returns true because the form exists. Whether the answer is applied is a separate
  // question, shown by the unchanged description and the log.
  EXPECT_TRUE(recurring_answer::Deliver(
      form_id, Json(R"({"answer_type":"custom","selected_rule_type":4,"recurring_frequency":1,"recurring_step":3})")));
  // An unknown answer type is accepted and ignored as well.
  EXPECT_TRUE(recurring_answer::Deliver(form_id, Json(R"({"answer_type":"other"})")));
  EXPECT_EQ(Prop(vm::kPropRecurringDesc), before);
  EXPECT_TRUE(logs.Contains("custom rule not applied")) << logs.Dump();

  // A page whose form is gone answers nobody and stays open.
  auto page = OpenPage(view_model_id::kPeriodMeetingCustomRepeatViewModel, kCustomRoute);
  page->OnNewParams(FormData());
  view_model_->DetachView(&view_);
  // Dropping the form ends the only owner shown here, so its id no longer reaches a living form.
  view_model_.reset();
  page->Handle(custom_vm::kActionConfirm, Variant());
  // With no form to take the answer, confirm logs instead of answering.
  EXPECT_TRUE(logs.Contains("for the recurrence answer", 3)) << logs.Dump();
  // The page stays open: it does not pop when its answer found no form.
  EXPECT_TRUE(Pops().empty());
}

TEST_F(ScheduleRecurringPagesTest, SeriesEndPageChecksTheCountAndAnswersTheForm) {
  // Weekly, so the form's end-of-series rule has a repeating meeting to apply to.
  Send(vm::kActionSelectRecurringType, Variant(2));
  auto page = OpenPage(view_model_id::kScheduleUntilSettingViewModel, "tarvix://page/until_setting");
  // until_type 1 opens the page on the count rule. min_times and max_times shape the range and the
  // toast texts.
  Variant params = Json(R"({"until_type":1,"until_times":7,"min_times":1,"max_times":50,"time_zone_id":"Asia/Shanghai"})");
  // Without the form's id the page's confirm would have no form to answer.
  params.Set(recurring_answer::kFormIdKey, FormData().Get(recurring_answer::kFormIdKey));
  page->OnNewParams(params);
  EXPECT_EQ(PageProp(until_vm::kPropMainTitle), Variant("End repeat"));
  EXPECT_EQ(PageProp(until_vm::kPropToasts),
            Json(R"({"toast_min_times":"Enter a number of at least 1.",)"
                 R"("toast_max_times":"A series can have at most 50 occurrences.",)"
                 R"("toast_empty_times":"Enter the number of occurrences."})"));

  struct Case {
    const char* args;
    const char* toast;  // null: accepted
  };
  const Case cases[] = {
      {R"({"count":"","min_times":1,"max_times":50})", "Enter the number of occurrences."},
      {R"({"count":0,"min_times":1,"max_times":50})", "Enter a number of at least 1."},
      {R"({"count":51,"min_times":1,"max_times":50})", "A series can have at most 50 occurrences."},
      {R"({"count":"12","min_times":2,"max_times":20})", nullptr},
  };
  for (const Case& c : cases) {
    host_.ClearRecords();
    page->Handle(until_vm::kActionSetCount, Json(c.args));
    EXPECT_EQ(host_.LastToastText(), c.toast ? c.toast : "") << c.args;
  }
  // The toast text follows the new minimum of 2 given with the last count.
  EXPECT_EQ(PageProp(until_vm::kPropToasts).Get("toast_min_times"), Variant("Enter a number of at least 2."));
  page->Handle(until_vm::kActionConfirm, Variant());
  // Confirm sends the accepted count of 12, not the 7 the page opened with.
  EXPECT_EQ(FormUntil(), "Ends after 12 occurrences");

  // Rule value 0 is the end-date rule, whose item sits first in kPropRuleList.
  page->Handle(until_vm::kActionSelectRule, Json(R"({"value":0})"));
  page->Handle(until_vm::kActionSelectDate, Json(R"({"until_date":)" + std::to_string(At(kZone, 2026, 3, 3, 0, 0)) + "}"));
  const Variant date_item = PageProp(until_vm::kPropRuleList).At(0);
  // The picked midnight in the fixture's zone appears as that calendar date, split also into year,
  // month and day fields.
  EXPECT_EQ(date_item.Get("content"), Variant("Mar 3, 2026"));
  EXPECT_EQ(date_item.Get("year"), Variant(2026));
  EXPECT_EQ(date_item.Get("month"), Variant(3));
  EXPECT_EQ(date_item.Get("day"), Variant(3));
  EXPECT_EQ(date_item.Get("selected"), Variant(true));
  page->Handle(until_vm::kActionConfirm, Variant());
  EXPECT_EQ(FormUntil(), "Ends on Mar 3, 2026");
  // One pop per confirm, two in all.
  EXPECT_EQ(Pops().size(), 2u);

  tarvix_test::LogCapture logs;
  // Value 4 matches no rule and is refused.
  page->Handle(until_vm::kActionSelectRule, Json(R"({"value":4})"));
  // A negative date is refused. Together with the line above, this makes exactly two "invalid
  // params" logs.
  page->Handle(until_vm::kActionSelectDate, Json(R"({"until_date":-1})"));
  EXPECT_EQ(logs.Count("invalid params", 1), 2) << logs.Dump();
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
