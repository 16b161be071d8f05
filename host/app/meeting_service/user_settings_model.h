#pragma once

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::meeting_service {

// Application model 501: the user's meeting settings. A change of the subject length limit
// (setting "meetings.subject_length_limit") fires event 15.
class UserSettingsModel : public framework::ModelImpl, public tarvixsdk::IConfigureValueDelegate {
 public:
  UserSettingsModel();
  ~UserSettingsModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;
  void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                         int32_t state) override;

  static base::variant::Variant Settings();
};

}  // namespace tarvix::meeting_service
