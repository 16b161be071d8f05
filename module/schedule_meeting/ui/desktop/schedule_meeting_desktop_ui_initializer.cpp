/*
 * Builds the module's desktop UI. It creates a navigate proxy with a navigator on it, a desktop
 * loader whose extension views all come from factories that return no view yet, route
 * announcements through the proxy, and controllers registered with the framework's controller
 * manager. The file-scope globals carry this state between InitQtRouterManager,
 * UninitQtRouterManager and GetDesktopUIModuleLoader. Init creates each piece only while it is
 * absent. Uninit releases the navigator before deleting the proxy it was built on, then the
 * loader, and then unregisters every route in kControllerRoutes.
 */
#include "schedule_meeting/ui/desktop/schedule_meeting_desktop_ui_initializer.h"

#include <memory>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "framework/module/module_runtime.h"
#include "framework/navigate/controller_manager.h"
#include "framework/navigate/navigate_service.h"
#include "framework/navigate/navigator_manager.h"
#include "framework/provider/service_provider_base_impl.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_routes.h"
#include "schedule_meeting/ui/desktop/view/join_tips/join_meeting_tips_controller.h"
#include "schedule_meeting/ui/desktop/view/meeting_detail/meeting_detail_controller.h"
#include "schedule_meeting/ui/desktop/view/schedule_meeting/schedule_meeting_controller.h"
#include "schedule_meeting/ui/desktop/view/schedule_meeting/share_view/schedule_share_controller.h"
#include "schedule_meeting/ui/desktop/view/schedule_meeting/web_schedule_webinar_meeting_controller.h"
#include "ui/loader/desktop_ui_module_loader.h"
#include "ui/view/app_qt_view.h"

namespace schedule_meeting {

namespace {

// Owned by the module; deleted with DeleteNavigateProxyService.
framework::NavigateProxyService* g_navigate_proxy = nullptr;
// Built on g_navigate_proxy and reset in UninitQtRouterManager before that proxy is deleted.
std::shared_ptr<framework::NavigatorManager> g_navigator_manager;
// The raw pointer from GetDesktopUIModuleLoader stays valid only until UninitQtRouterManager
// resets this.
std::unique_ptr<DesktopUIModuleLoader> g_ui_module_loader;

// Every route RegisterControllers registers, so Uninit can unregister them; kSchedule and
// kScheduleSelect use one controller class but are two registrations. Keep this list and
// RegisterControllers in step.
constexpr const char* kControllerRoutes[] = {route::kMeetingInfo,   route::kSchedule,         route::kScheduleSelect,
                                             route::kShareMeeting,  route::kScheduleWebinar,  route::kJoinMeetingTips};

// The factory of a cell view whose class the module does not have yet: the host gets no view.
DesktopUIModuleLoader::ViewFactory UnavailableView(const char* view_name) {
  // Captures the pointer by value; every caller passes a string literal with static storage, so
  // the factory can run long after UnavailableView returns.
  return [view_name]() -> std::shared_ptr<AppQTView> {
    TLOG(3) << view_name << " is not available yet";
    return nullptr;
  };
}

// Registers one factory per contribution point and extension id pair: five for kMeetingInfo and
// three for kScheduleMeeting.
void RegisterExtensionViews(DesktopUIModuleLoader& loader) {
  struct ExtensionView {
    const char* contributes_id;
    const char* extension_id;
    DesktopUIModuleLoader::ViewFactory factory;
  };
  const ExtensionView views[] = {
      {contributes_id::kMeetingInfo, extension_id::kEnrollMeetingInfo, UnavailableView("EnrollInfoCellView")},
      {contributes_id::kMeetingInfo, extension_id::kPayOrderMeetingInfo, UnavailableView("PayOrderInfoCellView")},
      {contributes_id::kMeetingInfo, extension_id::kEnrollCountMeetingInfo, UnavailableView("EnrollCountCellView")},
      {contributes_id::kMeetingInfo, extension_id::kEnrollQuestionMeetingInfo,
       UnavailableView("EnrollQuestionCellView")},
      {contributes_id::kScheduleMeeting, extension_id::kScheduleSafe, UnavailableView("SafeContainerCellView")},
      {contributes_id::kScheduleMeeting, extension_id::kPromotionCard, UnavailableView("PromotionCardView")},
      {contributes_id::kScheduleMeeting, extension_id::kScheduleAdvanced, UnavailableView("AdvancedContainerCellView")},
      {contributes_id::kMeetingInfo, extension_id::kWebinarSettingMeetingInfo,
       UnavailableView("MeetingDetailWebinarSettingView")},
  };
  for (const ExtensionView& view : views) {
    loader.RegisterGetExtensionViewFunc(view.contributes_id, view.extension_id, view.factory);
  }
}

// Does nothing while no proxy exists, that is before the first successful Init or after Uninit.
void AnnounceRoute(const char* route) {
  if (g_navigate_proxy) g_navigate_proxy->Call(framework::NavigateProxyService::kCallAnnounceRoute,
                                               base::variant::Variant(route), nullptr);
}

// Runs on every InitQtRouterManager call, not only the first; each route's controller class is
// built with runtime.
void RegisterControllers(framework::module::IModuleRuntime* runtime) {
  framework::ControllerManager& controllers = framework::ControllerManager::Instance();
  controllers.Register<MeetingDetailController>(runtime, route::kMeetingInfo);
  controllers.Register<ScheduleMeetingController>(runtime, route::kSchedule);
  controllers.Register<ScheduleMeetingController>(runtime, route::kScheduleSelect);
  controllers.Register<ScheduleShareController>(runtime, route::kShareMeeting);
  controllers.Register<WebScheduleWebinarMeetingController>(runtime, route::kScheduleWebinar);
  controllers.Register<JoinMeetingTipsController>(runtime, route::kJoinMeetingTips);
}

}  // namespace

// A null runtime or service provider is logged and nothing is built, announced or registered.
void InitQtRouterManager(framework::module::IModuleRuntime* runtime) {
  framework::ServiceProviderBaseImpl* services = runtime ? runtime->GetServiceProvider() : nullptr;
  if (!services) {
    TLOG(1) << "desktop ui initializer needs a runtime with services";
    return;
  }
  // The proxy and the navigator are made together, and only while no navigator exists, so a
  // repeated call keeps the first proxy.
  if (!g_navigator_manager) {
    g_navigate_proxy = framework::CreateNavigateProxyService(services->GetNavigateService());
    g_navigator_manager = std::make_shared<framework::NavigatorManager>(g_navigate_proxy);
    g_navigator_manager->InitNavigatorManager();
  }
  // The loader gets runtime through Init before any extension view factory is registered on it.
  if (!g_ui_module_loader) {
    g_ui_module_loader = std::make_unique<DesktopUIModuleLoader>();
    g_ui_module_loader->Init(runtime);
    RegisterExtensionViews(*g_ui_module_loader);
  }
  // Two routes are announced before the controllers are registered and three after;
  // kScheduleSelect gets a controller but no announcement.
  AnnounceRoute(route::kMeetingInfo);
  AnnounceRoute(route::kSchedule);
  RegisterControllers(runtime);
  AnnounceRoute(route::kScheduleWebinar);
  AnnounceRoute(route::kShareMeeting);
  AnnounceRoute(route::kJoinMeetingTips);
}

// Each piece is torn down only if present, so a call without a prior Init, or a second call, only
// repeats the controller unregistration.
void UninitQtRouterManager() {
  if (g_navigator_manager) {
    // The navigator is uninitialised and dropped before the proxy it was built on is deleted.
    g_navigator_manager->UninitNavigatorManager();
    g_navigator_manager.reset();
    framework::DeleteNavigateProxyService(g_navigate_proxy);
    g_navigate_proxy = nullptr;
  }
  if (g_ui_module_loader) {
    g_ui_module_loader->Uninit();
    g_ui_module_loader.reset();
  }
  // Unregisters every route in kControllerRoutes, whether or not Init ever registered it.
  for (const char* route : kControllerRoutes) framework::ControllerManager::Instance().IocUnregister(route);
}

DesktopUIModuleLoader* GetDesktopUIModuleLoader() { return g_ui_module_loader.get(); }

}  // namespace schedule_meeting
