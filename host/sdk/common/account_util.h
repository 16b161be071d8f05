#pragma once

#include <string>

#include "base/host_api.h"

// The signed-in account, read on each call from the application models:
//   profile model 537, call 12   -> {"app_id", "app_uid", ...}
//   account model 504, call 3    -> {"auth_type", "account_type", "corp_id", "recycle_res_state", ...}
// A missing model or call answers empty / false (logged by the model call at level 4).
namespace tarvix_common::utils {

inline constexpr int kProfileModelId = 537;
inline constexpr int kProfileCallGetProfile = 12;

HOST_API std::string GetSelfAppId();
HOST_API std::string GetSelfAppUid();
// The user belongs to an enterprise: the account has a non-empty "corp_id".
HOST_API bool IsMeetingEnterpriseMember();

namespace account {
// A signed-in user account (not a visitor) of an enterprise ("corp_id" set).
HOST_API bool IsOstradaAccount();
// The account's paid resources have lapsed into the recycle state ("recycle_res_state").
HOST_API bool IsAccountInRecycleResState();
// A signed-in user (not a visitor) on the free plan ("account_type"), whose meetings run under
// that plan's limits. False when the account model does not say.
HOST_API bool IsAccountTypeLimited();
}  // namespace account

}  // namespace tarvix_common::utils
