#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property and command ids of ScheduleUntilSettingViewModel (the page that sets how a series ends).
namespace schedule_meeting::schedule_until_setting_vm {

// Commands.
inline constexpr int kActionSetCount = 134979;    // {"count", "min_times", "max_times"}: the typed count and its limits
inline constexpr int kActionSelectRule = 161131;  // {"value"}: 0 until a date, 1 a number of occurrences
inline constexpr int kActionSelectDate = 309078;  // {"until_date"} or an int64: the last day (any instant of it)
inline constexpr int kActionConfirm = 934238;     // answers the schedule form and closes the page

// Properties.
inline constexpr framework::PropertyKey<std::string> kPropMainTitle{192163};
// {"toast_min_times", "toast_max_times", "toast_empty_times"}
inline constexpr framework::PropertyKey<framework::VariantMap> kPropToasts{894021};
// Array of {"rule_type", "rule_title", "rule_subtitle", "content", "year", "month", "day", "selected"}.
inline constexpr framework::PropertyKey<framework::VariantArray> kPropRuleList{526401};

inline constexpr uint32_t kStringMainTitle = 0x6A0E3338;
inline constexpr uint32_t kStringToastMinTimes = 0x1ED27A1B;    // asset, {0} the minimum
inline constexpr uint32_t kStringToastMaxTimes = 0xB5E421D1;    // asset, {0} the maximum
inline constexpr uint32_t kStringToastEmptyTimes = 0x7BB9CBC8;  // asset

}  // namespace schedule_meeting::schedule_until_setting_vm
