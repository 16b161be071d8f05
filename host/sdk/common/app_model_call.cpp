/*
 * Keeps one process-wide function pointer in an atomic, so installing it and calling it can happen
 * on different threads. Each call loads the pointer once and uses that copy, so an install during
 * a call does not affect it.
 */
#include "sdk/common/app_model_call.h"

#include <atomic>

#include "base/log/log.h"

namespace tarvix_common::utils {
namespace {

std::atomic<AppModelCall>& Installed() {
  static std::atomic<AppModelCall> call{nullptr};
  return call;
}

}  // namespace

void InstallAppModelCall(AppModelCall call) { Installed().store(call); }

bool CallAppModel(int app_model_id, int call_id, const base::variant::Variant& input,
                  base::variant::Variant* output) {
  const AppModelCall call = Installed().load();
  // Until a caller is installed, every call fails and is logged at level 4.
  if (!call) {
    TLOG(4) << "no application-model caller installed; call " << call_id << " of model " << app_model_id
            << " dropped";
    return false;
  }
  return call(app_model_id, call_id, input, output);
}

}  // namespace tarvix_common::utils
