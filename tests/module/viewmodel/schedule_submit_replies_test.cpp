// The schedule form's handling of the meeting model's replies: synchronous refusals, the final
// schedule and modify events, the share step, and events that are not the form's.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/feedback/feedback_presenter.h"
#include "schedule_submit_fixture.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

// The error titles the stateful data carries for a failed schedule and for a failed modify.
constexpr char kScheduleFailedTitle[] = "Couldn't schedule the meeting";
constexpr char kModifyFailedTitle[] = "Couldn't update the meeting";
// The message used whenever a reply has no usable error_msg, whether it is absent or empty.
constexpr char kGeneric[] = "Something went wrong. Try again later.";
// The route pushed after a successful schedule or modify.
constexpr char kShareRoute[] = "tarvix://page/premeeting/share_meeting";

class ScheduleSubmitRepliesTest : public ScheduleSubmitTestBase {
 protected:
  // Loads a one-time meeting of the store into the form for modification.
  void LoadForModify(const std::string& extra = "") {
    // The item's meeting_id is a string, while the modify events below send it as a number or a
    // string; the form treats both as the same meeting.
    Variant item = Json(R"({"meeting_id":"8800","meeting_code":"880012345","subject":"Weekly sync",)"
                        R"("meeting_type":0,"time_zone_id":"Asia/Shanghai"})" );
    item.Set("begin_time", static_cast<uint64_t>(At(kZone, 2026, 2, 4, 15, 0)));
    item.Set("end_time", static_cast<uint64_t>(At(kZone, 2026, 2, 4, 16, 0)));
    // The extra JSON's keys are written over the item's, so a case can replace begin_time,
    // end_time or add pay_meeting_type.
    if (!extra.empty()) {
      const Variant fields = Json(extra);
      for (const auto& [key, value] : fields.AsMap()) item.Set(key, value);
    }
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    Send(vm::kActionSetModifyMeetingInfo, args);
  }
  // The id and code match the loaded item, and modify_from is 1, where the fixture's schedule
  // request uses 3.
  Variant ModifyRequest() {
    Variant request = FormRequest("Weekly sync, moved");
    request.Set("meeting_id", "8800");
    request.Set("meeting_code", "880012345");
    request.Set("modify_from", 1);
    return request;
  }
  // The event carries no request_token, so it can only match the pending schedule by meeting_id
  // 4242, the id the scripted schedule reply names. It also includes share_info, so no share query
  // follows.
  Variant ScheduledEvent(int32_t result) {
    Variant event = Json(R"({"meeting_id":"4242","meeting_item":{"meeting_id":4242,"meeting_code":"424212345",)"
                         R"("meeting_type":0,"subject":"Design review"},"share_info":{"general":"G","simple":"S"}})");
    event.Set("result", result);
    return event;
  }
  bool CommitEnabled() { return view_model_->commit_lock_reasons().empty(); }
  // The routes the host was asked to push, in order.
  std::vector<std::string> Pushed() {
    std::vector<std::string> routes;
    for (const auto& push : host_.pushes()) routes.push_back(push.route);
    return routes;
  }
};

TEST_F(ScheduleSubmitRepliesTest, SynchronousRefusalBecomesTheErrorState) {
  struct Case {
    bool modify;
    const char* reply;  // null: the model does not answer
    const char* message;
    const char* title;
    const char* log;
  };
  // Result 12 has its own wording for each action. Other codes use the reply's error_msg when it
  // is non-empty, and the generic message otherwise. A model that does not answer also gets the
  // generic message.
  const Case cases[] = {
      {false, R"({"result":12})",
       "The meeting can't be scheduled with these details. Check the subject and settings, then try again.",
       kScheduleFailedTitle, "action[kActionSchedule], result[12], error_msg["},
      {false, R"({"result":4001,"error_msg":"subject is empty"})", "subject is empty", kScheduleFailedTitle,
       "action[kActionSchedule], result[4001], error_msg[subject is empty]"},
      {false, R"({"result":4001})", kGeneric, kScheduleFailedTitle, "result[4001]"},
      {false, nullptr, kGeneric, kScheduleFailedTitle, "meeting model call 1 failed"},
      {true, R"({"result":12})",
       "The meeting can't be changed with these details. Check the subject and settings, then try again.",
       kModifyFailedTitle, "action[kActionModify], result[12], error_msg["},
      {true, R"({"result":4004,"error_msg":"no meeting 8800"})", "no meeting 8800", kModifyFailedTitle,
       "action[kActionModify], result[4004]"},
      {true, R"({"result":4500,"error_msg":""})", kGeneric, kModifyFailedTitle, "result[4500]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply ? c.reply : "no answer");
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    cell().events.clear();
    // Call 6 carries the modify request and call 1 the schedule request.
    const int call = c.modify ? 6 : 1;
    if (c.reply) {
      (c.modify ? modify_reply_ : schedule_reply_) = Json(c.reply);
      // The handler is set again so it returns the member just set to this case's reply.
      meetings_->SetHandler(call, [this, call](const Variant&, Variant* output) {
        *output = call == 6 ? modify_reply_ : schedule_reply_;
        return true;
      });
    } else {
      // Returning false makes the model call itself fail.
      meetings_->SetHandler(call, [](const Variant&, Variant*) { return false; });
    }
    Attach();
    // A modify commit needs a loaded item first.
    if (c.modify) LoadForModify();
    tarvix_test::LogCapture logs;
    Commit(c.modify ? ModifyRequest() : FormRequest(), c.modify ? vm::kActionModify : vm::kActionSchedule);

    const int action = c.modify ? vm::kActionModify : vm::kActionSchedule;
    // The stateful data must equal exactly these three keys.
    Variant expected = Variant::MakeMap();
    expected.Set("action", action);
    expected.Set("error_msg", c.message);
    expected.Set("error_title", c.title);
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed);
    EXPECT_EQ(view_model_->GetStatefulData(), expected);
    EXPECT_TRUE(logs.Contains(c.log)) << logs.Dump();
    // The post-finished cell event fires once even on a synchronous refusal, and it carries the
    // action.
    const auto post = cell().Inputs(c.modify ? vm::kEventPostModifyFinished : vm::kEventPostScheduleFinished);
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].Get("action"), Variant(action));
    // After the refusal the form is unlocked, with no loading left on screen.
    EXPECT_TRUE(CommitEnabled());
    EXPECT_TRUE(host_.visible_loadings().empty());
  }
}

TEST_F(ScheduleSubmitRepliesTest, FinalScheduleEventCodes) {
  struct Case {
    const char* name;
    Variant event;
    int state;
    bool unlocked;
  };
  // An unlisted code marked is_handled is treated like 21301 and 21306. Only acceptance leaves the
  // commit locked.
  Variant handled = ScheduledEvent(30001);
  handled.Set("is_handled", true);
  Variant failed = ScheduledEvent(7);
  failed.Set("error_msg", "quota reached");
  const Case cases[] = {
      {"accepted", ScheduledEvent(0), vm::kStateFinished, false},
      {"21301", ScheduledEvent(21301), vm::kStateHandled, true},
      {"21306", ScheduledEvent(21306), vm::kStateHandled, true},
      {"marked handled by the host", handled, vm::kStateHandled, true},
      {"refused", failed, vm::kStateFailed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    cell().events.clear();
    host_.ClearRecords();
    analytics_.Clear();
    notify_->ClearCalls();
    Attach();
    Commit(FormRequest());
    // The commit is locked while the request waits for event 1.
    ASSERT_FALSE(CommitEnabled());
    meetings_->FireEvent(1, c.event);

    EXPECT_EQ(view_model_->GetStatefulState(), c.state);
    EXPECT_EQ(CommitEnabled(), c.unlocked);
    // The model installed as notify_ gets exactly one call 1 with is_finished true, whatever the
    // outcome.
    ASSERT_EQ(notify_->CallCount(1), 1);
    EXPECT_EQ(notify_->LastInput(1).Get("is_finished"), Variant(true));
    EXPECT_EQ(notify_->LastInput(1).Get("action"), Variant(vm::kActionSchedule));
    EXPECT_EQ(cell().Inputs(vm::kEventPostScheduleFinished).size(), 1u);
    EXPECT_TRUE(analytics_.Has("schedule_meeting_result_data_report"));
    if (c.state == vm::kStateFailed) {
      EXPECT_EQ(view_model_->GetStatefulData(),
                Json(R"({"action":273408789,"error_msg":"quota reached","error_title":"Couldn't schedule the meeting"})"));
    }
    // On success the item and share info become properties, and the share route is pushed with the
    // meeting_id as an unsigned number.
    if (c.state == vm::kStateFinished) {
      EXPECT_EQ(view_model_->GetStatefulData(), Json(R"({"action":273408789,"from_modify":false})"));
      EXPECT_TRUE(analytics_.Has("schedule_success"));
      EXPECT_EQ(Prop(vm::kPropMeetingItem).Get("meeting_code"), Variant("424212345"));
      EXPECT_EQ(Prop(vm::kPropShareInfo), Json(R"({"general":"G","simple":"S"})"));
      ASSERT_EQ(Pushed(), std::vector<std::string>{kShareRoute});
      EXPECT_EQ(host_.LastPush()->params.Get("router_params").Get("meeting_id"), Variant(4242u));
    } else {
      EXPECT_TRUE(Pushed().empty());
      EXPECT_FALSE(analytics_.Has("schedule_success"));
    }
  }
}

TEST_F(ScheduleSubmitRepliesTest, CardUseIsReportedWithTheOutcome) {
  Attach();
  OfferCards(R"([{"card_id":"c-1","expire_time":1900000000,"upgrade_capacity":500}])");
  Send(vm::kActionUpdateSelectedCardId, Variant("c-1"));
  Commit(FormRequest());
  ASSERT_EQ(meetings_->LastInput(1).Get("capacity_card_id"), Variant("c-1"));
  // Refusal code 9 reports result "0", with the type taken from the card's upgrade_capacity of
  // 500.
  meetings_->FireEvent(1, ScheduledEvent(9));
  EXPECT_EQ(analytics_.LastProperties("schedulemeetingpage_null_null_numberlimit_useexperiencecard_null_set"),
            Json(R"({"result":"0","type":500})"));
  // The refusal unlocked the form, so this second commit is sent.
  Commit(FormRequest());
  meetings_->FireEvent(1, ScheduledEvent(0));
  EXPECT_EQ(analytics_.LastProperties("schedulemeetingpage_null_null_numberlimit_useexperiencecard_null_set"),
            Json(R"({"result":"1","type":500})"));
}

TEST_F(ScheduleSubmitRepliesTest, EnrolmentMeetingOpensItsInfoPage) {
  Attach();
  Variant request = FormRequest();
  // An admission type of 1 sends the success to the meeting-info page instead of the share route,
  // with the id as a string.
  request.Set("meeting_admission_type", 1);
  Commit(request);
  meetings_->FireEvent(1, ScheduledEvent(0));
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, "tarvix://page/premeeting/meetinginfo");
  EXPECT_EQ(host_.LastPush()->params,
            Json(R"({"open_share_board":true,"from_schedule_succeed":true,"pop_to_root":true,)"
                 R"("path_meeting_info_id":"4242","path_meeting_info_type":0})"));
}

TEST_F(ScheduleSubmitRepliesTest, ShareContentIsAskedForWhenTheEventHasNone) {
  Attach();
  Commit(FormRequest());
  Variant event = ScheduledEvent(0);
  // Without share_info the form asks call 17 for it, giving the meeting_id and share_type 1.
  event.Remove("share_info");
  meetings_->FireEvent(1, event);
  ASSERT_EQ(meetings_->CallCount(17), 1);
  EXPECT_EQ(meetings_->LastInput(17), Json(R"({"meeting_id":4242,"share_type":1})"));

  tarvix_test::LogCapture logs;
  // An answer for another meeting, a nonzero ret_code and a null answer all leave the share
  // property null; only the null answer is logged.
  meetings_->FireEvent(17, Json(R"({"meeting_id":999,"ret_code":0,"general":"other"})"));
  meetings_->FireEvent(17, Json(R"({"meeting_id":4242,"ret_code":4004})"));
  meetings_->FireEvent(17, Variant());
  EXPECT_TRUE(Prop(vm::kPropShareInfo).IsNull());
  EXPECT_TRUE(logs.Contains("get meeting share unexpected null!", 1)) << logs.Dump();
  // The matching answer sets the property to its meeting_id, general and simple, without ret_code.
  meetings_->FireEvent(17, Json(R"({"meeting_id":4242,"ret_code":0,"general":"G2","simple":"S2"})"));
  EXPECT_EQ(Prop(vm::kPropShareInfo), Json(R"({"meeting_id":4242,"general":"G2","simple":"S2"})"));
}

TEST_F(ScheduleSubmitRepliesTest, FailedInvitationsOfferToLeaveTheForm) {
  Attach();
  Commit(FormRequest());
  Variant event = ScheduledEvent(0);
  // An invite_list_result whose result is 3 turns the success into an alert.
  event.Set("invite_list_result", Json(R"({"result":3})"));
  meetings_->FireEvent(1, event);
  ASSERT_NE(host_.LastAlert(), nullptr);
  EXPECT_EQ(host_.LastAlert()->title, "Invitations not sent");
  tarvix_test::LogCapture logs;
  // The positive button leaves the form, which is reported as a cancel click.
  host_.PressLastAlertButton(framework::kAlertButtonPositive);
  EXPECT_TRUE(logs.Contains("invite member interface failed to return, click alert exit schedule meeting"))
      << logs.Dump();
  EXPECT_TRUE(analytics_.Has("e#schedule_meeting#cancel#click")) << "the form closes";
}

TEST_F(ScheduleSubmitRepliesTest, ModifyIsAcceptedThenFinished) {
  Attach();
  // The loaded item's pay_meeting_type reaches the modify request.
  LoadForModify(R"({"pay_meeting_type":0})");
  Variant request = ModifyRequest();
  request.Set("modify_it_meeting", 1);
  Commit(request, vm::kActionModify);

  ASSERT_EQ(meetings_->CallCount(6), 1);
  const Variant sent = meetings_->LastInput(6);
  EXPECT_EQ(sent.Get("pay_meeting_type"), Variant(0));
  // An integer modify_it_meeting is sent as uint32 1.
  EXPECT_EQ(sent.Get("modify_it_meeting"), Variant(1u));
  EXPECT_EQ(sent.Get("modify_it_meeting").type(), Variant::Type::kUint32);
  EXPECT_EQ(sent.Get("begin_time"), request.Get("begin_time")) << "the view's times";
  EXPECT_FALSE(sent.Has("recurring_rule"));
  EXPECT_TRUE(analytics_.Has("schedule_modify_request"));
  EXPECT_EQ(cell().Inputs(vm::kEventPreModifyFinished).size(), 1u);
  // The synchronous result 0 only moves the form to the accepted state; it stays locked until the
  // final events arrive.
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateModifyAccepted);
  EXPECT_EQ(Prop(vm::kPropModifyResult), Json(R"({"result":0,"action":461105376})"));
  EXPECT_FALSE(CommitEnabled());

  // Event 9 about meeting 9999 leaves the accepted state unchanged.
  meetings_->FireEvent(9, Json(R"({"result":0,"meeting_id":"9999"})"));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateModifyAccepted) << "another meeting's change";

  const Variant done = Json(R"({"result":0,"meeting_id":8800,"meeting_item":{"meeting_id":8800,"subject":"Weekly sync, moved"}})");
  meetings_->FireEvent(9, done);
  // Event 6 arriving after event 9 adds no second success; modify_success is counted once.
  meetings_->FireEvent(6, done);
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
  EXPECT_EQ(view_model_->GetStatefulData(),
            Json(R"({"action":461105376,"from_modify":true,"should_show_live_url":false,"enable_live_before_meeting":false})"));
  EXPECT_EQ(Prop(vm::kPropModifyFinished), Variant(true));
  EXPECT_EQ(analytics_.Count("modify_success"), 1);
  EXPECT_EQ(analytics_.LastProperties("schedule_modify_result"), Json(R"({"result":0,"error_msg":""})"));
  EXPECT_EQ(cell().Inputs(vm::kEventPostModifyFinished).size(), 1u);
  EXPECT_EQ(Pushed(), std::vector<std::string>{kShareRoute});
}

// The modify result is reported by the completion (event 9) and by the result step, which runs
// once, on event 6 or on event 9, whichever comes first.
TEST_F(ScheduleSubmitRepliesTest, ModifyResultIsReportedByTheCompletionAndByTheResultStep) {
  struct Case {
    std::vector<int> events;
    std::vector<int> reports;  // "schedule_modify_result" count after each event
  };
  // With 9 then 6, event 9 reports twice (completion and result step) and 6 adds nothing. With 6
  // then 9, the counts go 1 and then 2.
  const Case cases[] = {{{9, 6}, {2, 2}}, {{6, 9}, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events[0]);
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    analytics_.Clear();
    Attach();
    LoadForModify();
    Commit(ModifyRequest(), vm::kActionModify);
    const Variant done = Json(R"({"result":0,"meeting_id":8800,"meeting_item":{"meeting_id":8800}})");
    for (size_t i = 0; i < c.events.size(); ++i) {
      meetings_->FireEvent(c.events[i], done);
      EXPECT_EQ(analytics_.Count("schedule_modify_result"), c.reports[i]) << "after event " << c.events[i];
    }
    EXPECT_EQ(analytics_.LastProperties("schedule_modify_result"), Json(R"({"result":0,"error_msg":""})"));
    EXPECT_EQ(analytics_.Count("modify_success"), 1);
  }
}

TEST_F(ScheduleSubmitRepliesTest, ModifyRefusedInTheFinalEvent) {
  Attach();
  LoadForModify();
  Commit(ModifyRequest(), vm::kActionModify);
  // A refusal in event 9 fails the form, unlocks it and reports the code with its message, with no
  // success event.
  meetings_->FireEvent(9, Json(R"({"result":4500,"meeting_id":"8800","error_msg":"the meeting could not be saved"})"));
  EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFailed);
  EXPECT_EQ(view_model_->GetStatefulData(),
            Json(R"({"action":461105376,"error_msg":"the meeting could not be saved","error_title":"Couldn't update the meeting"})"));
  EXPECT_TRUE(CommitEnabled());
  EXPECT_EQ(analytics_.LastProperties("schedule_modify_result"),
            Json(R"({"result":4500,"error_msg":"the meeting could not be saved"})"));
  EXPECT_FALSE(analytics_.Has("modify_success"));
}

TEST_F(ScheduleSubmitRepliesTest, PaidMeetingThatAlreadyStartedCannotBeModified) {
  Attach();
  // The loaded paid meeting starts before the pinned clock, so the start check stops the commit
  // before call 6.
  LoadForModify(R"({"pay_meeting_type":1,"begin_time":1769907600,"end_time":1769911200})");  // Feb 1, 09:00
  tarvix_test::LogCapture logs;
  Commit(ModifyRequest(), vm::kActionModify);
  EXPECT_EQ(meetings_->CallCount(6), 0);
  EXPECT_EQ(host_.LastToastText(), "The start time can't be earlier than the current time.");
  EXPECT_TRUE(logs.Contains("schedule meeting failed begin time early than now, begin_min_time: ")) << logs.Dump();
}

TEST_F(ScheduleSubmitRepliesTest, EventsThatAreNotTheFormsChangeNothing) {
  Attach();
  tarvix_test::LogCapture logs;
  // With nothing pending, events 1, 9 and 6 leave the state at 0, push nothing and are logged.
  meetings_->FireEvent(1, ScheduledEvent(0));
  meetings_->FireEvent(9, Json(R"({"result":0,"meeting_id":"8800"})"));
  meetings_->FireEvent(6, Json(R"({"result":0,"meeting_id":"8800"})"));
  EXPECT_EQ(view_model_->GetStatefulState(), 0);
  EXPECT_TRUE(host_.pushes().empty());
  EXPECT_TRUE(logs.Contains("no schedule of this form is waiting")) << logs.Dump();

  // Once the form is gone, its pending schedule's answer reaches nobody.
  Commit(FormRequest());
  // The view is detached and the only owner dropped; the weak pointer proves the form is
  // destroyed, so the events below find no form to reach.
  view_model_->DetachView(&view_);
  std::weak_ptr<ScheduleViewModel> weak = view_model_;
  view_model_.reset();
  ASSERT_TRUE(weak.expired());
  meetings_->FireEvent(1, ScheduledEvent(0));
  meetings_->FireEvent(1, ScheduledEvent(7));
  EXPECT_TRUE(host_.pushes().empty());
  EXPECT_EQ(notify_->CallCount(1), 0);
}

// While a request waits for its result, no commit sends another, and only that request's own
// final events finish it: by the token handed back, else by the meeting it is about.
TEST_F(ScheduleSubmitRepliesTest, OneSubmissionAtATimeAndEachResultFindsItsOwnRequest) {
  struct Case {
    bool modify;
    const char* meeting_id;
    int result_event;
  };
  // The schedule result arrives on event 1. A modify's arrives on event 9, or on event 6 followed
  // by 9.
  const Case cases[] = {{false, "4242", 1}, {true, "8800", 9}, {true, "8800", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.result_event) + (c.modify ? " modify" : " schedule"));
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    meetings_->ClearCalls();
    host_.ClearRecords();
    analytics_.Clear();
    Attach();
    if (c.modify) LoadForModify();
    const int call = c.modify ? 6 : 1;
    Commit(c.modify ? ModifyRequest() : FormRequest(), c.modify ? vm::kActionModify : vm::kActionSchedule);
    ASSERT_EQ(meetings_->CallCount(call), 1);
    // The token is read from the request the form sent, and it must not be empty.
    const std::string token = meetings_->LastInput(call).Get("request_token").GetString();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(false)) << "the done button waits with the request";

    tarvix_test::LogCapture logs;
    // Both further commits are ignored while the first waits, and each one is logged.
    Commit(FormRequest("Again"));
    Commit(ModifyRequest(), vm::kActionModify);
    EXPECT_EQ(meetings_->CallCount(1) + meetings_->CallCount(6), 1);
    EXPECT_EQ(logs.Count("commit ignored", 3), 2) << logs.Dump();

    const int waiting = view_model_->GetStatefulState();
    // These events carry the same meeting with a foreign token, another meeting with no token, and
    // no meeting at all. None of them finishes the form, so a mismatched token outweighs a
    // matching meeting_id.
    const std::string others[] = {
        std::string(R"({"result":0,"meeting_id":)") + c.meeting_id + R"(,"request_token":"schedule-form-0"})",
        R"({"result":0,"meeting_id":5151})",
        R"({"result":0})",
    };
    for (const std::string& other : others) {
      meetings_->FireEvent(c.result_event, Json(other));
      EXPECT_EQ(view_model_->GetStatefulState(), waiting) << other;
    }
    EXPECT_TRUE(Pushed().empty());
    EXPECT_FALSE(analytics_.Has("modify_success"));
    EXPECT_EQ(Prop(vm::kPropCommitEnabled), Variant(false));

    // The own event carries both the token and the meeting_id.
    Variant mine = c.modify ? Json(R"({"result":0,"meeting_item":{"meeting_id":8800}})") : ScheduledEvent(0);
    mine.Set("meeting_id", c.meeting_id);
    mine.Set("request_token", token);
    meetings_->FireEvent(c.result_event, mine);
    // Event 6 records the success, but the form finishes only once event 9 arrives.
    if (c.result_event == 6) {
      EXPECT_TRUE(analytics_.Has("modify_success"));
      meetings_->FireEvent(9, mine);
    }
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished);
    EXPECT_EQ(Pushed(), std::vector<std::string>{kShareRoute});
  }
}

TEST_F(ScheduleSubmitRepliesTest, TeamsMeetingIdJoinsTheRequestOnceFetched) {
  Attach();
  meetings_->SetReply(31, Variant(true));
  auto contributes = view_model_->GetContributes();
  // The first query command is handled; a second one while the query is pending makes no new call
  // 31.
  ASSERT_TRUE(contributes->HandleExtensionCommand(vm::kCommandQueryMsMeetingIdInfo, Json("{}"), nullptr));
  contributes->HandleExtensionCommand(vm::kCommandQueryMsMeetingIdInfo, Json("{}"), nullptr);
  EXPECT_EQ(meetings_->CallCount(31), 1) << "one query at a time";
  // The fetched id goes to the cell as an update event, and the next schedule request carries it.
  meetings_->FireEvent(31, Json(R"({"result":0,"ms_meeting_id":"ms-77"})"));
  const auto updates = cell().CommonEvents("update_ms_meeting_id_info");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].Get("param"), Json(R"({"ms_meeting_id":"ms-77"})"));
  Commit(FormRequest());
  EXPECT_EQ(meetings_->LastInput(1).Get("ms_meeting_id"), Variant("ms-77"));
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
