// A stored series loaded into the schedule form: the rule and the count it keeps, and what the
// modify request carries for them.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"
#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace utils = tarvix_common::utils;

// Every month on the last Friday: bit 31, week 5, Friday.
constexpr uint32_t kLastFriday = utils::kMonthByWeekdayFlag | (5u << 8) | (1u << 5);

// The base members are made public so that the cases' lambdas, which reach the fixture through a
// pointer, can call them.
class ScheduleRecurringModifyTest : public ScheduleSubmitTestBase {
 public:
  // What a case's change uses.
  using ScheduleSubmitTestBase::meetings_;
  using ScheduleSubmitTestBase::Prop;
  using ScheduleSubmitTestBase::SelectBegin;
  using ScheduleSubmitTestBase::Send;

 protected:
  void SetUp() override {
    ScheduleSubmitTestBase::SetUp();
    Attach();
  }
  // Opens the whole series from the item of one occurrence, as the list's modify action does.
  void OpenSeries(const std::string& rule_json, int64_t first_start, int64_t shown_start) {
    // The rule holds the series' first start and a first end 30 minutes later. The item holds the
    // occurrence the form is opened from, which can be a later one.
    Variant rule = Json(rule_json);
    rule.Set("first_start_time", first_start);
    rule.Set("first_end_time", first_start + 1800);
    Variant item = Json(R"({"meeting_id":"7100","subject":"Retro","meeting_type":1,"time_zone_id":"Asia/Shanghai"})");
    item.Set("begin_time", static_cast<uint64_t>(shown_start));
    item.Set("end_time", static_cast<uint64_t>(shown_start + 1800));
    item.Set("recurring_rule", rule);
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    // The whole scene puts the form on the series rather than on one occurrence.
    args.Set("modify_scene", vm::kModifySceneWhole);
    Send(vm::kActionSetModifyMeetingInfo, args);
  }
  // Commits the renamed form as a modify of meeting 7100 and returns the recurring_rule from the
  // last input of call 6 on meetings_, which is the rule the request carried.
  Variant CommitModify() {
    Variant request = FormRequest("Retro (renamed)");
    request.Set("meeting_id", "7100");
    Commit(request, vm::kActionModify);
    return meetings_->LastInput(6).Get("recurring_rule");
  }
  std::string RuleDesc() { return Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc").GetString(); }
  std::string UntilDesc() { return Prop(vm::kPropRecurringDesc).Get("until_rule_desc").GetString(); }
};

// The series began on Friday Jan 30 (the last Friday); the form is opened on Feb 27, which is
// both the fourth and the last Friday of its month.
TEST_F(ScheduleRecurringModifyTest, LastWeekdayOfTheMonthIsKeptFromALaterOccurrence) {
  // The stored series is type 7 with kLastFriday, a step of 1 and a count of 6.
  const std::string stored = R"({"recurring_type":7,"recurring_step":1,"recurring_days":)" +
                             std::to_string(kLastFriday) + R"(,"until_type":1,"until_times":6})";
  const int64_t first = At(kZone, 2026, 1, 30, 10, 30);
  const int64_t shown = At(kZone, 2026, 2, 27, 10, 30);
  struct Case {
    const char* name;
    std::function<void(ScheduleRecurringModifyTest*)> change;
    const char* rule;
    uint32_t days;
  };
  // Each change runs on a freshly opened series. A rename, a longer count or a new step keep the
  // stored days. Confirming the custom page unchanged still sends the last Friday, not the fourth
  // Friday that Feb 27 also is. A start moved to Mar 6 becomes week 1. Counting by day of month
  // sends Feb 27 as bit 26, one less than the day.
  const Case cases[] = {
      {"a rename only", [](auto*) {}, "Every month on the last Friday", kLastFriday},
      {"a longer series",
       [](auto* t) { t->Send(vm::kActionUntilTimes, Json(R"({"action":1})")); },
       "Every month on the last Friday", kLastFriday},
      {"every two months",
       [](auto* t) { t->Send(vm::kActionSelectPeriodRecurringStep, Variant(2)); },
       "Every 2 months on the last Friday", kLastFriday},
      {"the custom page confirmed as it was",
       [](auto* t) {
         // The answer is built from the defaults the custom page was shown. It is marked custom,
         // its month type and checked list are copied into the fields an answer carries, and it is
         // delivered for this form's id.
         Variant answer = t->Prop(vm::kPropRecurringDefaultChecked);
         answer.Set(recurring_answer::kAnswerTypeKey, recurring_answer::kAnswerCustom);
         answer.Set("recurring_month_type", answer.Get("recurring_custom_month_type"));
         answer.Set("recurring_checked_states", answer.Get("recurring_custom_month_checked_list"));
         ASSERT_TRUE(recurring_answer::Deliver(answer.Get(recurring_answer::kFormIdKey).GetUint64(), answer));
       },
       "Every month on the last Friday", kLastFriday},
      {"moved to the first Friday of March",
       [](auto* t) { t->SelectBegin(At(kZone, 2026, 3, 6, 10, 30)); },
       "Every month on the first Friday", utils::kMonthByWeekdayFlag | (1u << 8) | (1u << 5)},
      {"by day of month instead",
       [](auto* t) { t->Send(vm::kActionSelectPeriodRecurringCustomMonthType, Variant(0)); },
       "Every month on day 27", 1u << 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenSeries(stored, first, shown);
    EXPECT_EQ(RuleDesc(), "Every month on the last Friday") << "as stored";
    EXPECT_EQ(Prop(vm::kPropRecurringDefaultChecked).Get("recurring_custom_month_week_checked_text"),
              Variant("On the last Friday"));
    c.change(this);
    EXPECT_EQ(RuleDesc(), c.rule);
    const Variant sent = CommitModify();
    EXPECT_EQ(sent.Get("recurring_days"), Variant(c.days));
    // Even after the start moves to March, the request keeps the first start from the stored rule.
    EXPECT_EQ(sent.Get("first_start_time"), Variant(first)) << "the series keeps its first day";
    // A zero result for meeting 7100 is fired before the next case reopens the series.
    meetings_->FireEvent(9, Json(R"({"result":0,"meeting_id":"7100"})"));
  }
}

TEST_F(ScheduleRecurringModifyTest, CountSentIsTheCountShown) {
  // The stored 40 is under the weekly and daily limits. The stored 80 is above the weekly and
  // monthly limits.
  limits_ = Json(R"({"weekly_times_limit":50,"monthly_times_limit":12,"daily_times_limit":60})");
  const std::string weekly_40 = R"({"recurring_type":2,"recurring_days":4,"until_type":1,"until_times":40})";
  const std::string weekly_80 = R"({"recurring_type":2,"recurring_days":4,"until_type":1,"until_times":80})";
  const int64_t first = At(kZone, 2026, 2, 3, 10, 30);
  struct Case {
    const char* name;
    const std::string& stored;
    std::function<void(ScheduleRecurringModifyTest*)> change;
    int32_t count;
  };
  // 40 stays for a rename and for a switch to daily's 60, but monthly's 12 lowers it. 80 stays for
  // a rename and after a config change from the host. The user's own step down, or a switch to
  // every two weeks, takes it to the weekly 50 rather than 79.
  const Case cases[] = {
      {"a rename keeps the stored count", weekly_40, [](auto*) {}, 40},
      {"a type with a lower limit lowers it", weekly_40,
       [](auto* t) { t->Send(vm::kActionSelectRecurringType, Variant(4)); }, 12},
      {"a type with a higher limit keeps it", weekly_40,
       [](auto* t) { t->Send(vm::kActionSelectRecurringType, Variant(0)); }, 40},
      {"a stored count above today's limit stays for a rename", weekly_80, [](auto*) {}, 80},
      {"new limits from the host do not lower the stored count", weekly_80,
       [](auto* t) { t->meetings_->FireEvent(vm::meeting_event::kPeriodMeetingConfigChanged, Variant::MakeMap()); },
       80},
      {"the user's own edit of it meets the limit", weekly_80,
       [](auto* t) { t->Send(vm::kActionUntilTimes, Json(R"({"action":2})")); }, 50},
      {"another type's limit applies to it", weekly_80,
       [](auto* t) { t->Send(vm::kActionSelectRecurringType, Variant(3)); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened on its first occurrence, so the first and shown starts are the same.
    OpenSeries(c.stored, first, first);
    c.change(this);
    EXPECT_EQ(UntilDesc(), "Ends after " + std::to_string(c.count) + " occurrences");
    // In every case the request's count matches the description.
    EXPECT_EQ(CommitModify().Get("until_times"), Variant(c.count));
    meetings_->FireEvent(9, Json(R"({"result":0,"meeting_id":"7100"})"));
  }
}

// Sent as loaded, these would change the whole series or turn it into a one-time meeting.
TEST_F(ScheduleRecurringModifyTest, ModifyThatWouldReachMoreThanWasOpenedIsRefused) {
  constexpr char kWeekly[] = R"({"recurring_type":2,"recurring_days":4,"until_type":1,"until_times":5})";
  constexpr char kUnknownOccurrence[] =
      "It isn't known which occurrence this is, so it can't be changed. Close this window and open the occurrence "
      "again from the meeting list.";
  constexpr char kUnreadableRule[] =
      "This meeting's repeat rule can't be read, so the series can't be changed here. Close this window and try "
      "again later.";
  struct Case {
    const char* name;
    int32_t scene;
    const char* item_extra;  // merged into a weekly series' item
    const char* rule;        // the "recurring_rule" handed with the item; null: none
    const char* error;       // null: sent
    const char* log;
  };
  // For one occurrence, a missing or empty period id is refused. The series is refused for an
  // unknown type, for no rule, or for a rule that is not a map, even when a period id is present.
  // Only the numeric period id goes through, and it is sent as a string.
  const Case cases[] = {
      {"one occurrence without its period id", vm::kModifySceneOneOccurrence, "{}", kWeekly, kUnknownOccurrence,
       "the occurrence has no current_period_id"},
      {"one occurrence with an empty period id", vm::kModifySceneOneOccurrence, R"({"current_period_id":""})",
       kWeekly, kUnknownOccurrence, "the occurrence has no current_period_id"},
      {"a series with an unknown rule type", vm::kModifySceneWhole, "{}", R"({"recurring_type":9})",
       kUnreadableRule, "unknown recurring_type 9"},
      {"a series without its rule", vm::kModifySceneWhole, "{}", nullptr, kUnreadableRule, "a series without one"},
      {"one occurrence of a series with an unreadable rule", vm::kModifySceneOneOccurrence,
       R"({"current_period_id":"1770690600"})", "[]", kUnreadableRule, "recurring_rule is not a map"},
      {"one occurrence with its period id", vm::kModifySceneOneOccurrence, R"({"current_period_id":1770690600})",
       kWeekly, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh view model and an empty call record, so call counts start from zero.
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    meetings_->ClearCalls();
    Attach();
    tarvix_test::LogCapture logs;
    Variant item = Json(R"({"meeting_id":"7100","subject":"Retro","meeting_type":1,"time_zone_id":"Asia/Shanghai"})");
    item.Set("begin_time", static_cast<uint64_t>(At(kZone, 2026, 2, 10, 10, 30)));
    item.Set("end_time", static_cast<uint64_t>(At(kZone, 2026, 2, 10, 11, 0)));
    const Variant extra = Json(c.item_extra);
    // The case's extra keys are copied onto the item, overwriting any key with the same name.
    for (const auto& [key, value] : extra.AsMap()) item.Set(key, value);
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    args.Set("modify_scene", c.scene);
    // Here the rule travels beside the item instead of inside it, and a null rule becomes an empty
    // Variant.
    args.Set("recurring_rule", c.rule ? Json(c.rule) : Variant());
    Send(vm::kActionSetModifyMeetingInfo, args);

    Variant request = FormRequest("Retro (renamed)");
    request.Set("meeting_id", "7100");
    Commit(request, vm::kActionModify);
    // On success exactly one call goes out, carrying the period id.
    if (!c.error) {
      ASSERT_EQ(meetings_->CallCount(6), 1);
      EXPECT_EQ(meetings_->LastInput(6).Get("period_id"), Variant("1770690600"));
      continue;
    }
    // Refusal happens before any call goes out. The state turns failed with the action, the
    // message and a fixed title, the reason is logged, and no commit lock is left held.
    EXPECT_EQ(meetings_->CallCount(6), 0);
    Variant expected = Variant::MakeMap();
    expected.Set("action", vm::kActionModify);
    expected.Set("error_msg", c.error);
    expected.Set("error_title", "Couldn't update the meeting");
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed);
    EXPECT_EQ(view_model_->GetStatefulData(), expected);
    EXPECT_TRUE(logs.Contains(c.log)) << logs.Dump();
    EXPECT_TRUE(view_model_->commit_lock_reasons().empty());
  }
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
