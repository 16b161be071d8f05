#pragma once

#include <memory>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "meeting_service/meeting_service.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::meeting_service {

// Application model 537: the signed-in user's profile and pay plan, from the settings
// "profile.*" (see service_settings.h). A change of those settings fires event 12.
class ProfileModel : public framework::ModelImpl, public tarvixsdk::IConfigureValueDelegate {
 public:
  explicit ProfileModel(std::shared_ptr<MeetingService> service);
  ~ProfileModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;
  void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                         int32_t state) override;

  base::variant::Variant Profile() const;
  base::variant::Variant PayPlan() const;

 private:
  std::shared_ptr<MeetingService> service_;
};

}  // namespace tarvix::meeting_service
