// The module and desktop UI initialisers: managers, extension views, routes and controllers.
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/extension_service.h"
#include "framework/extension/extension_view_service.h"
#include "framework/navigate/controller_manager.h"
#include "framework/navigate/navigate_service.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/ui/desktop/schedule_meeting_desktop_ui_initializer.h"
#include "schedule_meeting/ui/desktop/schedule_meeting_module_initializer.h"
#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "ui/loader/desktop_ui_module_loader.h"
#include "ui/loader/ui_module_loader_register.h"

namespace schedule_meeting {
namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// Controller routes in the order ControllerManager is expected to hold them. schedule_select gets
// a controller but is not among the announced routes checked below, so six controllers back five
// announced routes.
const std::vector<std::string> kControllerRoutes = {
    "tarvix://page/premeeting/meetinginfo",   "tarvix://page/premeeting/schedule",
    "tarvix://page/premeeting/schedule_select", "tarvix://page/premeeting/share_meeting",
    "tarvix://page/premeeting/schedule_webinar", "tarvix://page/join_meeting_tips"};

// The eight (contributes id, extension id) pairs that the desktop loader and the extension view
// service must each list, in this order. The home navigation view is not among them; it is checked
// through the module initialiser instead.
const Keys kExtensionViews = {
    {"contributes:app.meeting_info", "extension:enroll.meeting_info"},
    {"contributes:app.meeting_info", "extension:payorder.meeting_info"},
    {"contributes:app.meeting_info", "extension:enrollCount.meeting_info"},
    {"contributes:app.meeting_info", "extension:enrollQuestion.meeting_info"},
    {"contributes:app.schedule_meeting", "extension:schedule.safe"},
    {"contributes:app.schedule_meeting", "extension:app.schedule_meeting.promotion_card"},
    {"contributes:app.schedule_meeting", "extension:schedule.advanced"},
    {"contributes:app.meeting_info", "extension:webinarSetting.meeting_info"},
};

// Turns the loader's registrations into pairs so they compare directly with kExtensionViews. With
// no loader it returns an empty list, so a missing loader shows up as a mismatch rather than a
// null dereference.
Keys LoaderKeys() {
  Keys keys;
  if (DesktopUIModuleLoader* loader = GetDesktopUIModuleLoader()) {
    for (const auto& registration : loader->registrations()) {
      keys.emplace_back(registration.contributes_id, registration.extension_id);
    }
  }
  return keys;
}

// Clears the UI loader register before each test so that registrations left by another test cannot
// satisfy this one. The destructor runs both uninitialisers even in tests that never called
// InitScheduleMeetingModule, so each uninitialiser must cope with being called without a matching
// init.
class DesktopInitializerTest : public ::testing::Test {
 protected:
  DesktopInitializerTest() { UiModuleLoaderRegister::GetInstance()->Clear(); }
  ~DesktopInitializerTest() override {
    UninitScheduleMeetingModule();
    UninitQtRouterManager();
    UiModuleLoaderRegister::GetInstance()->Clear();
  }

  // Members are destroyed after the destructor body runs, so this host is still alive while the
  // uninitialisers run.
  tarvix_test::RecordingHost host_;
  // This is the process-wide singleton, so every test shares the same runtime pointer and whatever
  // state it keeps.
  framework::module::IModuleRuntime* runtime_ = ScheduleMeetingModuleRuntime::GetInstance();
};

TEST_F(DesktopInitializerTest, AnnouncesRoutesAndRegistersControllersInOrder) {
  InitQtRouterManager(runtime_);

  // The announcement order differs from the controller order: schedule_webinar comes before
  // share_meeting here, and schedule_select is absent.
  EXPECT_EQ(framework::GetNavigateService()->announced_routes(),
            (std::vector<std::string>{"tarvix://page/premeeting/meetinginfo", "tarvix://page/premeeting/schedule",
                                      "tarvix://page/premeeting/schedule_webinar",
                                      "tarvix://page/premeeting/share_meeting", "tarvix://page/join_meeting_tips"}));
  framework::ControllerManager& controllers = framework::ControllerManager::Instance();
  EXPECT_EQ(controllers.container().Keys(), kControllerRoutes);

  // Both routes must yield a controller of the same dynamic type while meetinginfo yields another,
  // so one controller class serves the schedule and schedule_select routes.
  std::shared_ptr<framework::Controller> schedule = controllers.Create("tarvix://page/premeeting/schedule");
  std::shared_ptr<framework::Controller> select = controllers.Create("tarvix://page/premeeting/schedule_select");
  ASSERT_NE(schedule, nullptr);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(typeid(*schedule), typeid(*select));
  EXPECT_NE(typeid(*schedule), typeid(*controllers.Create("tarvix://page/premeeting/meetinginfo")));
  // The controller carries the runtime that was handed to InitQtRouterManager.
  EXPECT_EQ(schedule->runtime(), runtime_);
}

// A second InitQtRouterManager must reuse the first loader and add nothing: there are still eight
// view pairs and six controllers, not sixteen and twelve.
TEST_F(DesktopInitializerTest, SecondRunMakesOneLoaderAndRegistersTheViewsOnce) {
  InitQtRouterManager(runtime_);
  DesktopUIModuleLoader* loader = GetDesktopUIModuleLoader();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->runtime(), runtime_);
  InitQtRouterManager(runtime_);

  EXPECT_EQ(GetDesktopUIModuleLoader(), loader);
  EXPECT_EQ(LoaderKeys(), kExtensionViews);
  EXPECT_EQ(framework::GetExtensionViewService()->Keys(), kExtensionViews);
  EXPECT_EQ(framework::ControllerManager::Instance().container().Keys().size(), kControllerRoutes.size());
}

TEST_F(DesktopInitializerTest, UninitialiserLeavesNoControllerLoaderOrView) {
  InitQtRouterManager(runtime_);
  // After uninit, all six routes, the loader and every extension view are gone, and the next init
  // rebuilds them from scratch.
  UninitQtRouterManager();

  for (const std::string& route : kControllerRoutes) {
    EXPECT_FALSE(framework::ControllerManager::Instance().Has(route)) << route;
  }
  EXPECT_EQ(GetDesktopUIModuleLoader(), nullptr);
  EXPECT_TRUE(framework::GetExtensionViewService()->Keys().empty());

  // Everything is rebuilt by the next run.
  InitQtRouterManager(runtime_);
  EXPECT_EQ(LoaderKeys(), kExtensionViews);
  EXPECT_TRUE(framework::ControllerManager::Instance().Has("tarvix://page/premeeting/schedule"));
}

// The safe settings view is registered with the loader, yet when its cell view class is absent,
// creating it gives null and a log line.
TEST_F(DesktopInitializerTest, CellViewsWithoutTheirClassYieldNoView) {
  InitQtRouterManager(runtime_);
  tarvix_test::LogCapture logs;
  EXPECT_EQ(GetDesktopUIModuleLoader()->CreateExtensionView("contributes:app.schedule_meeting",
                                                            "extension:schedule.safe"),
            nullptr);
  EXPECT_TRUE(logs.Contains("SafeContainerCellView is not available yet", 3)) << logs.Dump();
}

TEST_F(DesktopInitializerTest, ControllerTracesShowWithRouteAndParams) {
  InitQtRouterManager(runtime_);
  tarvix_test::LogCapture logs;
  base::variant::Variant params = base::variant::Variant::MakeMap();
  params.Set("type", base::variant::Variant("new"));
  // The push goes through the controller registered for this route on page stack 6. Its trace must
  // show the route and the params serialised as JSON, where the map built above appears as
  // "type":"new".
  framework::GetNavigateService()->Push("tarvix://page/premeeting/schedule", params, framework::Context(), 6, false);
  EXPECT_TRUE(logs.Contains("show route: tarvix://page/premeeting/schedule", 6)) << logs.Dump();
  EXPECT_TRUE(logs.Contains("\"type\":\"new\"", 6)) << logs.Dump();
}

TEST_F(DesktopInitializerTest, ModuleInitialiserGivesTheHomeButtonItsViewAndRunsTheDesktopPart) {
  // Registers the module's extension list and its desktop init and uninit pair by hand, so
  // InitScheduleMeetingModule finds the desktop part through UiModuleLoaderRegister. The non-null
  // loader afterwards shows that this part ran.
  for (const ExtensionRegistration& registration : kExtensionRegistrations) {
    framework::extension::GetExtensionService()->RegisterExtension(
        registration.contributes_id, framework::ExtensionInfo{registration.extension_id, "schedule_meeting"});
  }
  UiModuleLoaderRegister::GetInstance()->Register("schedule_meeting", &InitQtRouterManager, &UninitQtRouterManager);

  InitScheduleMeetingModule(runtime_);
  EXPECT_NE(GetDesktopUIModuleLoader(), nullptr);
  // The home button's extension id carries the module name as a prefix, unlike the ids in
  // kExtensionViews.
  const framework::ExtensionInfo home{"schedule_meeting:extension:schedule_meeting", "schedule_meeting"};
  std::shared_ptr<framework::IView> view =
      framework::GetExtensionViewService()->CreateView("contributes:app.home_navigation", home);
  EXPECT_NE(std::dynamic_pointer_cast<ScheduleMeetingExtensionView>(view), nullptr);

  UninitScheduleMeetingModule();
  // Uninit must remove the home navigation view factory as well.
  EXPECT_FALSE(
      framework::GetExtensionViewService()->HasViewFactory("contributes:app.home_navigation", home.extension_id));
}

}  // namespace
}  // namespace schedule_meeting
