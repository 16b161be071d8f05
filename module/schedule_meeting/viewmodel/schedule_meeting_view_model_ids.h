#pragma once

#include <cstdint>

#include "framework/viewmodel/property_key.h"

// Property, command and text ids of ScheduleMeetingViewModel (the home page's schedule button).
namespace schedule_meeting::schedule_meeting_vm {

// Map {"schedule_button_text", "private_meeting_hidden", "enable", "auth_state", ["ui_style"]}.
inline constexpr framework::PropertyKey<framework::VariantMap> kPropScheduleButton{701183122};

// The home page's "SetUIStyleCommand" extension command: {"style": one of the styles below},
// published as the button's "ui_style" map. No "ui_style" means kUiStyleNormal.
inline constexpr char kSetUIStyleCommand[] = "SetUIStyleCommand";
inline constexpr char kButtonUiStyle[] = "ui_style";
inline constexpr char kUiStyleKey[] = "style";
inline constexpr char kUiStyleNormal[] = "normal";    // icon with the text under it
inline constexpr char kUiStyleCompact[] = "compact";  // icon only, the text as its tooltip
inline constexpr char kUiStyleWide[] = "wide";        // icon with the text beside it

// Schedule button click: {"is_private": bool} (default false).
inline constexpr int kCommandScheduleClick = 96172140;

// The authorisation the click needs, and the event that ends the machine at the schedule step.
inline constexpr int32_t kAuthTypeUser = 1;
inline constexpr uint32_t kScheduleRequestEvent = 1102;

// Page stack the schedule pages open on.
inline constexpr int kPageStack = 6;

// Texts.
inline constexpr uint32_t kStringScheduleButton = 0x8890A14D;        // asset
inline constexpr uint32_t kStringBindVelboTitle = 0x8E59B760;
inline constexpr uint32_t kStringBindVelboContent = 0xDDFE8FAB;      // asset
inline constexpr uint32_t kStringBindVelboPositive = 0x763AA6B8;     // asset
inline constexpr uint32_t kStringBindVelboNegative = 0x833B933A;

inline constexpr int kBindVelboAlertType = 1;

// Host configuration key of the meeting type the schedule form opens with
// (0 regular, 1 messenger-invited private meeting, 2 webinar, 3 webinar introduction video).
inline constexpr char kConfigScheduleMeetingType[] = "schedule.meeting.type";
inline constexpr uint32_t kScheduleMeetingTypeRegular = 0;
inline constexpr uint32_t kScheduleMeetingTypePrivate = 1;

}  // namespace schedule_meeting::schedule_meeting_vm
