/*
 * Builds the schedule form's promotion card extension. Its properties put it at position 0 and
 * make it visible only while the account is in the recycle state. After init, it re-evaluates that
 * state on each of the profile model's account-state events. The profile model is looked up
 * through the app module runtime on each use. Subscriptions are keyed by this extension and are
 * dropped with one Unsubscribe in OnUninit.
 */
#include "schedule_meeting/promotion_card_schedule_setting_extension.h"

#include "framework/module/module_service.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/viewmodel/view_model.h"
#include "schedule_meeting/schedule_meeting_app_model_ids.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "sdk/common/account_util.h"

namespace schedule_meeting {

using base::variant::Variant;

namespace {

// Returns empty when the module service has no app runtime or that runtime has no model provider,
// so each caller checks the result.
std::shared_ptr<framework::ModelImpl> ProfileModel() {
  framework::module::IModuleRuntime* app_runtime = framework::module::GetModuleService()->GetAppModuleRuntime();
  framework::ModelProviderBaseImpl* models = app_runtime ? app_runtime->GetModelProvider() : nullptr;
  return models ? models->ModelOf(app_model::kProfile) : nullptr;
}

}  // namespace

PromotionCardScheduleSettingExtension::PromotionCardScheduleSettingExtension() = default;
PromotionCardScheduleSettingExtension::~PromotionCardScheduleSettingExtension() = default;

void PromotionCardScheduleSettingExtension::FillExtensionProperties(Variant& properties) {
  properties.Set("position", Variant(0));
  properties.Set("visible", Variant(tarvix_common::utils::account::IsAccountInRecycleResState()));
}

framework::module::IModuleRuntime* PromotionCardScheduleSettingExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

void PromotionCardScheduleSettingExtension::OnInit(const Variant&) {
  std::shared_ptr<framework::ModelImpl> profile = ProfileModel();
  if (!profile) return;
  if (std::shared_ptr<framework::ViewModel> view_model = GetViewModel()) view_model->RecordSubscribe(profile, this);
  // The handler captures only a weak reference, so an event that arrives after the extension is
  // gone does nothing.
  std::weak_ptr<framework::extension::ExtensionImpl> weak = weak_from_this();
  auto on_account_changed = [weak](const Variant&) {
    if (std::shared_ptr<framework::extension::ExtensionImpl> self = weak.lock()) {
      self->UpdateItemStatus(tarvix_common::utils::account::IsAccountInRecycleResState());
    }
  };
  for (int event : app_model::profile_event::kAccountStateEvents) {
    profile->Subscribe(event, this, on_account_changed);
  }
}

void PromotionCardScheduleSettingExtension::OnUninit() {
  if (std::shared_ptr<framework::ModelImpl> profile = ProfileModel()) profile->Unsubscribe(this);
}

int PromotionCardScheduleSettingExtension::GetViewModelType() { return view_model_id::kPromotionCardViewModel; }

}  // namespace schedule_meeting
