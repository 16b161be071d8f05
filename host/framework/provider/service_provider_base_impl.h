#pragma once

#include <map>
#include <memory>

#include "base/host_api.h"
#include "framework/provider/service.h"

namespace framework {

class RouterService;
class NavigateService;
class ExtensionViewService;

// Services by id (made once through CreateServiceById and cached), plus the host-wide
// router, navigate and extension-view services.
class HOST_API ServiceProviderBaseImpl {
 public:
  ServiceProviderBaseImpl();
  virtual ~ServiceProviderBaseImpl();
  ServiceProviderBaseImpl(const ServiceProviderBaseImpl&) = delete;
  ServiceProviderBaseImpl& operator=(const ServiceProviderBaseImpl&) = delete;

  virtual void Init();
  // UnInit's and forgets the cached services.
  virtual void UnInit();
  virtual std::shared_ptr<IService> ServiceOf(int id);
  virtual std::shared_ptr<RouterService> GetRouterService();
  virtual std::shared_ptr<NavigateService> GetNavigateService();
  virtual std::shared_ptr<ExtensionViewService> GetExtensionViewService();

 protected:
  // The base makes none.
  virtual std::shared_ptr<IService> CreateServiceById(int id);

 private:
  std::map<int, std::shared_ptr<IService>> services_;
};

}  // namespace framework
