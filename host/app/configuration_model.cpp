/*
 * Serves module calls that read and write host configuration values, dispatching by call id to
 * Read or Write; both go to the configure service, and Write reports false when any value is
 * refused.
 */
#include "configuration_model.h"

#include "app_model_ids.h"
#include "base/log/log.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::shell {

using base::variant::Variant;

namespace {

// Returns the service's verdict; only the key is logged on refusal.
bool Store(tarvixsdk::ConfigureService* service, const std::string& key, const Variant& value) {
  if (service->SetValue(key, value)) return true;
  // Only the key: the value may be a credential.
  TLOG(3) << "configuration value refused for key " << key;
  return false;
}

}  // namespace

ConfigurationModel::ConfigurationModel() = default;
ConfigurationModel::~ConfigurationModel() = default;

bool ConfigurationModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case kConfigureCallRead:
      return Read(input, output);
    case kConfigureCallWrite:
      return Write(input, output);
    default:
      TLOG(1) << "configuration model: unknown call " << call_id;
      return false;
  }
}

bool ConfigurationModel::Read(const Variant& input, Variant* output) {
  const std::string key = input.Get("key").GetString();
  // An empty key is refused the same way as an input that is not a map.
  if (!input.IsMap() || key.empty()) {
    TLOG(1) << "configuration read needs {\"key\", \"def_value\"}";
    return false;
  }
  Variant value;
  // def_value is used only when the service reports the key unset.
  if (!tarvixsdk::QueryConfigureService()->GetValue(key, &value)) value = input.Get("def_value");
  if (output) *output = value;
  return true;
}

bool ConfigurationModel::Write(const Variant& input, Variant* output) {
  if (!input.IsMap() || input.Size() == 0) {
    TLOG(1) << "configuration write needs a map";
    return false;
  }
  tarvixsdk::ConfigureService* service = tarvixsdk::QueryConfigureService();
  bool stored = true;
  const Variant* key = input.Find("key");
  // The single-pair form needs both "key" and "value"; {"key": "a"} alone is stored as the key
  // "key" with value "a".
  if (key && input.Has("value")) {
    if (!key->IsString() || key->StringRef().empty()) {
      TLOG(1) << "configuration write with a key that is not a string";
      return false;
    }
    stored = Store(service, key->StringRef(), input.Get("value"));
  } else {
    // Store runs before the && so every pair is attempted even after a refusal; stored ends false
    // if any was refused.
    for (const auto& entry : input.AsMap()) stored = Store(service, entry.first, entry.second) && stored;
  }
  if (output) *output = Variant(stored);
  return stored;
}

}  // namespace tarvix::shell
