/*
 * Default lifecycle hooks that do nothing, for services that need no setup or teardown.
 */
#include "framework/provider/service.h"

namespace framework {

IService::~IService() = default;
void IService::Init() {}
void IService::UnInit() {}

}  // namespace framework
