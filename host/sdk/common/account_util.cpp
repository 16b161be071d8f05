/*
 * Each predicate fetches a fresh map from the profile or account application model and reads one
 * or two keys from it. A failed model call yields an empty Variant, so the predicates answer empty
 * or false.
 */
#include "sdk/common/account_util.h"

#include "base/variant/variant.h"
#include "sdk/common/account_model_ids.h"
#include "sdk/common/app_model_call.h"

namespace tarvix_common::utils {
namespace {

using base::variant::Variant;

Variant Profile() {
  Variant out;
  // On failure the output is discarded, so a partly filled value never reaches the readers.
  if (!CallAppModel(kProfileModelId, kProfileCallGetProfile, Variant(), &out)) return Variant();
  return out;
}

Variant Account() {
  Variant out;
  if (!CallAppModel(framework::auth::kAccountModelId, framework::auth::kAccountCallGetAccountInfo, Variant(), &out)) {
    return Variant();
  }
  return out;
}

}  // namespace

std::string GetSelfAppId() { return Profile().Get("app_id").GetString(); }
std::string GetSelfAppUid() { return Profile().Get("app_uid").GetString(); }

bool IsMeetingEnterpriseMember() { return !Account().Get("corp_id").GetString().empty(); }

namespace account {

bool IsOstradaAccount() {
  const Variant info = Account();
  // Both conditions are needed: a visitor that carries a corp_id does not count.
  return info.Get("auth_type").GetInt32() == framework::auth::kAuthTypeUser &&
         !info.Get("corp_id").GetString().empty();
}

bool IsAccountInRecycleResState() { return Account().Get("recycle_res_state").GetBoolean(); }

bool IsAccountTypeLimited() {
  const Variant info = Account();
  // Find separates a missing or non-integer account_type from a real 0, so an account with no type
  // is not taken as the free plan.
  const Variant* type = info.Find("account_type");
  return info.Get("auth_type").GetInt32() == framework::auth::kAuthTypeUser && type && type->IsInteger() &&
         type->GetInt32() == framework::auth::kAccountTypeFree;
}

}  // namespace account
}  // namespace tarvix_common::utils
