// The built module, loaded through dlopen exactly as the client loads it.
#include "module_host.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "application_models.h"
#include "framework/auth/account_model_ids.h"
#include "framework/module/module_service.h"
#include "home_window.h"
#include "meeting_service/embedded_meeting_service.h"
#include "module_description.h"
#include "sdk/configure/configure_service.h"
#include "support/recording_host.h"
#include "ui/loader/ui_module_loader_register.h"
#include "ui/view/home_option_extension_base_view.h"

namespace tarvix::shell {
namespace {

using base::variant::Variant;

constexpr char kScheduleExtensionId[] = "schedule_meeting:extension:schedule_meeting";
constexpr char kScheduleRoute[] = "tarvix://page/premeeting/schedule";

std::vector<std::string> Strings(const Variant& array) {
  std::vector<std::string> strings;
  for (const Variant& v : array.AsArray()) strings.push_back(v.GetString());
  return strings;
}

class ModuleHostTest : public testing::Test {
 protected:
  void SetUp() override {
    UiModuleLoaderRegister::GetInstance()->Clear();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }
  void TearDown() override {
    host_.Shutdown();
    meetings_.reset();
    UiModuleLoaderRegister::GetInstance()->Clear();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }

  void Start() {
    RegisterApplicationModels(0);
    std::string meetings_error;
    meetings_ = meeting_service::EmbeddedMeetingService::Start(meeting_service::MeetingServiceOptions(), &meetings_error);
    ASSERT_NE(meetings_, nullptr) << meetings_error;
    std::string error;
    ASSERT_TRUE(host_.Start(TARVIX_MODULE_DIR, ScheduleMeetingModuleSpec(), &error)) << error;
    ASSERT_NE(host_.runtime(), nullptr);
  }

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
  ModuleHost host_;
};

TEST_F(ModuleHostTest, DescriptionAgreesWithTheModuleTables) {
  Start();
  const Variant description = DescribeModule("schedule_meeting", host_.runtime());
  EXPECT_EQ(description.Get("module").GetString(), "schedule_meeting");
  EXPECT_EQ(description.Get("module_dir").GetString(), QDir(TARVIX_MODULE_DIR).absolutePath().toStdString());
  EXPECT_EQ(description.Get("build_id").GetString().size(), 32u);
  EXPECT_EQ(description.Get("runtime_factory_registrations").GetInt32(), 2);

  struct Extension {
    const char* point;
    const char* id;
    int32_t position;
    int32_t view_model;
  };
  const Extension expected[] = {
      {"contributes:app.home_navigation", kScheduleExtensionId, 3, 398781794},
      {"contributes:app.meeting_info", "extension:enroll.meeting_info", 10, 563335370},
      {"contributes:app.meeting_info", "extension:enrollCount.meeting_info", 8, 554174164},
      {"contributes:app.meeting_info", "extension:webinarSetting.meeting_info", 11, 355475144},
      {"contributes:app.meeting_info", "extension:enrollQuestion.meeting_info", 9, 153580200},
      {"contributes:app.meeting_info", "extension:payorder.meeting_info", 12, 694794286},
      {"contributes:home.list_container", "schedule_meeting:extension:schedule_meeting.home_meeting_list", -1,
       591697074},
      {"contributes:app.home_meeting_info_tab", "schedule_meeting:extension:schedule_meeting.meeting_list_with_tab",
       -1, 591697074},
      {"contributes:app.schedule_meeting", "extension:app.schedule_meeting.promotion_card", 0, 527388665},
      {"contributes:app.schedule_meeting", "extension:schedule.advanced", 19, 305648283},
      {"contributes:app.schedule_meeting", "extension:schedule.safe", 18, 871273401},
  };
  const Variant extensions = description.Get("extensions");
  ASSERT_EQ(extensions.Size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Variant e = extensions.At(i);
    EXPECT_EQ(e.Get("contributes_id").GetString(), expected[i].point) << i;
    EXPECT_EQ(e.Get("extension_id").GetString(), expected[i].id) << i;
    EXPECT_EQ(e.Get("properties").Get("position").GetInt32(-1), expected[i].position) << expected[i].id;
    EXPECT_EQ(e.Get("view_model_id").GetInt32(), expected[i].view_model) << expected[i].id;
  }

  EXPECT_EQ(Strings(description.Get("announced_routes")),
            (std::vector<std::string>{"tarvix://page/premeeting/meetinginfo", kScheduleRoute,
                                      "tarvix://page/premeeting/schedule_webinar",
                                      "tarvix://page/premeeting/share_meeting", "tarvix://page/join_meeting_tips"}));
  EXPECT_EQ(Strings(description.Get("controller_routes")),
            (std::vector<std::string>{"tarvix://page/premeeting/meetinginfo", kScheduleRoute,
                                      "tarvix://page/premeeting/schedule_select",
                                      "tarvix://page/premeeting/share_meeting",
                                      "tarvix://page/premeeting/schedule_webinar", "tarvix://page/join_meeting_tips"}));

  std::vector<std::string> views;
  for (const Variant& v : description.Get("extension_views").AsArray()) views.push_back(v.Get("extension_id").GetString());
  const std::vector<std::string> loader_views = {
      "extension:enroll.meeting_info",      "extension:payorder.meeting_info",
      "extension:enrollCount.meeting_info", "extension:enrollQuestion.meeting_info",
      "extension:schedule.safe",            "extension:app.schedule_meeting.promotion_card",
      "extension:schedule.advanced",        "extension:webinarSetting.meeting_info"};
  std::vector<std::string> in_loader_order;
  std::copy_if(views.begin(), views.end(), std::back_inserter(in_loader_order), [&](const std::string& id) {
    return std::find(loader_views.begin(), loader_views.end(), id) != loader_views.end();
  });
  EXPECT_EQ(in_loader_order, loader_views);
  EXPECT_NE(std::find(views.begin(), views.end(), kScheduleExtensionId), views.end());

  const std::vector<std::string> view_model_ids = [&] {
    std::vector<std::string> ids;
    for (const Variant& v : description.Get("view_model_ids").AsArray()) ids.push_back(std::to_string(v.GetInt32()));
    return ids;
  }();
  EXPECT_NE(std::find(view_model_ids.begin(), view_model_ids.end(), "398781794"), view_model_ids.end());
}

TEST_F(ModuleHostTest, ShutdownLeavesNoRouteWithAController) {
  Start();
  host_.Shutdown();
  const Variant description = DescribeModule("schedule_meeting", nullptr);
  EXPECT_EQ(description.Get("controller_routes").Size(), 0u);
  EXPECT_FALSE(UiModuleLoaderRegister::GetInstance()->IsInitialized("schedule_meeting"));
}

TEST_F(ModuleHostTest, HomeWindowShowsTheScheduleButtonWithItsText) {
  Start();
  HomeWindow window;
  window.Build();
  EXPECT_EQ(window.NavigationExtensionIds(), std::vector<std::string>{kScheduleExtensionId});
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
  window.show();
  QTest::mouseClick(view->GetOptionButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const framework::NavigationEvent* push = WaitForPush(kScheduleRoute);
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->params.Get("from_where").GetString(), "home_navigation");
}

TEST_F(ModuleHostTest, SignedOutUserIsSignedInBeforeTheScheduleRouteOpens) {
  tarvixsdk::QueryConfigureService()->SetBool(tarvixsdk::kAccountSignedInKey, false);
  Start();
  auto account = framework::module::GetAppModuleModel(framework::auth::kAccountModelId);
  ASSERT_NE(account, nullptr);
  std::vector<int32_t> states;
  account->Subscribe(framework::auth::kAccountEventAuthStateChanged, this,
                     [&states](const Variant& data) { states.push_back(data.Get("auth_state").GetInt32()); });
  HomeWindow window;
  window.Build();
  auto view = std::dynamic_pointer_cast<HomeOptionExtensionBaseView>(window.GetExtensionView(kScheduleExtensionId));
  ASSERT_NE(view, nullptr);
  window.show();
  QTest::mouseClick(view->GetOptionButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_NE(WaitForPush(kScheduleRoute), nullptr);
  EXPECT_EQ(states, (std::vector<int32_t>{framework::auth::kAuthStateAuthorizing, framework::auth::kAuthStateAuthorized}));
  account->Unsubscribe(this);
}

}  // namespace
}  // namespace tarvix::shell
