#pragma once

#include "base/variant/variant.h"

// The sdk's way to the application models. They are registered with the framework, which sits
// above the sdk, so the framework installs the caller when the host library loads; until then
// every call fails.
namespace tarvix_common::utils {

using AppModelCall = bool (*)(int app_model_id, int call_id, const base::variant::Variant& input,
                              base::variant::Variant* output);

void InstallAppModelCall(AppModelCall call);

// False when no caller is installed or the model does not answer the call.
bool CallAppModel(int app_model_id, int call_id, const base::variant::Variant& input,
                  base::variant::Variant* output);

}  // namespace tarvix_common::utils
