/*
 * Attaches a module's navigator manager to a navigate service between init and uninit; the
 * destructor uninitializes, so an initialized manager detaches itself.
 */
#include "framework/navigate/navigator_manager.h"

#include "base/log/log.h"
#include "framework/navigate/navigate_service.h"

namespace framework {

NavigatorManager::NavigatorManager(std::shared_ptr<NavigateService> service) : service_(std::move(service)) {}

NavigatorManager::NavigatorManager(NavigateProxyService* proxy) : service_(proxy ? proxy->service() : nullptr) {}

NavigatorManager::~NavigatorManager() { UninitNavigatorManager(); }

void NavigatorManager::InitNavigatorManager() {
  if (initialized_) return;
  // Without a service it stays uninitialized, so a later uninit does nothing.
  if (!service_) {
    TLOG(4) << "navigator manager without a navigate service";
    return;
  }
  service_->AttachNavigator(this);
  initialized_ = true;
}

void NavigatorManager::UninitNavigatorManager() {
  if (!initialized_) return;
  service_->DetachNavigator(this);
  initialized_ = false;
}

}  // namespace framework
