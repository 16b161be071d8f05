#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property and command ids of ScheduleEndTimeSelectorViewModel (the end-time pop-up).
namespace schedule_meeting::schedule_end_time_selector_vm {

inline constexpr int kActionSelectDate = 973512;    // int day index
inline constexpr int kActionSelectTime = 794399;    // int slot index within the day
inline constexpr int kActionModifyTime = 706716;    // {"timestamp"}, or seconds after the day's midnight
inline constexpr int kActionConfirm = 383674;
inline constexpr int kActionCancel = 174877;

// Day list: array of {kDateItemTitle, kDateItemIndex}.
inline constexpr framework::PropertyKey<framework::VariantArray> kPropDateList{261116};
// Slots of the selected day: array of {kTimeItemTitle, kTimeItemIndex, kTimeItemIsEnabled}.
inline constexpr framework::PropertyKey<framework::VariantArray> kPropTimeList{318498};
// The current choice.
inline constexpr framework::PropertyKey<framework::VariantMap> kPropTimeInfo{955772};
// Button titles.
inline constexpr framework::PropertyKey<framework::VariantMap> kPropUIData{702246};
// The confirmed end: {"time", "time_text", "duration"}.
inline constexpr framework::PropertyKey<framework::VariantMap> kPropEndTime{195308};

inline constexpr char kDateItemTitle[] = "ScheduleEndTimeSelectorDateListFields_kStringDateItemTitle";
inline constexpr char kDateItemIndex[] = "ScheduleEndTimeSelectorDateListFields_kIntegerDateItemIndex";
inline constexpr char kTimeItemTitle[] = "ScheduleEndTimeSelectorTimeListFields_kStringTimeItemTitle";
inline constexpr char kTimeItemIndex[] = "ScheduleEndTimeSelectorTimeListFields_kIntegerTimeItemIndex";
inline constexpr char kTimeItemIsEnabled[] = "ScheduleEndTimeSelectorTimeListFields_kBooleanTimeItemIsEnabled";
inline constexpr char kInfoDurationText[] = "ScheduleEndTimeSelectorTimeInfoFields_kStringDurationText";
inline constexpr char kInfoDateText[] = "ScheduleEndTimeSelectorTimeInfoFields_kStringDateText";
inline constexpr char kInfoTimeText[] = "ScheduleEndTimeSelectorTimeInfoFields_kStringTimeText";
inline constexpr char kInfoTime[] = "ScheduleEndTimeSelectorTimeInfoFields_kIntegerTime";
inline constexpr char kInfoTimeIndex[] = "ScheduleEndTimeSelectorTimeInfoFields_kIntegerTimeIndex";
inline constexpr char kInfoDateIndex[] = "ScheduleEndTimeSelectorTimeInfoFields_kIntegerDateIndex";
inline constexpr char kUICancelButtonTitle[] = "ScheduleEndTimeSelectorUIDataFields_kStringCancelButtonTitle";
inline constexpr char kUIConfirmButtonTitle[] = "ScheduleEndTimeSelectorUIDataFields_kStringConfirmButtonTitle";

// The enabled range: from start + kMinDistance to start + kLatestEnd.
inline constexpr int64_t kMinDistance = 900;
inline constexpr int64_t kLatestEnd = 86100;

inline constexpr uint32_t kStringCancel = 0x833B933A;
inline constexpr uint32_t kStringConfirm = 0xFBB7BF59;
inline constexpr uint32_t kStringOutOfRange = 0x2304D60B;  // {0} earliest, {1} latest end

}  // namespace schedule_meeting::schedule_end_time_selector_vm
