#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/context.h"

namespace framework {

class Controller;

// One navigation as observers see it.
struct HOST_API NavigationEvent {
  enum class Kind { kPush, kPop, kPopOther };
  Kind kind = Kind::kPush;
  std::string route;           // the page shown or closed
  base::variant::Variant params;
  int page_stack = 0;
  bool modal = false;
  Context from;                // the context that asked
  bool handled = false;        // a controller took it
};
using NavigationObserver = std::function<void(const NavigationEvent& event)>;

// The host's page navigation: routes resolve to controllers (ControllerManager); each route has
// at most one live controller, made on its first push and kept until its factory is unregistered.
// UI thread only.
class HOST_API NavigateService {
 public:
  NavigateService();
  ~NavigateService();
  NavigateService(const NavigateService&) = delete;
  NavigateService& operator=(const NavigateService&) = delete;

  // Calls the route's controller with "show". An unknown route logs at level 1 and does nothing.
  bool Push(const std::string& route, const base::variant::Variant& params, const Context& from, int page_stack,
            bool modal);
  // Calls the route's live controller with "close"; false when none is live.
  bool Pop(const std::string& route, const Context& from, int page_stack);
  bool PopOther(const std::string& route, const Context& from, int page_stack);

  // Routes modules announced (through their navigate proxy), in order, without repeats.
  void AnnounceRoute(const std::string& route);
  const std::vector<std::string>& announced_routes() const { return announced_; }
  bool IsAnnounced(const std::string& route) const;

  // The live controller of route, or null.
  std::shared_ptr<Controller> GetLiveController(const std::string& route) const;
  void DropController(const std::string& route);
  void DropAllControllers();
  // Drops the live controllers, the announced routes and the attached navigators (observers stay).
  void Clear();

  int AddObserver(NavigationObserver observer);
  void RemoveObserver(int token);

  // Navigator managers attached by modules (NavigatorManager).
  void AttachNavigator(const void* navigator);
  void DetachNavigator(const void* navigator);
  size_t attached_navigator_count() const { return navigators_.size(); }

 private:
  void Notify(const NavigationEvent& event);
  bool Close(NavigationEvent::Kind kind, const std::string& route, const Context& from, int page_stack);

  std::map<std::string, std::shared_ptr<Controller>> live_;
  std::vector<std::string> announced_;
  std::map<int, std::shared_ptr<NavigationObserver>> observers_;
  int next_observer_ = 1;
  std::vector<const void*> navigators_;
};

HOST_API std::shared_ptr<NavigateService> GetNavigateService();

// A module's view of the navigate service. Call with kCallAnnounceRoute (0) and a route string
// announces the route.
class HOST_API NavigateProxyService {
 public:
  static constexpr int kCallAnnounceRoute = 0;

  explicit NavigateProxyService(std::shared_ptr<NavigateService> service);
  ~NavigateProxyService();

  // True when the command was understood.
  bool Call(int command, const base::variant::Variant& input, base::variant::Variant* output);
  // The routes announced through this proxy, in order.
  const std::vector<std::string>& announced_routes() const { return announced_; }
  const std::shared_ptr<NavigateService>& service() const { return service_; }

 private:
  std::shared_ptr<NavigateService> service_;
  std::vector<std::string> announced_;
};

HOST_API NavigateProxyService* CreateNavigateProxyService(std::shared_ptr<NavigateService> service);
HOST_API void DeleteNavigateProxyService(NavigateProxyService* proxy);

}  // namespace framework
