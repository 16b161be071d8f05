/*
 * Creates the shell's two application models, registers them with the module service under their
 * ids, and unregisters both by the same ids.
 */
#include "application_models.h"

#include <memory>

#include "account_model.h"
#include "configuration_model.h"
#include "sdk/common/account_model_ids.h"
#include "framework/module/module_service.h"

namespace tarvix::shell {

void RegisterApplicationModels(int64_t sign_in_delay_ms) {
  framework::module::RegisterAppModuleModel(kConfigureModelId, std::make_shared<ConfigurationModel>());
  auto account = std::make_shared<AccountModel>(sign_in_delay_ms);
  // Init runs before registration, so the first call already sees the stored sign-in and plan
  // settings.
  account->Init();
  framework::module::RegisterAppModuleModel(framework::auth::kAccountModelId, account);
}

void UnregisterApplicationModels() {
  framework::module::UnregisterAppModuleModel(kConfigureModelId);
  framework::module::UnregisterAppModuleModel(framework::auth::kAccountModelId);
}

}  // namespace tarvix::shell
