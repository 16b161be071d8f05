#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property and command ids of PeriodMeetingCustomRepeatViewModel (the custom repeat-rule page,
// route "tarvix://page/period_meeting_custom_repeat_setting").
namespace schedule_meeting::period_custom_repeat_vm {

// Commands.
inline constexpr int kActionSelectFrequency = 197085;  // uint32: 0 day, 1 week, 2 month
inline constexpr int kActionToggleDay = 353777;        // {"index", "checked"}
inline constexpr int kActionSelectMonthType = 422905;  // uint32: 0 by day, 1 by weekday of a week
inline constexpr int kActionUncheckRefused = 557739;   // {"index"}: the start's own day cannot be unchecked
inline constexpr int kActionConfirm = 796289;          // answers the schedule form and closes the page
inline constexpr int kActionSelectStep = 953245;       // uint32: every N units

// Properties.
inline constexpr framework::PropertyKey<std::string> kPropMainTitle{340826};
// {kStepInfoStepList, kStepInfoStep}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropStepInfo{491199};
inline constexpr char kStepInfoStepList[] = "PeriodCustomRepeatUpdateRecurringStepInfoFields_kStringStepList";
inline constexpr char kStepInfoStep[] = "PeriodCustomRepeatUpdateRecurringStepInfoFields_kRecurringStep";
// {"frequency", "step_max_limit", "frequency_list"}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropFrequencyInfo{924248};
// {"frequency", "step_max_limit", "recurring_custom_month_type", "recurring_custom_week_checked_list",
//  "recurring_custom_month_checked_list", "recurring_custom_month_week_checked_list"}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropCheckedInfo{573733};

}  // namespace schedule_meeting::period_custom_repeat_vm
