#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property and command ids of ScheduleRecurringSettingViewModel (the repeat-rule page).
namespace schedule_meeting::schedule_recurring_setting_vm {

// {"main_title", "text_has_set"}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUiData{292665253};
// No argument: opens the custom rule page with the route's "recurring_custom_data".
inline constexpr int kActionOpenCustomRepeat = 580215;

inline constexpr char kRouteCustomRepeat[] = "tarvix://page/period_meeting_custom_repeat_setting";
inline constexpr char kParamCustomData[] = "recurring_custom_data";

inline constexpr uint32_t kStringMainTitle = 0xAE7CCD79;
inline constexpr uint32_t kStringHasSet = 0xE19FAA20;  // asset

}  // namespace schedule_meeting::schedule_recurring_setting_vm
