// The built module, loaded through dlopen exactly as the client loads it.
#include "module_host.h"

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "application_models.h"
#include "sdk/common/account_model_ids.h"
#include "framework/module/module_service.h"
#include "home_window.h"
#include "meeting_service/embedded_meeting_service.h"
#include "module_description.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "ui/loader/ui_module_loader_register.h"
#include "ui/view/home_option_extension_base_view.h"

namespace tarvix::shell {
namespace {

using base::variant::Variant;

constexpr char kScheduleExtensionId[] = "schedule_meeting:extension:schedule_meeting";
constexpr char kScheduleRoute[] = "tarvix://page/premeeting/schedule";

// Collects an ordered_json object's keys in the order they were inserted, so a test can pin both
// which keys the description has and the order it wrote them; for example {"a":1,"b":2} gives
// {"a","b"}.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Fixture that loads the schedule_meeting module through ModuleHost, with in-memory configuration
// and an embedded meeting service. Each test calls Start itself, so a test can change
// configuration first, as the signed-out test does.
class ModuleHostTest : public testing::Test {
 protected:
  void SetUp() override {
    // Clearing the loader register before each test means a module initialised by an earlier test
    // does not still count as initialised.
    UiModuleLoaderRegister::GetInstance()->Clear();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }
  void TearDown() override {
    // Teardown runs in the reverse of Start's order: the host first, then the meeting service,
    // then the register and configuration.
    host_.Shutdown();
    meetings_.reset();
    UiModuleLoaderRegister::GetInstance()->Clear();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }

  void Start() {
    RegisterApplicationModels(0);
    std::string meetings_error;
    // A null service stops the test with the service's own error text. An ASSERT inside this
    // helper returns only from Start, so the calling test keeps running after a failure.
    meetings_ = meeting_service::EmbeddedMeetingService::Start(meeting_service::MeetingServiceOptions(), &meetings_error);
    ASSERT_NE(meetings_, nullptr) << meetings_error;
    std::string error;
    // Loads the module from the build-time TARVIX_MODULE_DIR using the schedule_meeting
    // descriptor; on failure, error holds the reason, which is printed.
    ASSERT_TRUE(host_.Start(TARVIX_MODULE_DIR, ScheduleMeetingModuleDescriptor(), &error)) << error;
    ASSERT_NE(host_.runtime(), nullptr);
  }

  // Runs up to 2000 rounds of Qt event processing, checking the recording host's pushes before
  // each round, so pushes made from queued events get a chance to happen. It returns the most
  // recent navigation event once any push to route appears, and null if the rounds run out.
  const framework::NavigationEvent* WaitForPush(const std::string& route) {
    for (int i = 0; i < 2000; ++i) {
      for (const auto& push : recording_.pushes()) {
        if (push.route == route) return &recording_.navigations().back();
      }
      QCoreApplication::processEvents();
    }
    return nullptr;
  }

  // Declared first: resets the host's registries before and after the module host.
  tarvix_test::RecordingHost recording_;
  // In memory, as the client's meeting models would be.
  std::unique_ptr<meeting_service::EmbeddedMeetingService> meetings_;
  // Declared last, so it is destroyed first among the members, before meetings_ and recording_.
  ModuleHost host_;
};

// Compares DescribeModule's JSON against the loaded module's registrations: top-level key order,
// counts, each extension's point, id, properties and view model, both route lists, the view order
// and the model ids.
TEST_F(ModuleHostTest, DescriptionAgreesWithTheModuleTables) {
  Start();
  const nlohmann::ordered_json description = DescribeModule("schedule_meeting", host_.runtime());
  EXPECT_EQ(KeysOf(description),
            (std::vector<std::string>{"module", "module_dir", "build_id", "runtime_factory_registrations", "extensions",
                                      "announced_routes", "controller_routes", "extension_views", "model_ids",
                                      "view_model_ids"}));
  EXPECT_EQ(description["module"], "schedule_meeting");
  // module_dir is reported as an absolute path, so the macro's value is normalised through QDir
  // before comparing.
  EXPECT_EQ(description["module_dir"], QDir(TARVIX_MODULE_DIR).absolutePath().toStdString());
  // Only the length of build_id is checked, which is 32 characters; its content is not.
  EXPECT_EQ(description["build_id"].get<std::string>().size(), 32u);
  EXPECT_EQ(description["runtime_factory_registrations"], 2);

  // The promotion card's visible property follows the account's recycle state, so its expected
  // text is built at run time, for example {"position":0,"visible":true} when the account is in
  // that state.
  const std::string recycle = tarvix_common::utils::account::IsAccountInRecycleResState() ? "true" : "false";
  struct Extension {
    const char* point;
    const char* id;
    std::string properties;
    int32_t view_model;
  };
  // The entries are in registration order, not sorted by position: the meeting_info positions run
  // 10, 8, 11, 9, 12.
  const Extension expected[] = {
      {"contributes:app.home_navigation", kScheduleExtensionId, R"({"position":3})", 398781794},
      {"contributes:app.meeting_info", "extension:enroll.meeting_info", R"({"position":10,"visible":false})",
       563335370},
      {"contributes:app.meeting_info", "extension:enrollCount.meeting_info", R"({"position":8,"visible":false})",
       554174164},
      {"contributes:app.meeting_info", "extension:webinarSetting.meeting_info", R"({"position":11,"visible":false})",
       355475144},
      {"contributes:app.meeting_info", "extension:enrollQuestion.meeting_info", R"({"position":9,"visible":false})",
       153580200},
      {"contributes:app.meeting_info", "extension:payorder.meeting_info", R"({"position":12,"visible":false})",
       694794286},
      {"contributes:home.list_container", "schedule_meeting:extension:schedule_meeting.home_meeting_list", "{}",
       591697074},
      {"contributes:app.home_meeting_info_tab", "schedule_meeting:extension:schedule_meeting.meeting_list_with_tab",
       "{}", 591697074},
      {"contributes:app.schedule_meeting", "extension:app.schedule_meeting.promotion_card",
       R"({"position":0,"visible":)" + recycle + "}", 527388665},
      {"contributes:app.schedule_meeting", "extension:schedule.advanced", R"({"position":19})", 305648283},
      {"contributes:app.schedule_meeting", "extension:schedule.safe", R"({"position":18})", 871273401},
  };
  const nlohmann::ordered_json& extensions = description["extensions"];
  // ASSERT rather than EXPECT, because the loop below indexes extensions by expected's positions.
  ASSERT_EQ(extensions.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const nlohmann::ordered_json& e = extensions[i];
    EXPECT_EQ(KeysOf(e), (std::vector<std::string>{"contributes_id", "extension_id", "properties", "view_model_id"}));
    EXPECT_EQ(e["contributes_id"], expected[i].point) << i;
    EXPECT_EQ(e["extension_id"], expected[i].id) << i;
    // dump() gives compact JSON, and ordered_json keeps insertion order, so position must come
    // before visible to match.
    EXPECT_EQ(e["properties"].dump(), expected[i].properties) << expected[i].id;
    EXPECT_EQ(e["view_model_id"], expected[i].view_model) << expected[i].id;
  }

  // The announced list differs from the controller list below. The controller list also has
  // schedule_select, and it places schedule_webinar after share_meeting.
  EXPECT_EQ(description["announced_routes"],
            (std::vector<std::string>{"tarvix://page/premeeting/meetinginfo", kScheduleRoute,
                                      "tarvix://page/premeeting/schedule_webinar",
                                      "tarvix://page/premeeting/share_meeting", "tarvix://page/join_meeting_tips"}));
  EXPECT_EQ(description["controller_routes"],
            (std::vector<std::string>{"tarvix://page/premeeting/meetinginfo", kScheduleRoute,
                                      "tarvix://page/premeeting/schedule_select",
                                      "tarvix://page/premeeting/share_meeting",
                                      "tarvix://page/premeeting/schedule_webinar", "tarvix://page/join_meeting_tips"}));

  // The home button's view comes from the module initialiser, before the desktop part registers
  // the cell views in their own order.
  std::vector<std::pair<std::string, std::string>> views;
  // Only nine views are listed against eleven extensions: the home_meeting_list and
  // meeting_list_with_tab extensions have no view entry here.
  for (const auto& v : description["extension_views"]) views.emplace_back(v["contributes_id"], v["extension_id"]);
  EXPECT_EQ(views, (std::vector<std::pair<std::string, std::string>>{
                       {"contributes:app.home_navigation", kScheduleExtensionId},
                       {"contributes:app.meeting_info", "extension:enroll.meeting_info"},
                       {"contributes:app.meeting_info", "extension:payorder.meeting_info"},
                       {"contributes:app.meeting_info", "extension:enrollCount.meeting_info"},
                       {"contributes:app.meeting_info", "extension:enrollQuestion.meeting_info"},
                       {"contributes:app.schedule_meeting", "extension:schedule.safe"},
                       {"contributes:app.schedule_meeting", "extension:app.schedule_meeting.promotion_card"},
                       {"contributes:app.schedule_meeting", "extension:schedule.advanced"},
                       {"contributes:app.meeting_info", "extension:webinarSetting.meeting_info"},
                   }));

  // The four model ids are expected in ascending order.
  EXPECT_EQ(description["model_ids"], (std::vector<int32_t>{219493336, 299182459, 743261818, 1205137277}));
  // The module says which view models it builds; each listed one did build.
  const std::vector<int32_t> view_model_ids = description["view_model_ids"];
  // view_model_ids is checked only for being sorted and for holding the two ids below, not
  // compared in full.
  EXPECT_TRUE(std::is_sorted(view_model_ids.begin(), view_model_ids.end()));
  for (int32_t id : {398781794 /* schedule button */, 243295470 /* schedule form */}) {
    EXPECT_NE(std::find(view_model_ids.begin(), view_model_ids.end(), id), view_model_ids.end()) << id;
  }
}

// After Shutdown, a description made with no runtime must list no controller routes, and the
// loader register must no longer mark the module initialised. TearDown then calls Shutdown a
// second time.
TEST_F(ModuleHostTest, ShutdownLeavesNoRouteWithAController) {
  Start();
  host_.Shutdown();
  const nlohmann::ordered_json description = DescribeModule("schedule_meeting", nullptr);
  EXPECT_TRUE(description["controller_routes"].empty());
  EXPECT_FALSE(UiModuleLoaderRegister::GetInstance()->IsInitialized("schedule_meeting"));
}

// Build creates the window's extension views. The navigation area must hold exactly the schedule
// extension, whose view has a button, non-empty text and its menu part hidden.
TEST_F(ModuleHostTest, HomeWindowShowsTheScheduleButtonWithItsText) {
  Start();
  HomeWindow window;
  window.Build();
  EXPECT_EQ(window.NavigationExtensionIds(), std::vector<std::string>{kScheduleExtensionId});
  // dynamic_pointer_cast yields null for a view of any other type, which the ASSERT below turns
  // into a failure.
  auto view = std::dynamic_pointer_cast<HomeOptionExtensionBaseView>(window.GetExtensionView(kScheduleExtensionId));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetOptionButton(), nullptr);
  EXPECT_FALSE(view->GetOptionText().isEmpty());
  EXPECT_FALSE(view->GetOptionButton()->IsMenuPartVisible());
}

TEST_F(ModuleHostTest, PressingTheScheduleButtonPushesTheScheduleRoute) {
  Start();
  HomeWindow window;
  window.Build();
  auto view = std::dynamic_pointer_cast<HomeOptionExtensionBaseView>(window.GetExtensionView(kScheduleExtensionId));
  ASSERT_NE(view, nullptr);
  // The window is shown before clicking. QTest places the click at (5,5) in the button's own
  // coordinates.
  window.show();
  // Capture starts before the click, so the state-machine and routing lines it causes are
  // recorded.
  tarvix_test::LogCapture logs(6);
  QTest::mouseClick(view->GetOptionButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const framework::NavigationEvent* push = WaitForPush(kScheduleRoute);
  ASSERT_NE(push, nullptr);
  // The push carries where it came from, which for this button is home_navigation.
  EXPECT_EQ(push->params.Get("from_where").GetString(), "home_navigation");
  // The click went through the authorisation machine, and the push is in the log.
  EXPECT_TRUE(logs.Contains("will enter state:", 6)) << logs.Dump();
  EXPECT_TRUE(logs.Contains(std::string("push ") + kScheduleRoute, 6)) << logs.Dump();
  EXPECT_TRUE(logs.Contains(std::string("show route: ") + kScheduleRoute, 6)) << logs.Dump();
}

TEST_F(ModuleHostTest, SignedOutUserIsSignedInBeforeTheScheduleRouteOpens) {
  // The signed-in flag is stored as false before Start, so the module comes up with a signed-out
  // account.
  tarvixsdk::QueryConfigureService()->SetBool(tarvixsdk::kAccountSignedInKey, false);
  Start();
  auto account = framework::module::GetAppModuleModel(framework::auth::kAccountModelId);
  ASSERT_NE(account, nullptr);
  std::vector<int32_t> states;
  // The subscription is keyed by this, and Unsubscribe(this) at the end removes it before states,
  // which the callback captures by reference, goes out of scope.
  account->Subscribe(framework::auth::kAccountEventAuthStateChanged, this,
                     [&states](const Variant& data) { states.push_back(data.Get("auth_state").GetInt32()); });
  HomeWindow window;
  window.Build();
  auto view = std::dynamic_pointer_cast<HomeOptionExtensionBaseView>(window.GetExtensionView(kScheduleExtensionId));
  ASSERT_NE(view, nullptr);
  window.show();
  QTest::mouseClick(view->GetOptionButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_NE(WaitForPush(kScheduleRoute), nullptr);
  // The click must move the account through exactly two states, authorizing and then authorized,
  // before the route is pushed.
  EXPECT_EQ(states, (std::vector<int32_t>{framework::auth::kAuthStateAuthorizing, framework::auth::kAuthStateAuthorized}));
  account->Unsubscribe(this);
}

}  // namespace
}  // namespace tarvix::shell
