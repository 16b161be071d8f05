#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace tarvix {

// How a handler answers a page route opened from a web page: a code and the parameters.
using WebviewNewPageCompletion = std::function<bool(int code, const base::variant::Variant& params)>;

// Handles page routes that web pages open (a "tarvix://page/..." link in an embedded browser).
class HOST_API WebviewNewPageDispatchHandler {
 public:
  virtual ~WebviewNewPageDispatchHandler();
  // Returns what the handler made of it; false when it does not handle the route.
  virtual bool OnWebviewNewPage(const std::string& route, const base::variant::Variant& router_params,
                                const WebviewNewPageCompletion& completion) = 0;
};

// Routes from web pages to their handlers. Handlers are borrowed: unregister before destruction.
class HOST_API WebviewNewPageDispatcher {
 public:
  WebviewNewPageDispatcher();
  ~WebviewNewPageDispatcher();

  // One handler per route; a second registration replaces the first.
  void Register(const std::string& route, WebviewNewPageDispatchHandler* handler);
  void Unregister(const std::string& route, WebviewNewPageDispatchHandler* handler);
  void UnregisterAll(WebviewNewPageDispatchHandler* handler);
  bool HasHandler(const std::string& route) const;
  // False (logged at level 4) without a handler for the route (query ignored).
  bool Dispatch(const std::string& route, const base::variant::Variant& router_params,
                const WebviewNewPageCompletion& completion);
  void Clear();

 private:
  std::vector<std::pair<std::string, WebviewNewPageDispatchHandler*>> handlers_;
};

HOST_API WebviewNewPageDispatcher* GetWebviewNewPageDispatcher();

}  // namespace tarvix
