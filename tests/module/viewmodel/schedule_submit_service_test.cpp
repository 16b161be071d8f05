// The schedule form against the meeting service kept in memory: a commit creates the meeting, a
// modification changes it (whole series or one occurrence), and the service's refusals reach the
// form as error states.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meeting_service/meeting_model_ids.h"
#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace ms = tarvix::meeting_service;

class ScheduleSubmitServiceTest : public ScheduleServiceTestBase {};

// ScheduleThroughForm returns the meeting item the form finished with; the checks then compare it
// with the record the service stored and with the share page the host was asked to open.
TEST_F(ScheduleSubmitServiceTest, CommitCreatesTheMeetingAndOpensTheShareWindow) {
  const Variant item = ScheduleThroughForm("Design review");
  ASSERT_EQ(Meetings().size(), 1u);
  const ms::MeetingRecord record = Meetings().front();
  EXPECT_EQ(record.subject, "Design review");
  EXPECT_EQ(record.password, kPassword);
  EXPECT_EQ(record.time_zone_id, kZone);
  EXPECT_EQ(record.begin_time, At(kZone, 2026, 2, 3, 10, 30));
  EXPECT_EQ(record.end_time, At(kZone, 2026, 2, 3, 11, 0));
  // The form was left without a recurrence, so the stored record has no rule and is a one-time
  // meeting.
  EXPECT_FALSE(record.rule.has_value());
  EXPECT_EQ(item.Get("meeting_id").GetUint64(), record.meeting_id);
  // The share info's meeting_code must equal the code the service gave the record, so it comes
  // from the reply and not from the form.
  EXPECT_EQ(Prop(vm::kPropShareInfo).Get("meeting_code"), Variant(record.meeting_code));
  EXPECT_FALSE(Prop(vm::kPropShareInfo).Get("general").GetString().empty());
  // ASSERT rather than EXPECT, because the route checks below dereference LastPush().
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, "tarvix://page/premeeting/share_meeting");
  EXPECT_EQ(host_.LastPush()->params.Get("router_params").Get("meeting_id"), item.Get("meeting_id"));
  // The refusal test below finds the lock list empty again after a failure.
  EXPECT_FALSE(view_model_->commit_lock_reasons().empty()) << "a scheduled form stays done";
}

// A 200-character subject is over the 128-character limit the service reports. The first commit
// fails with the service's own message, and the second commit, on the same form, still goes
// through.
TEST_F(ScheduleSubmitServiceTest, ServiceRefusalBecomesTheFormsErrorAndTheFormStaysUsable) {
  NewForm();
  CommitAndWait(FormRequest(std::string(200, 'x')));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed);
  EXPECT_EQ(view_model_->GetStatefulData().Get("error_msg"), Variant("subject is longer than 128 characters"));
  EXPECT_EQ(view_model_->GetStatefulData().Get("error_title"), Variant("Couldn't schedule the meeting"));
  // An empty lock list after the failure is what lets the second CommitAndWait reach the service
  // at all.
  EXPECT_TRUE(view_model_->commit_lock_reasons().empty());
  EXPECT_TRUE(Meetings().empty());

  CommitAndWait(FormRequest("Shorter"));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(Meetings().size(), 1u);
}

// Two forms waiting at once: each takes the result of its own request, not the first that comes.
TEST_F(ScheduleSubmitServiceTest, TwoFormsWaitingAtOnceEachGetTheirOwnMeeting) {
  NewForm();
  // other is a second, independent view model from the builder; Prop() reads only view_model_'s
  // view, so other gets its own recorder.
  auto other = std::dynamic_pointer_cast<ScheduleViewModel>(
      ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleViewModel));
  ASSERT_NE(other, nullptr);
  PropertyRecorder other_view;
  other->AttachView(&other_view);
  // Commit does not wait, so the first request is still pending when the second is sent, and both
  // replies are delivered by the single RunPostedTasks.
  Commit(FormRequest("First"));
  other->Handle(vm::kActionSchedule, FormRequest("Second"));
  RunPostedTasks();

  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(other->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(Prop(vm::kPropMeetingItem).Get("subject"), Variant("First"));
  // If replies went to whichever form waited first, both forms would show "First" here.
  EXPECT_EQ(other_view.last[vm::kPropMeetingItem].Get("subject"), Variant("Second"));
  EXPECT_EQ(Meetings().size(), 2u);
  // other_view is declared after other and so is destroyed first; it is detached here before that
  // happens.
  other->DetachView(&other_view);
}

TEST_F(ScheduleSubmitServiceTest, OneTimeMeetingIsModified) {
  const Variant item = ScheduleThroughForm("Design review");
  OpenForModify(item);
  SelectBegin(At(kZone, 2026, 2, 5, 14, 0));
  // Only the start is moved and the duration is left alone, so the 10:30–11:00 meeting becomes
  // 14:00–14:30.
  CommitAndWait(ModifyRequest(item, "Design review, Thursday"), vm::kActionModify);

  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
  // from_modify marks the finished state as the end of a modification, not of a new schedule.
  EXPECT_EQ(view_model_->GetStatefulData().Get("from_modify"), Variant(true));
  EXPECT_EQ(Prop(vm::kPropModifyFinished), Variant(true));
  const ms::MeetingRecord record = Record(item);
  EXPECT_EQ(record.subject, "Design review, Thursday");
  EXPECT_EQ(record.begin_time, At(kZone, 2026, 2, 5, 14, 0));
  EXPECT_EQ(record.end_time, At(kZone, 2026, 2, 5, 14, 30));
  // A modification replaces the stored meeting rather than adding one.
  EXPECT_EQ(Meetings().size(), 1u);
}

TEST_F(ScheduleSubmitServiceTest, WholeSeriesKeepsItsRuleUnlessChanged) {
  // Recurring type 2 with an occurrence count of 4 gives a weekly series from Tuesday 2026-02-03:
  // the 3rd, 10th, 17th and 24th.
  const Variant item = ScheduleThroughForm("Standup", [this] {
    Send(vm::kActionSelectRecurringType, Variant(2));
    Send(vm::kActionUntilTimes, Json(R"({"action":0,"value":4})"));
  });
  ASSERT_TRUE(item.Get("recurring_rule").IsMap());

  // Only the subject changes: the stored series stays as it is.
  OpenForModify(item);
  // On reopening, the recurrence descriptions are rebuilt from the stored rule.
  EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("recurring_rule_desc"), Variant("Weekly on Tuesday"));
  EXPECT_EQ(Prop(vm::kPropRecurringDesc).Get("until_rule_desc"), Variant("Ends after 4 occurrences"));
  CommitAndWait(ModifyRequest(item, "Standup (renamed)"), vm::kActionModify);
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(OccurrenceStarts(Record(item)), (std::vector<std::string>{"2026-02-03 10:30", "2026-02-10 10:30",
                                                                     "2026-02-17 10:30", "2026-02-24 10:30"}));

  // A longer series, then a different rule.
  OpenForModify(Prop(vm::kPropMeetingItem));
  // The form reopens on the item left by the last modification. Each action 1 adds one occurrence,
  // so the count of 4 becomes 6.
  Send(vm::kActionUntilTimes, Json(R"({"action":1})"));
  Send(vm::kActionUntilTimes, Json(R"({"action":1})"));
  CommitAndWait(ModifyRequest(item, "Standup"), vm::kActionModify);
  EXPECT_EQ(OccurrenceStarts(Record(item)).size(), 6u);

  OpenForModify(Prop(vm::kPropMeetingItem));
  // Type 1 with a count of 3 turns the series into a daily one: February 3, 4 and 5 at 10:30.
  Send(vm::kActionSelectRecurringType, Variant(1));
  Send(vm::kActionUntilTimes, Json(R"({"action":0,"value":3})"));
  CommitAndWait(ModifyRequest(item, "Standup"), vm::kActionModify);
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(OccurrenceStarts(Record(item)),
            (std::vector<std::string>{"2026-02-03 10:30", "2026-02-04 10:30", "2026-02-05 10:30"}));

  // Recurrence switched off: the series becomes one meeting.
  OpenForModify(Prop(vm::kPropMeetingItem));
  // Type -1 switches recurrence off. The rule is removed, and the series keeps only its first
  // start.
  Send(vm::kActionSelectRecurringType, Variant(-1));
  CommitAndWait(ModifyRequest(item, "Standup"), vm::kActionModify);
  EXPECT_FALSE(Record(item).rule.has_value());
  EXPECT_EQ(OccurrenceStarts(Record(item)).size(), 1u);
}

TEST_F(ScheduleSubmitServiceTest, OneOccurrenceOfASeriesIsMoved) {
  const Variant item = ScheduleThroughForm("Planning", [this] {
    Send(vm::kActionSelectRecurringType, Variant(2));
    Send(vm::kActionUntilTimes, Json(R"({"action":0,"value":3})"));
  });
  const ms::MeetingRecord record = Record(item);
  // The second of the three weekly occurrences starts at 10:30 on February 10. Its item carries
  // current_period_id, the decimal string of that start.
  const int64_t second = At(kZone, 2026, 2, 10, 10, 30);
  const Variant occurrence = service_->Item(record, ms::data_source::kQueryById, second);
  ASSERT_EQ(occurrence.Get("current_period_id"), Variant(std::to_string(second)));

  OpenForModify(occurrence, vm::kModifySceneOneOccurrence);
  EXPECT_EQ(Prop(vm::kPropScheduleMode), Variant(vm::kScheduleModeOneOccurrence));
  // Only this occurrence moves, to 15:00. The occurrences before and after it keep 10:30.
  SelectBegin(At(kZone, 2026, 2, 10, 15, 0));
  CommitAndWait(ModifyRequest(occurrence, "Planning"), vm::kActionModify);

  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
  const Variant finished = view_model_->GetStatefulData();
  // After the move the period id is still the original 10:30 start, so it names the occurrence by
  // its slot in the series. current_period_begin_time gives the new start.
  EXPECT_EQ(finished.Get("current_period_id"), Variant(std::to_string(second)));
  EXPECT_EQ(finished.Get("current_period_begin_time").GetInt64(), At(kZone, 2026, 2, 10, 15, 0));
  EXPECT_EQ(OccurrenceStarts(Record(item)),
            (std::vector<std::string>{"2026-02-03 10:30", "2026-02-10 15:00", "2026-02-17 10:30"}));
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
