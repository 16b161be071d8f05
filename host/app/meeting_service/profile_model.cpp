/*
 * Serves the owner's profile and pay plan as variant maps, built fresh from MeetingService::Owner
 * on every request. The constructor registers the model as a configure-value delegate for the five
 * profile keys. Any change to one of them makes OnConfigureChange push a newly built profile with
 * the profile-changed event.
 */
#include "meeting_service/profile_model.h"

#include "base/log/log.h"
#include "meeting_service/meeting_model_ids.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

ProfileModel::ProfileModel(std::shared_ptr<MeetingService> service) : service_(std::move(service)) {
  // Registration is per key, so a change to any setting outside this list fires nothing here.
  for (const char* key : {setting_key::kNickname, setting_key::kUid, setting_key::kAppId, setting_key::kPayType,
                          setting_key::kIsBindVelbo}) {
    tarvixsdk::QueryConfigureService()->AddDelegate(key, this);
  }
}

// The delegate base unregisters itself.
ProfileModel::~ProfileModel() = default;

Variant ProfileModel::Profile() const {
  const OwnerProfile owner = service_->Owner();
  Variant profile = Variant::MakeMap();
  profile.Set("nickname", owner.nickname);
  profile.Set("app_id", owner.app_id);
  profile.Set("app_uid", owner.uid);
  // The same uid goes out under both "app_uid" and "uid".
  profile.Set("uid", owner.uid);
  profile.Set("is_bind_velbo", owner.is_bind_velbo);
  profile.Set("pay_type", owner.pay_type);
  return profile;
}

Variant ProfileModel::PayPlan() const {
  const OwnerProfile owner = service_->Owner();
  Variant plan = Variant::MakeMap();
  plan.Set("pay_type", owner.pay_type);
  // Only pay_type comes from the owner; the card count is always zero and the tip and button texts
  // are always empty.
  plan.Set("promotion_card_numbers", static_cast<uint64_t>(0));
  plan.Set("schedule_promotion_card_tips", "");
  plan.Set("schedule_host_account_tips", "");
  plan.Set("schedule_host_account_btn", "");
  plan.Set("schedule_remaining_card", "");
  return plan;
}

bool ProfileModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case profile_call::kGetProfile:
      // A null output is accepted, and the call still reports success.
      if (output) *output = Profile();
      return true;
    case profile_call::kGetPayPlan:
      if (output) *output = PayPlan();
      return true;
    default:
      TLOG(1) << "profile model: unknown call " << call_id;
      return false;
  }
}

// The arguments are ignored: whichever key changed, the whole profile is rebuilt and sent.
void ProfileModel::OnConfigureChange(int32_t, const std::string&, const Variant&, int32_t) {
  FireEvent(profile_event::kProfileChanged, Profile());
}

}  // namespace tarvix::meeting_service
