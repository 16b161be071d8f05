#pragma once

#include <memory>

#include "base/host_api.h"

namespace framework {

class NavigateService;
class NavigateProxyService;

// A module's attachment to page navigation (directly or through its navigate proxy).
class HOST_API NavigatorManager {
 public:
  explicit NavigatorManager(std::shared_ptr<NavigateService> service);
  explicit NavigatorManager(NavigateProxyService* proxy);
  ~NavigatorManager();

  void InitNavigatorManager();
  void UninitNavigatorManager();
  bool IsInitialized() const { return initialized_; }

 private:
  std::shared_ptr<NavigateService> service_;
  bool initialized_ = false;
};

}  // namespace framework
