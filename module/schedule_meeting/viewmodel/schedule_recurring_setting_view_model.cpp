/*
 * Backs the repeat-rule page. It publishes the titles when the view is created and keeps the
 * "recurring_custom_data" map from its route parameters. On the open command it passes that map
 * unchanged to the custom rule page. Until a map has been accepted, the command only logs.
 */
#include "schedule_meeting/viewmodel/schedule_recurring_setting_view_model.h"

#include "base/log/log.h"
#include "schedule_meeting/viewmodel/schedule_recurring_setting_view_model_ids.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace vm = schedule_recurring_setting_vm;

ScheduleRecurringSettingViewModel::ScheduleRecurringSettingViewModel() = default;
ScheduleRecurringSettingViewModel::~ScheduleRecurringSettingViewModel() = default;

void ScheduleRecurringSettingViewModel::OnViewCreated() {
  // The base class handles view creation before this page's titles are published.
  StatefulViewModel::OnViewCreated();
  Variant ui = Variant::MakeMap();
  ui.Set("main_title", GetLocalizedString(vm::kStringMainTitle));
  ui.Set("text_has_set", GetAssetLocalizedString(vm::kStringHasSet));
  Publish(vm::kPropUiData, ui);
}

void ScheduleRecurringSettingViewModel::OnNewParams(const Variant& params) {
  const Variant* data = params.Find(vm::kParamCustomData);
  // A missing or non-map value is logged and leaves any earlier custom_data_ in place.
  if (!data || !data->IsMap()) {
    TLOG(1) << "invalid params: need a '" << vm::kParamCustomData << "' map";
    return;
  }
  custom_data_ = *data;
}

using Self = ScheduleRecurringSettingViewModel;

// The table is read by both DispatchCommand and CommandIdsOf; the action ignores its argument.
const framework::Command<Self> Self::kCommands[] = {
    {vm::kActionOpenCustomRepeat, [](Self& self, const Variant&) { self.HandleOpenCustomRepeat(); }},
};

void ScheduleRecurringSettingViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleRecurringSettingViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

void ScheduleRecurringSettingViewModel::HandleOpenCustomRepeat() {
  // custom_data_ stays empty until OnNewParams accepts a map, so a click before that navigates
  // nowhere.
  if (!custom_data_.IsMap()) {
    TLOG(1) << "no recurring_custom_data to open the custom rule with";
    return;
  }
  Variant params = Variant::MakeMap();
  params.Set(vm::kParamCustomData, custom_data_);
  Navigate(vm::kRouteCustomRepeat, params);
}

}  // namespace schedule_meeting
