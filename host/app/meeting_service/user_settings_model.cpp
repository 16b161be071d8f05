/*
 * Serves a map holding the subject length limit read through ServiceSettings. It registers for
 * that single setting, so OnConfigureChange can push a fresh map with the subject-length event.
 */
#include "meeting_service/user_settings_model.h"

#include "base/log/log.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/service_settings.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

UserSettingsModel::UserSettingsModel() {
  tarvixsdk::QueryConfigureService()->AddDelegate(setting_key::kSubjectLengthLimit, this);
}

// The delegate base unregisters itself.
UserSettingsModel::~UserSettingsModel() = default;

Variant UserSettingsModel::Settings() {
  Variant settings = Variant::MakeMap();
  settings.Set("meeting_subject_length_limit", static_cast<int64_t>(ServiceSettings::SubjectLengthLimit()));
  return settings;
}

bool UserSettingsModel::Call(int call_id, const Variant&, Variant* output) {
  // Only the get-settings call is handled, and the input is never read.
  if (call_id != user_settings_call::kGetUserSettings) {
    TLOG(1) << "user settings model: unknown call " << call_id;
    return false;
  }
  if (output) *output = Settings();
  return true;
}

void UserSettingsModel::OnConfigureChange(int32_t, const std::string&, const Variant&, int32_t) {
  // The change arguments are ignored and the limit is read again, so a non-positive new value is
  // sent as 128.
  FireEvent(user_settings_event::kSubjectLengthChanged, Settings());
}

}  // namespace tarvix::meeting_service
