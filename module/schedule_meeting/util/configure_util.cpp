/*
 * Reads and writes host configuration entries through peer-to-peer calls to the app's configure
 * model, packing each request into a map.
 */
#include "schedule_meeting/util/configure_util.h"

#include "base/log/log.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/schedule_meeting_app_model_ids.h"

namespace schedule_meeting::configure {

using base::variant::Variant;

Variant ReadConfigureValue(const std::string& key, const Variant& def_value) {
  Variant input = Variant::MakeMap();
  input.Set("key", Variant(key));
  input.Set("def_value", def_value);
  Variant output;
  // A failed call and a null answer both give def_value, so an unset key and an unreachable model
  // look the same to the caller.
  if (!framework::ModelImpl::P2PCall(app_model::kConfigure, app_model::configure_call::kRead, input, &output) ||
      output.IsNull()) {
    return def_value;
  }
  return output;
}

bool WriteConfigureValue(const std::string& key, const Variant& value) {
  Variant input = Variant::MakeMap();
  // The write map is keyed by the entry's own key, unlike the read request's key and def_value
  // pair.
  input.Set(key, value);
  if (!framework::ModelImpl::P2PCall(app_model::kConfigure, app_model::configure_call::kWrite, input, nullptr)) {
    TLOG(3) << "failed to write configure value " << key;
    return false;
  }
  return true;
}

}  // namespace schedule_meeting::configure
