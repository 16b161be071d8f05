#pragma once

#include <memory>

#include "base/host_api.h"

namespace framework {

class RouterService;

// Lets "tarvix://page/..." URLs opened anywhere (web pages, other modules) reach page navigation:
// while initialised, the router service hands them to the navigate service as pushes.
class HOST_API SchemeRouterManager {
 public:
  explicit SchemeRouterManager(std::shared_ptr<RouterService> router_service);
  ~SchemeRouterManager();

  void InitRouterManager();
  void UninitRouterManager();
  bool IsInitialized() const { return token_ != 0; }

 private:
  std::shared_ptr<RouterService> router_service_;
  int token_ = 0;
};

}  // namespace framework
