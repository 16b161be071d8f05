#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property and command ids of ScheduleTimeSelectViewModel (the start-time and duration pickers).
namespace schedule_meeting::schedule_time_select_vm {

// Commands; the argument is an int64.
inline constexpr int kActionInitBeginTime = 815433;
inline constexpr int kActionInitDuration = 347082;
inline constexpr int kActionSelectBeginTimes = 876701;
inline constexpr int kActionSelectDuration = 1084669;
inline constexpr int kActionEndTimeExposureReport = 683038;
inline constexpr int kActionEndTimeClickReport = 749152;

// Properties (int64).
inline constexpr framework::PropertyKey<int64_t> kPropBeginTime{458426};
inline constexpr framework::PropertyKey<int64_t> kPropDuration{554852};

inline constexpr int64_t kMinDuration = 900;
inline constexpr int64_t kDefaultDuration = 1800;
inline constexpr int64_t kMaxDuration = 86100;

inline constexpr uint32_t kStringBeginTimeTooEarly = 0xB4E0E685;
inline constexpr uint32_t kStringEndBeforeNow = 0xDD34E14B;

}  // namespace schedule_meeting::schedule_time_select_vm
