/*
 * Hands out services by id, building each one once through the virtual CreateServiceById, caching
 * it and calling its Init. UnInit empties the cache and calls UnInit on each service. It also
 * returns the host-wide router, navigate and extension-view services through the framework's free
 * functions.
 */
#include "framework/provider/service_provider_base_impl.h"

#include "framework/extension/extension_view_service.h"
#include "framework/navigate/navigate_service.h"
#include "framework/navigate/router_service.h"

namespace framework {

ServiceProviderBaseImpl::ServiceProviderBaseImpl() = default;

ServiceProviderBaseImpl::~ServiceProviderBaseImpl() { UnInit(); }

void ServiceProviderBaseImpl::Init() {}

void ServiceProviderBaseImpl::UnInit() {
  std::map<int, std::shared_ptr<IService>> services;
  // The cache is emptied before any service's UnInit runs, so calls back into ServiceOf from there
  // find nothing cached.
  services.swap(services_);
  // Services are torn down in ascending id order, not in creation order; no entry is null because
  // ServiceOf stores only non-null services.
  for (auto& entry : services) entry.second->UnInit();
}

std::shared_ptr<IService> ServiceProviderBaseImpl::ServiceOf(int id) {
  auto it = services_.find(id);
  if (it != services_.end()) return it->second;
  std::shared_ptr<IService> service = CreateServiceById(id);
  if (!service) return nullptr;
  // Cached before Init, so a service that asks for itself during Init gets the same object.
  services_[id] = service;
  service->Init();
  return service;
}

// The qualified name calls the free function; an unqualified call here would resolve to this
// member and recurse.
std::shared_ptr<RouterService> ServiceProviderBaseImpl::GetRouterService() { return framework::GetRouterService(); }

std::shared_ptr<NavigateService> ServiceProviderBaseImpl::GetNavigateService() {
  return framework::GetNavigateService();
}

std::shared_ptr<ExtensionViewService> ServiceProviderBaseImpl::GetExtensionViewService() {
  return framework::GetExtensionViewService();
}

std::shared_ptr<IService> ServiceProviderBaseImpl::CreateServiceById(int) { return nullptr; }

}  // namespace framework
