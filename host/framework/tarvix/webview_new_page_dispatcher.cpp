/*
 * Keeps an ordered list of route-to-handler pairs in one process-wide dispatcher and forwards
 * routes opened from web pages to the matching handler. Registering a route that exists replaces
 * its handler in place, and each handler's destructor removes all of its entries. Dispatch matches
 * only the part of a route before its query.
 */
#include "framework/tarvix/webview_new_page_dispatcher.h"

#include <algorithm>

#include "base/log/log.h"

namespace tarvix {

// Removes every route this handler holds, so Dispatch cannot reach it after destruction.
WebviewNewPageDispatchHandler::~WebviewNewPageDispatchHandler() { GetWebviewNewPageDispatcher()->UnregisterAll(this); }

WebviewNewPageDispatcher::WebviewNewPageDispatcher() = default;
WebviewNewPageDispatcher::~WebviewNewPageDispatcher() = default;

void WebviewNewPageDispatcher::Register(const std::string& route, WebviewNewPageDispatchHandler* handler) {
  if (route.empty() || !handler) {
    TLOG(1) << "web page route registration needs a route and a handler";
    return;
  }
  // A linear scan keeps registration order and at most one entry per route.
  for (auto& entry : handlers_) {
    if (entry.first == route) {
      entry.second = handler;
      return;
    }
  }
  handlers_.emplace_back(route, handler);
}

// The route is removed only while this handler still holds it, so a replaced handler cannot
// unregister its replacement.
void WebviewNewPageDispatcher::Unregister(const std::string& route, WebviewNewPageDispatchHandler* handler) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                 [&](const auto& e) { return e.first == route && e.second == handler; }),
                  handlers_.end());
}

void WebviewNewPageDispatcher::UnregisterAll(WebviewNewPageDispatchHandler* handler) {
  handlers_.erase(
      std::remove_if(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.second == handler; }),
      handlers_.end());
}

bool WebviewNewPageDispatcher::HasHandler(const std::string& route) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == route; });
}

bool WebviewNewPageDispatcher::Dispatch(const std::string& route, const base::variant::Variant& router_params,
                                        const WebviewNewPageCompletion& completion) {
  // With no '?', find returns npos and substr keeps the whole route; "a/b?x=1" is matched as
  // "a/b", and the handler receives that stripped path.
  const std::string path = route.substr(0, route.find('?'));
  for (const auto& entry : handlers_) {
    if (entry.first == path) return entry.second->OnWebviewNewPage(path, router_params, completion);
  }
  TLOG(4) << "no handler for web page route " << path;
  return false;
}

void WebviewNewPageDispatcher::Clear() { handlers_.clear(); }

WebviewNewPageDispatcher* GetWebviewNewPageDispatcher() {
  static auto* dispatcher = new WebviewNewPageDispatcher();  // handlers unregister during shutdown
  return dispatcher;
}

}  // namespace tarvix
