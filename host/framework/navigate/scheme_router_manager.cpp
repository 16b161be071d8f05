/*
 * Lets page URLs opened elsewhere be routed to page navigation by registering a handler for the
 * page prefix with the router service. Init and Uninit pair up through a token, where 0 means
 * nothing is registered, so both calls can be repeated safely.
 */
#include "framework/navigate/scheme_router_manager.h"

#include "base/log/log.h"
#include "framework/navigate/navigate_service.h"
#include "framework/navigate/router_service.h"

namespace framework {

namespace {
constexpr const char kPagePrefix[] = "tarvix://page/";
}

SchemeRouterManager::SchemeRouterManager(std::shared_ptr<RouterService> router_service)
    : router_service_(std::move(router_service)) {}

SchemeRouterManager::~SchemeRouterManager() { UninitRouterManager(); }

void SchemeRouterManager::InitRouterManager() {
  // A second Init while registered would add a second handler and lose the first token.
  if (token_ != 0) return;
  if (!router_service_) {
    TLOG(4) << "scheme router manager without a router service";
    return;
  }
  // The lambda captures nothing and looks up the navigate service on every URL, so it never keeps
  // a stale service alive.
  token_ = router_service_->RegisterSchemeHandler(
      kPagePrefix, [](const std::string& url, const base::variant::Variant& params) {
        return GetNavigateService()->Push(url, params, Context(), 0, false);
      });
}

void SchemeRouterManager::UninitRouterManager() {
  if (token_ == 0) return;
  if (router_service_) router_service_->UnregisterSchemeHandler(token_);
  // The token is reset even without a router service, so IsInitialized turns false either way.
  token_ = 0;
}

}  // namespace framework
