// ScheduleMeetingViewModel, the schedule button of the home page, against scripted application
// models and the recording host.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/feedback/feedback_presenter.h"
#include "framework/viewmodel/view.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/schedule_meeting_view_model_builder.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model_ids.h"
#include "framework/tarvix/module_extension.h"
#include "support/analytics_recorder.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "support/json_variant.h"
#include "support/recording_view.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;

// kButton is the property id under which the view model publishes the button state, read back from
// view_.last. kClick is the command id that acts as a button click.
constexpr int kButton = 701183122;
constexpr int kClick = 96172140;
constexpr char kScheduleRoute[] = "tarvix://page/premeeting/schedule";
// Configuration key holding the meeting type. In these cases a regular click stores 0 and a
// private click stores 1.
constexpr char kType[] = "schedule.meeting.type";

using tarvix_test::Json;

using tarvix_test::PropertyRecorder;

// Installs four fake models and scripts a signed-in user, private meetings unavailable, and a
// linked profile named Ada. The configuration model is backed by config_ so that the view model's
// reads and writes of the meeting type can be checked.
class ScheduleMeetingViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    account_ = FakeAppModel::Install(504);
    meetings_ = FakeAppModel::Install(505);
    configure_ = FakeAppModel::Install(517);
    profile_ = FakeAppModel::Install(537);

    SetSignedIn(true);
    SetPrivateMeetingAvailable(false);
    SetProfile(R"({"nickname":"Ada","is_bind_velbo":true})");
    // The configuration model as the host keeps it: values by key.
    configure_->SetHandler(3, [this](const Variant& input, Variant* output) {
      auto it = config_.find(input.Get("key").GetString());
      *output = it == config_.end() ? input.Get("def_value") : it->second;
      return true;
    });
    // Request 4 merges every entry of the input map into config_, overwriting existing keys.
    configure_->SetHandler(4, [this](const Variant& input, Variant*) {
      for (const auto& entry : input.AsMap()) config_[entry.first] = entry.second;
      return true;
    });
    // The type is seeded with 1 so that a regular click's write of 0 can be seen.
    config_[kType] = Variant(1);
  }

  void TearDown() override {
    // Tests that detach inside their loops reach this point with the view already detached, so a
    // repeated DetachView must be harmless.
    if (view_model_) view_model_->DetachView(&view_);
  }

  void SetSignedIn(bool signed_in) {
    // Signed in is scripted as auth_state 2 and signed out as 0; auth_type stays 1 in both cases.
    account_->SetReply(10, Json(signed_in ? R"({"auth_state":2})" : R"({"auth_state":0})"));
    account_->SetReply(3, Json(R"({"auth_type":1})"));
  }
  void SetPrivateMeetingAvailable(bool available) { meetings_->SetReply(26, Variant(available)); }
  void SetProfile(const std::string& json) { profile_->SetReply(12, Json(json)); }

  // Builds the view model as the host does and attaches a view to it.
  void Attach() {
    view_model_ = std::dynamic_pointer_cast<ScheduleMeetingViewModel>(
        ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleMeetingViewModel));
    ASSERT_NE(view_model_, nullptr);
    view_model_->AttachView(&view_);
  }

  // Sends the click command with an is_private flag.
  void Click(bool is_private) {
    Variant args = Variant::MakeMap();
    args.Set("is_private", Variant(is_private));
    view_model_->Handle(kClick, args);
  }

  std::vector<std::string> PushedRoutes() const {
    std::vector<std::string> routes;
    for (const auto& push : host_.pushes()) routes.push_back(push.route);
    return routes;
  }

  tarvix_test::RecordingHost host_;
  tarvix_test::AnalyticsRecorder analytics_;
  std::shared_ptr<FakeAppModel> account_;
  std::shared_ptr<FakeAppModel> meetings_;
  std::shared_ptr<FakeAppModel> configure_;
  std::shared_ptr<FakeAppModel> profile_;
  std::map<std::string, Variant> config_;
  PropertyRecorder view_;
  std::shared_ptr<ScheduleMeetingViewModel> view_model_;
};

TEST_F(ScheduleMeetingViewModelTest, AttachPublishesTheButton) {
  SetPrivateMeetingAvailable(true);
  Attach();
  // With private meetings available, the button is published with private_meeting_hidden false,
  // the default text, enabled, and the signed-in auth_state 2.
  EXPECT_EQ(view_.last[kButton], Json(R"({"schedule_button_text":"Schedule","private_meeting_hidden":false,)"
                                      R"("enable":true,"auth_state":2})"));
}

TEST_F(ScheduleMeetingViewModelTest, MeetingModelUpdatesTheButtonAndMalformedFieldsAreIgnored) {
  Attach();
  tarvix_test::LogCapture logs;
  // Well-formed fields apply, and the malformed one is logged and skipped. SetUp made private
  // meetings unavailable, so attaching published hidden as true, and the string "yes" leaves that
  // true in place.
  meetings_->FireEvent(13, Json(R"({"enable":false,"private_meeting_hidden":"yes","schedule_button_text":"Plan"})"));
  const Variant button = view_.last[kButton];
  EXPECT_EQ(button.Get("enable"), Variant(false));
  EXPECT_EQ(button.Get("private_meeting_hidden"), Variant(true));
  EXPECT_EQ(button.Get("schedule_button_text"), Variant("Plan"));
  EXPECT_TRUE(logs.Contains("private_meeting_hidden is not a bool", 1)) << logs.Dump();
}

TEST_F(ScheduleMeetingViewModelTest, RegularClickWritesTheTypePassesAuthAndOpensTheForm) {
  Attach();
  tarvix_test::LogCapture logs;
  // A null argument counts as a regular click.
  view_model_->Handle(kClick, Variant());

  // The click stores type 0 and runs the auth state machine, entering state 1 and leaving state 5.
  // It then pushes the form on page stack 6 with from_native set and type new.
  EXPECT_EQ(configure_->LastInput(4), Json(R"({"schedule.meeting.type":0})"));
  EXPECT_TRUE(logs.Contains("will enter state:1", 6)) << logs.Dump();
  EXPECT_TRUE(logs.Contains("will exit state:5", 6)) << logs.Dump();
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, kScheduleRoute);
  EXPECT_EQ(host_.LastPush()->page_stack, 6);
  EXPECT_EQ(host_.LastPush()->params,
            Json(R"({"from_where":"home_navigation","from_native":true,"type":"new"})"));
  EXPECT_TRUE(logs.Contains("force select meeting type normal", 6));
  // A loading indicator is shown during the click, and none is left visible afterwards.
  EXPECT_GT(host_.loading_shown_count(), 0);
  EXPECT_TRUE(host_.visible_loadings().empty());

  // Three analytics events arrive in this order, and the last one carries velbo_invited_meeting
  // "0" for a regular meeting.
  EXPECT_EQ(analytics_.Names(), (std::vector<std::string>{"main_null_null_schedulemeetingbutton_null_null_click",
                                                          "e#main#schedule_meeting#click", "main_view_schedule_click"}));
  EXPECT_EQ(analytics_.LastProperties("main_view_schedule_click"), Json(R"({"velbo_invited_meeting":"0"})"));
}

// One click scenario: the private meeting reply, the click's is_private flag, the profile JSON,
// the params expected in the push, and the type stored afterwards.
struct ClickCase {
  const char* name;
  bool private_available;
  bool is_private_click;
  const char* profile;
  const char* pushed_params;  // null: nothing pushed
  int stored_type;            // after the click
};

TEST_F(ScheduleMeetingViewModelTest, ClickOpensTheFormOrAsksToLinkTheMessengerAccount) {
  const char* kPrivateParams = R"({"from_where":"home_navigation","close_by_bussiness":true,"from_native":true})";
  const char* kNewParams = R"({"from_where":"home_navigation","from_native":true,"type":"new"})";
  const char* kLinked = R"({"is_bind_velbo":true})";
  const char* kNotLinked = R"({"is_bind_velbo":false})";
  // With private meetings unavailable, a private click still stores 1 but opens the new form
  // without checking the link. With them available, even a regular click opens the form with
  // close_by_bussiness, and a private click needs is_bind_velbo true. A missing flag counts as not
  // linked and raises the alert instead.
  const ClickCase cases[] = {
      {"private meetings unavailable, regular", false, false, kLinked, kNewParams, 0},
      {"private meetings unavailable, private", false, true, kNotLinked, kNewParams, 1},
      {"private meetings available, regular", true, false, kNotLinked, kPrivateParams, 0},
      {"private click, account linked", true, true, kLinked, kPrivateParams, 1},
      {"private click, account not linked", true, true, kNotLinked, nullptr, 1},
      {"private click, link state unknown", true, true, "{}", nullptr, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from stored type 1 and a freshly built view model. Records are
    // cleared after Attach so that only the click's pushes and events are counted.
    config_[kType] = Variant(1);
    SetPrivateMeetingAvailable(c.private_available);
    SetProfile(c.profile);
    Attach();
    host_.ClearRecords();
    analytics_.Clear();

    Click(c.is_private_click);

    EXPECT_EQ(config_[kType].GetInt32(-1), c.stored_type);
    // velbo_invited_meeting mirrors the stored type: "1" for 1 and "0" for 0.
    EXPECT_EQ(analytics_.LastProperties("main_view_schedule_click").Get("velbo_invited_meeting"),
              Variant(c.stored_type == 1 ? "1" : "0"));
    if (c.pushed_params) {
      ASSERT_EQ(PushedRoutes(), std::vector<std::string>{kScheduleRoute});
      EXPECT_EQ(host_.LastPush()->params, Json(c.pushed_params));
      EXPECT_TRUE(host_.alerts().empty());
    } else {
      EXPECT_TRUE(PushedRoutes().empty());
      // When the form does not open, exactly one alert is shown in its place.
      EXPECT_EQ(host_.alerts().size(), 1u);
    }
    EXPECT_TRUE(host_.visible_loadings().empty());
    view_model_->DetachView(&view_);
  }
}

TEST_F(ScheduleMeetingViewModelTest, AnUnknownStoredTypeCountsAsTheRegularMeeting) {
  SetPrivateMeetingAvailable(true);
  SetProfile(R"({"is_bind_velbo":false})");
  // The integer 1 counts as private, but 1.0, the string "1", 7 and -1 are logged and treated as
  // regular. So an unlinked profile gets no alert, the form opens, and the stored value is left
  // untouched rather than rewritten.
  for (const Variant& stored : {Variant(1.0), Variant("1"), Variant(7), Variant(-1)}) {
    SCOPED_TRACE(stored.ToString());
    config_[kType] = stored;
    Attach();
    host_.ClearRecords();
    analytics_.Clear();
    tarvix_test::LogCapture logs;
    Click(true);
    EXPECT_TRUE(logs.Contains("schedule.meeting.type is not a known type", 1)) << logs.Dump();
    EXPECT_TRUE(host_.alerts().empty()) << "no messenger link is asked for a regular meeting";
    EXPECT_EQ(PushedRoutes(), std::vector<std::string>{kScheduleRoute});
    EXPECT_EQ(analytics_.LastProperties("main_view_schedule_click"), Json(R"({"velbo_invited_meeting":"0"})"));
    EXPECT_EQ(config_[kType], stored) << "left as it was";
    view_model_->DetachView(&view_);
  }
}

TEST_F(ScheduleMeetingViewModelTest, BindAlertAndItsAnswers) {
  SetPrivateMeetingAvailable(true);
  SetProfile(R"({"is_bind_velbo":false})");
  Attach();
  Click(true);

  // The alert is type 1, with a fixed title, text and buttons; it dismisses automatically and
  // stays on top.
  const framework::AlertRequest* alert = host_.LastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->type, 1);
  EXPECT_EQ(alert->title, "Link your Velbo account");
  EXPECT_EQ(alert->content,
            "Meetings that invite Velbo contacts need a linked Velbo account. Link your Velbo account to continue "
            "scheduling.");
  EXPECT_EQ(alert->positive_text, "Link now");
  EXPECT_EQ(alert->negative_text, "Cancel");
  EXPECT_TRUE(alert->auto_dismiss);
  EXPECT_TRUE(alert->top_most);

  // Cancel records velbo_binding "0" and opens nothing.
  ASSERT_TRUE(host_.PressLastAlertButton(framework::kAlertButtonNegative));
  EXPECT_EQ(analytics_.LastProperties("velbo_invited_meeting_binding"), Json(R"({"velbo_binding":"0"})"));
  EXPECT_TRUE(PushedRoutes().empty());

  Click(true);
  // Link now records "1" and pushes the main page and then the binding page, in that order.
  ASSERT_TRUE(host_.PressLastAlertButton(framework::kAlertButtonPositive));
  EXPECT_EQ(analytics_.LastProperties("velbo_invited_meeting_binding"), Json(R"({"velbo_binding":"1"})"));
  EXPECT_EQ(PushedRoutes(), (std::vector<std::string>{"tarvix://page/main", "tarvix://page/profile/bind_velbo"}));
}

TEST_F(ScheduleMeetingViewModelTest, SignedOutUserSignsInBeforeTheFormOpens) {
  // When signed out, the click sends request 11 with auth_type 1 to model 504, opens nothing yet,
  // and keeps the loading indicator up.
  SetSignedIn(false);
  account_->SetReply(11, Variant(), true);
  Attach();
  Click(false);

  EXPECT_EQ(account_->LastInput(11), Json(R"({"auth_type":1})"));
  EXPECT_TRUE(PushedRoutes().empty());
  EXPECT_FALSE(host_.visible_loadings().empty());

  // The reply is switched before the event fires, so whether the view model reads the event or
  // queries again, it sees a signed-in user. The pending click then opens the form and hides the
  // loading indicator.
  SetSignedIn(true);
  account_->FireEvent(2, Json(R"({"auth_state":2,"auth_type":1})"));
  EXPECT_EQ(PushedRoutes(), std::vector<std::string>{kScheduleRoute});
  EXPECT_TRUE(host_.visible_loadings().empty());
}

TEST_F(ScheduleMeetingViewModelTest, AbortedMachineHidesTheLoadingIndicator) {
  SetSignedIn(false);
  account_->SetReply(11, Variant(), true);
  Attach();
  Click(false);
  ASSERT_FALSE(host_.visible_loadings().empty());

  tarvix_test::LogCapture logs;
  // Releasing the machine while it waits at state 2 aborts it, logs that state and hides the
  // loading indicator. A later sign-in event no longer opens the form.
  view_model_->ReleaseAuthStateMachine();
  EXPECT_TRUE(logs.Contains("state machine will abort at state:2", 6)) << logs.Dump();
  EXPECT_TRUE(host_.visible_loadings().empty());
  account_->FireEvent(2, Json(R"({"auth_state":2,"auth_type":1})"));
  EXPECT_TRUE(PushedRoutes().empty());
}

TEST_F(ScheduleMeetingViewModelTest, StatisticsReportIdIsLoggedForEveryCommand) {
  Attach();
  // A statistics_report_id in the command arguments becomes the first analytics event name.
  view_model_->Handle(kClick, Json(R"({"statistics_report_id":"home_schedule_button"})"));
  EXPECT_EQ(analytics_.Names().front(), "home_schedule_button");

  analytics_.Clear();
  host_.ClearRecords();
  // An unknown command still logs its report id but does nothing else.
  view_model_->Handle(12345, Json(R"({"statistics_report_id":"other_command"})"));
  EXPECT_EQ(analytics_.Names(), std::vector<std::string>{"other_command"});
  EXPECT_TRUE(PushedRoutes().empty());
}

TEST_F(ScheduleMeetingViewModelTest, HostScheduleActionClicksWhileTheViewIsAttached) {
  Attach();
  // Other host actions, and events without one, open nothing.
  for (const char* other : {R"({"action":"JoinAction"})", R"({"action":""})", "{}", R"("ScheduleAction")"}) {
    account_->FireEvent(90, Json(other));
  }
  EXPECT_TRUE(PushedRoutes().empty());
  EXPECT_TRUE(analytics_.Names().empty());

  // The matching action behaves as a click and pushes the form. Once the view is detached, the
  // same event opens nothing.
  account_->FireEvent(90, Json(R"({"action":"ScheduleAction"})"));
  EXPECT_EQ(PushedRoutes(), std::vector<std::string>{kScheduleRoute});

  view_model_->DetachView(&view_);
  host_.ClearRecords();
  account_->FireEvent(90, Json(R"({"action":"ScheduleAction"})"));
  EXPECT_TRUE(PushedRoutes().empty());
}

// The view model is built through the extension, as the home page builds it.
TEST_F(ScheduleMeetingViewModelTest, ExtensionSetsTheButtonStyleWhileTheViewIsAttached) {
  framework::ExtensionBuilderParam param;
  param.extension_id = extension_id::kScheduleMeeting;
  auto extension = std::dynamic_pointer_cast<tarvix::ModuleExtension>(
      ScheduleMeetingModuleRuntime::GetInstance()->GetExtensionProvider()->BuildExtension(param));
  ASSERT_NE(extension, nullptr);
  extension->OnContributesActivate(Variant());
  view_model_ = std::dynamic_pointer_cast<ScheduleMeetingViewModel>(extension->GetViewModel());
  ASSERT_NE(view_model_, nullptr);
  view_model_->AttachView(&view_);

  // While a view is attached, the extension handles the style command and the view model publishes
  // the style inside the button property. After the view is detached, the command reports that it
  // was not handled.
  EXPECT_TRUE(extension->HandleCommand("SetUIStyleCommand", Json(R"({"style":"compact"})"), nullptr));
  EXPECT_EQ(view_.last[kButton].Get("ui_style"), Json(R"({"style":"compact"})"));

  view_model_->DetachView(&view_);
  EXPECT_FALSE(extension->HandleCommand("SetUIStyleCommand", Json(R"({"style":"wide"})"), nullptr));
  extension->OnContributesUnActivate();
}

TEST_F(ScheduleMeetingViewModelTest, NicknameFromTheProfile) {
  Attach();
  // The nickname comes from the profile's reply to request 12. With no nickname field the result
  // is empty and a log line is written.
  EXPECT_EQ(view_model_->GetNickname(), "Ada");
  SetProfile("{}");
  tarvix_test::LogCapture logs;
  EXPECT_EQ(view_model_->GetNickname(), "");
  EXPECT_TRUE(logs.Contains("nickname is null!!")) << logs.Dump();
}

}  // namespace
}  // namespace schedule_meeting
