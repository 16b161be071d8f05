/*
 * Resolves routes to controllers and drives them. A push reuses the route's live controller or
 * creates one through ControllerManager, caches it in live_, then calls "show"; pops call "close"
 * only on an already live controller. Every push and close, handled or not, is reported to
 * observers after the controller call. NavigateProxyService wraps one service instance for a
 * module's route announcements.
 */
#include "framework/navigate/navigate_service.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/navigate/controller.h"
#include "framework/navigate/controller_manager.h"

namespace framework {

using base::variant::Variant;

NavigateService::NavigateService() = default;
NavigateService::~NavigateService() = default;

bool NavigateService::Push(const std::string& route, const Variant& params, const Context& from, int page_stack,
                           bool modal) {
  NavigationEvent event;
  event.kind = NavigationEvent::Kind::kPush;
  event.route = route;
  event.params = params;
  event.page_stack = page_stack;
  event.modal = modal;
  event.from = from;

  // A cached controller wins, so a route's factory runs only on the first push until the
  // controller is dropped.
  std::shared_ptr<Controller> controller = GetLiveController(route);
  if (!controller) {
    controller = ControllerManager::Instance().Create(route);
    // Only a non-null controller is cached; a failed create is retried on the next push.
    if (controller) live_[route] = controller;
  }
  if (!controller) {
    TLOG(1) << "no controller for route " << route;
    // Observers still see the failed push, with handled false.
    Notify(event);
    return false;
  }
  Variant navigator_params = Variant::MakeMap();
  navigator_params.Set("router_params", params);
  navigator_params.Set("page_stack", Variant(static_cast<int32_t>(page_stack)));
  navigator_params.Set("modal", Variant(modal));
  navigator_params.Set("from_route", Variant(from.route));
  Variant call_params = Variant::MakeMap();
  call_params.Set("route", Variant(route));
  call_params.Set("navigator_params", navigator_params);
  TLOG(6) << "push " << route;
  // The controller's answer becomes both the event's handled flag and the return value.
  event.handled = controller->Call("show", call_params);
  Notify(event);
  return event.handled;
}

bool NavigateService::Pop(const std::string& route, const Context& from, int page_stack) {
  return Close(NavigationEvent::Kind::kPop, route, from, page_stack);
}

bool NavigateService::PopOther(const std::string& route, const Context& from, int page_stack) {
  return Close(NavigationEvent::Kind::kPopOther, route, from, page_stack);
}

bool NavigateService::Close(NavigationEvent::Kind kind, const std::string& route, const Context& from,
                            int page_stack) {
  NavigationEvent event;
  event.kind = kind;
  event.route = route;
  event.page_stack = page_stack;
  event.from = from;
  std::shared_ptr<Controller> controller = GetLiveController(route);
  if (controller) {
    Variant call_params = Variant::MakeMap();
    call_params.Set("route", Variant(route));
    TLOG(6) << "pop " << route;
    event.handled = controller->Call("close", call_params);
  } else if (kind == NavigationEvent::Kind::kPop) {
    TLOG(4) << "pop of " << route << ": no page is shown";
  }
  Notify(event);
  return event.handled;
}

void NavigateService::AnnounceRoute(const std::string& route) {
  // Empty routes and repeats are ignored, keeping first-announce order.
  if (route.empty() || IsAnnounced(route)) return;
  announced_.push_back(route);
}

bool NavigateService::IsAnnounced(const std::string& route) const {
  return std::find(announced_.begin(), announced_.end(), route) != announced_.end();
}

std::shared_ptr<Controller> NavigateService::GetLiveController(const std::string& route) const {
  auto it = live_.find(route);
  return it == live_.end() ? nullptr : it->second;
}

void NavigateService::DropController(const std::string& route) {
  auto it = live_.find(route);
  if (it == live_.end()) return;
  // Moving out before erasing means the entry is already gone from live_ when the last reference
  // may be released at the end of the function.
  std::shared_ptr<Controller> controller = std::move(it->second);
  live_.erase(it);
}

void NavigateService::DropAllControllers() {
  // Swapping into a local empties live_ before any controller is released, which happens when the
  // local map goes out of scope.
  std::map<std::string, std::shared_ptr<Controller>> live;
  live.swap(live_);
}

void NavigateService::Clear() {
  DropAllControllers();
  announced_.clear();
  navigators_.clear();
}

int NavigateService::AddObserver(NavigationObserver observer) {
  // An empty function is refused with token 0; real tokens start at 1 and increase.
  if (!observer) return 0;
  const int token = next_observer_++;
  // Stored as shared pointers so Notify's snapshot keeps each observer alive even if it is removed
  // during the notification.
  observers_[token] = std::make_shared<NavigationObserver>(std::move(observer));
  return token;
}

void NavigateService::RemoveObserver(int token) { observers_.erase(token); }

void NavigateService::AttachNavigator(const void* navigator) {
  if (std::find(navigators_.begin(), navigators_.end(), navigator) == navigators_.end()) {
    navigators_.push_back(navigator);
  }
}

void NavigateService::DetachNavigator(const void* navigator) {
  navigators_.erase(std::remove(navigators_.begin(), navigators_.end(), navigator), navigators_.end());
}

void NavigateService::Notify(const NavigationEvent& event) {
  std::vector<std::shared_ptr<NavigationObserver>> observers;
  // Copying first lets observers add or remove observers while being called without invalidating
  // the loop.
  for (const auto& entry : observers_) observers.push_back(entry.second);
  for (const auto& observer : observers) (*observer)(event);
}

std::shared_ptr<NavigateService> GetNavigateService() {
  // Heap-allocated and never freed, so the service survives static destruction; every call returns
  // the same instance.
  static auto* service = new std::shared_ptr<NavigateService>(std::make_shared<NavigateService>());
  return *service;
}

NavigateProxyService::NavigateProxyService(std::shared_ptr<NavigateService> service) : service_(std::move(service)) {}

NavigateProxyService::~NavigateProxyService() = default;

bool NavigateProxyService::Call(int command, const Variant& input, Variant*) {
  if (command != kCallAnnounceRoute) {
    TLOG(4) << "navigate proxy: unknown command " << command;
    return false;
  }
  if (!input.IsString() || input.StringRef().empty()) {
    TLOG(1) << "navigate proxy: a route must be a non-empty string, got " << input.ToSafeString();
    return false;
  }
  const std::string& route = input.StringRef();
  // The proxy keeps its own deduplicated list besides forwarding to the service, which
  // deduplicates again.
  if (std::find(announced_.begin(), announced_.end(), route) == announced_.end()) announced_.push_back(route);
  if (service_) service_->AnnounceRoute(route);
  TLOG(6) << "route announced: " << route;
  return true;
}

NavigateProxyService* CreateNavigateProxyService(std::shared_ptr<NavigateService> service) {
  return new NavigateProxyService(service ? std::move(service) : GetNavigateService());
}

void DeleteNavigateProxyService(NavigateProxyService* proxy) { delete proxy; }

}  // namespace framework
