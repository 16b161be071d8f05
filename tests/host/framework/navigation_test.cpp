/*
 * Tests page navigation. Controllers are registered per route in the ControllerManager singleton,
 * and Navigator pushes and pops reach the route's controller as show or close calls while the
 * RecordingHost records them. The proxy service announces routes, and scheme URLs become pushes
 * only while a SchemeRouterManager is initialised. RecordingController appends every call to the
 * shared Calls() list, which the fixture clears before each test, so each test reads back only
 * what its own navigation reached.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/module/navigator.h"
#include "framework/navigate/controller_manager.h"
#include "framework/navigate/navigate_service.h"
#include "framework/navigate/navigator_manager.h"
#include "framework/navigate/router_service.h"
#include "framework/navigate/scheme_router_manager.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "test_runtime.h"

namespace {

using base::variant::Variant;

struct ControllerCall {
  std::string route;
  std::string action;
  Variant params;
};
// A function-local static keeps one list shared by all controllers across tests; SetUp empties it.
std::vector<ControllerCall>& Calls() {
  static std::vector<ControllerCall> calls;
  return calls;
}

class RecordingController : public framework::Controller {
 public:
  using Controller::Controller;
  // Records the route, action and parameters, and reports success only for show and close.
  bool Call(const std::string& action, const Variant& params) override {
    Calls().push_back({route(), action, params});
    return action == "show" || action == "close";
  }
};

// Offers a (runtime, route) constructor, which the manager uses when it can, and keeps the route
// it was given.
class OtherController : public framework::Controller {
 public:
  OtherController(framework::module::IModuleRuntime* runtime, const std::string& route)
      : Controller(runtime), made_for(route) {}
  std::string made_for;
};

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  tarvix_test::RecordingHost host_;
  framework_test::TestRuntime runtime_{"schedule_meeting"};
};

TEST_F(NavigationTest, ContainerKeepsTheFirstFactoryOfARoute) {
  framework::ControllerManager& manager = framework::ControllerManager::Instance();
  EXPECT_TRUE(manager.Register<RecordingController>(&runtime_, "tarvix://page/premeeting/schedule"));
  // A second factory for an already registered route is refused, and the first factory stays in
  // place.
  EXPECT_FALSE(manager.Register<OtherController>(&runtime_, "tarvix://page/premeeting/schedule"));
  EXPECT_TRUE(manager.Register<OtherController>(&runtime_, "tarvix://page/premeeting/share_meeting"));

  // Create builds from the kept factory, binding the runtime and route given at registration.
  auto first = manager.Create("tarvix://page/premeeting/schedule");
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<RecordingController*>(first.get()), nullptr) << "the refused factory did not replace it";
  EXPECT_EQ(first->runtime(), &runtime_);
  EXPECT_EQ(first->route(), "tarvix://page/premeeting/schedule");
  auto other = std::dynamic_pointer_cast<OtherController>(manager.Create("tarvix://page/premeeting/share_meeting"));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->made_for, "tarvix://page/premeeting/share_meeting") << "made with (runtime, route) when it can be";

  // Unregistering removes the factory. A second unregister fails, and the route can then be
  // registered anew.
  EXPECT_TRUE(manager.IocUnregister("tarvix://page/premeeting/schedule"));
  EXPECT_FALSE(manager.Has("tarvix://page/premeeting/schedule"));
  EXPECT_FALSE(manager.IocUnregister("tarvix://page/premeeting/schedule"));
  EXPECT_TRUE(manager.Register<OtherController>(&runtime_, "tarvix://page/premeeting/schedule"));
}

TEST_F(NavigationTest, PushReachesTheRouteControllerWithTheNavigationParameters) {
  framework::ControllerManager::Instance().Register<RecordingController>(&runtime_, "tarvix://page/premeeting/schedule");
  auto vm = std::make_shared<framework::StatefulViewModel>();
  // The context route becomes from_route in the navigator parameters.
  vm->context().route = "tarvix://page/main";
  Variant params;
  params.Set("from_where", Variant("home_navigation"));
  params.Set("from_native", Variant(true));

  // Of binds the context with page stack 6. Push nests the caller's params as router_params,
  // together with page_stack, modal and from_route, under navigator_params, then calls show.
  EXPECT_TRUE(framework::module::Navigator::Of(vm->context(), 6).Push("tarvix://page/premeeting/schedule", params));

  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].action, "show");
  const Variant navigator_params = Calls()[0].params.Get("navigator_params");
  EXPECT_EQ(navigator_params.Get("router_params"), params);
  EXPECT_EQ(navigator_params.Get("page_stack").GetInt32(), 6);
  // Because true is passed as the fallback, this passes only when modal is present and false.
  EXPECT_FALSE(navigator_params.Get("modal").GetBoolean(true));
  EXPECT_EQ(navigator_params.Get("from_route").GetString(), "tarvix://page/main");

  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, "tarvix://page/premeeting/schedule");
  EXPECT_EQ(host_.LastPush()->params, params);
  EXPECT_EQ(host_.LastPush()->page_stack, 6);
  // handled marks that a registered controller took the push; in the unknown-route test it is
  // false.
  EXPECT_TRUE(host_.LastPush()->handled);

  // Navigate and PushModal reach the same controller, making three calls in all, and PushModal
  // sets modal on the host push.
  EXPECT_TRUE(vm->Navigate("tarvix://page/premeeting/schedule"));
  EXPECT_TRUE(framework::module::Navigator::Of(vm->context(), 0).PushModal("tarvix://page/premeeting/schedule"));
  EXPECT_TRUE(host_.LastPush()->modal);
  EXPECT_EQ(Calls().size(), 3u);
  // Pushes to one route reuse a single live controller: the service holds one reference and the
  // returned copy holds the other.
  EXPECT_EQ(framework::GetNavigateService()->GetLiveController("tarvix://page/premeeting/schedule").use_count(), 2)
      << "one live controller per route (the service's and this copy)";
}

TEST_F(NavigationTest, UnknownRouteLogsAtLevelOneAndDoesNothing) {
  // Captures level-1 logs so the message naming the unknown route can be checked.
  tarvix_test::LogCapture log(1);
  auto vm = std::make_shared<framework::StatefulViewModel>();
  EXPECT_FALSE(framework::module::Navigator::Of(vm->context(), 0).Push("tarvix://page/nowhere", Variant()));
  EXPECT_TRUE(log.Contains("tarvix://page/nowhere", 1)) << log.Dump();
  EXPECT_TRUE(Calls().empty());
  // The host still records the attempt, marked as not handled, and no live controller is created.
  ASSERT_EQ(host_.pushes().size(), 1u);
  EXPECT_FALSE(host_.pushes()[0].handled);
  EXPECT_EQ(framework::GetNavigateService()->GetLiveController("tarvix://page/nowhere"), nullptr);
}

TEST_F(NavigationTest, PopClosesTheContextPageAndPopOtherAnotherOne) {
  framework::ControllerManager& manager = framework::ControllerManager::Instance();
  manager.Register<RecordingController>(&runtime_, "tarvix://page/premeeting/meetinginfo");
  manager.Register<RecordingController>(&runtime_, "tarvix://page/join_meeting_tips");
  auto vm = std::make_shared<framework::StatefulViewModel>();
  framework::module::Navigator::Of(vm->context(), 0).Push("tarvix://page/premeeting/meetinginfo");
  framework::module::Navigator::Of(vm->context(), 0).Push("tarvix://page/join_meeting_tips");
  // Setting the context route makes Pop close meetinginfo, the page this view model stands on.
  vm->context().route = "tarvix://page/premeeting/meetinginfo";
  // Drops the show calls from the two pushes so that only the pop calls are counted.
  Calls().clear();

  // PopOther closes the named page rather than the context page.
  EXPECT_TRUE(framework::module::Navigator::Of(vm->context(), 1).PopOther("tarvix://page/join_meeting_tips"));
  EXPECT_TRUE(framework::module::Navigator::Of(vm->context(), 1).Pop());
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].route, "tarvix://page/join_meeting_tips");
  EXPECT_EQ(Calls()[0].action, "close");
  EXPECT_EQ(Calls()[1].route, "tarvix://page/premeeting/meetinginfo");
  EXPECT_EQ(host_.pops().size(), 2u);

  // With the context route cleared, Pop has no page to close and fails.
  vm->context().route.clear();
  EXPECT_FALSE(framework::module::Navigator::Of(vm->context(), 1).Pop()) << "no page to close";

  manager.IocUnregister("tarvix://page/premeeting/meetinginfo");
  EXPECT_EQ(framework::GetNavigateService()->GetLiveController("tarvix://page/premeeting/meetinginfo"), nullptr)
      << "unregistering drops the live controller with the factory";
}

TEST_F(NavigationTest, ProxyAnnouncesRoutesAndRefusesOtherInput) {
  // The proxy wraps the navigate service. Command 0 with a route string announces that route.
  framework::NavigateProxyService* proxy = framework::CreateNavigateProxyService(framework::GetNavigateService());
  EXPECT_TRUE(proxy->Call(0, Variant("tarvix://page/premeeting/meetinginfo"), nullptr));
  EXPECT_TRUE(proxy->Call(0, Variant("tarvix://page/premeeting/schedule"), nullptr));
  // Announcing a route a second time still succeeds, but the route appears once in the list.
  EXPECT_TRUE(proxy->Call(0, Variant("tarvix://page/premeeting/schedule"), nullptr));
  // A non-string value is refused, and so is command 1.
  EXPECT_FALSE(proxy->Call(0, Variant(5), nullptr));
  EXPECT_FALSE(proxy->Call(1, Variant("tarvix://page/x"), nullptr));
  const std::vector<std::string> expected{"tarvix://page/premeeting/meetinginfo", "tarvix://page/premeeting/schedule"};
  EXPECT_EQ(proxy->announced_routes(), expected);
  // The announcements reach the wrapped service as well as the proxy.
  EXPECT_EQ(framework::GetNavigateService()->announced_routes(), expected);

  framework::NavigatorManager navigator(proxy);
  // Init attaches the navigator to the service and Uninit detaches it, as attached_navigator_count
  // shows.
  navigator.InitNavigatorManager();
  EXPECT_EQ(framework::GetNavigateService()->attached_navigator_count(), 1u);
  navigator.UninitNavigatorManager();
  EXPECT_EQ(framework::GetNavigateService()->attached_navigator_count(), 0u);
  framework::DeleteNavigateProxyService(proxy);
}

TEST_F(NavigationTest, SchemeUrlsBecomePushesWhileTheRouterManagerIsInitialised) {
  framework::ControllerManager::Instance().Register<RecordingController>(&runtime_, "tarvix://page/premeeting/schedule");
  auto router = std::make_shared<framework::RouterService>();
  framework::SchemeRouterManager manager(router);
  // Before InitRouterManager, OpenScheme fails.
  EXPECT_FALSE(router->OpenScheme("tarvix://page/premeeting/schedule?subject=Weekly%20sync"));
  manager.InitRouterManager();
  // Once initialised, the URL path becomes the pushed route and the query becomes percent-decoded
  // params, so subject=Weekly%20sync gives subject "Weekly sync".
  EXPECT_TRUE(router->OpenScheme("tarvix://page/premeeting/schedule?subject=Weekly%20sync"));
  ASSERT_NE(host_.LastPush(), nullptr);
  EXPECT_EQ(host_.LastPush()->route, "tarvix://page/premeeting/schedule");
  EXPECT_EQ(host_.LastPush()->params.Get("subject").GetString(), "Weekly sync");
  manager.UninitRouterManager();
  EXPECT_FALSE(router->OpenScheme("tarvix://page/premeeting/schedule"));
}

}  // namespace
