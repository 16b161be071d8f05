#pragma once

#include <cstdint>
#include <string>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/model/after_schedule_dialog_model_ids.h"
#include "sdk/configure/configure_service.h"

namespace schedule_meeting {

// Keeps the promotional cards that may follow a successful schedule
// (after_schedule_dialog_model_ids.h). UI thread only.
class AfterScheduleDialogModel : public framework::ModelImpl, public tarvixsdk::IConfigureValueDelegate {
 public:
  AfterScheduleDialogModel();
  ~AfterScheduleDialogModel() override;

  void Init() override;
  void UnInit() override;
  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;
  void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                         int32_t state) override;

 private:
  bool InvokeCallValidatePushInfo(const base::variant::Variant& input, base::variant::Variant* output);
  bool InvokeCallPushDialogInfo(const base::variant::Variant& input, base::variant::Variant* output);
  void AnswerCards(base::variant::Variant* output) const;
  // The card ready to be shown, or null (logged) when it cannot be.
  static base::variant::Variant NormalizeCard(const base::variant::Variant& card);
  void LoadSetting(const base::variant::Variant& value);

  base::variant::Variant::Array cards_;
};

}  // namespace schedule_meeting
