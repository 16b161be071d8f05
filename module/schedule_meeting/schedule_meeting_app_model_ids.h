#pragma once

// The host's application models this module calls (framework::module::GetAppModuleModel),
// with the call and event numbers it uses.
namespace schedule_meeting::app_model {

// Account model: who is signed in, and host-wide actions such as the schedule shortcut.
inline constexpr int kAccount = 504;
namespace account_event {
// {"action": "ScheduleAction", ...}: the host asks to start scheduling (menu, tray, scheme).
inline constexpr int kHostAction = 90;
}  // namespace account_event

// Meeting model.
inline constexpr int kMeeting = 505;
namespace meeting_call {
inline constexpr int kIsPrivateMeetingAvailable = 26;  // -> bool
}  // namespace meeting_call
namespace meeting_event {
// {"enable", "private_meeting_hidden", "schedule_button_text"}: the home schedule button changed.
inline constexpr int kScheduleButtonState = 13;
// Observed and traced only.
inline constexpr int kScheduleEntryChanged = 22;
}  // namespace meeting_event

// Configuration values by key.
inline constexpr int kConfigure = 517;
namespace configure_call {
inline constexpr int kRead = 3;   // {"key", "def_value"} -> the value (def_value when unset)
inline constexpr int kWrite = 4;  // {key: value, ...} -> true when stored
}  // namespace configure_call

// Profile model.
inline constexpr int kProfile = 537;
namespace profile_call {
inline constexpr int kGetProfile = 12;  // -> {"nickname", "is_bind_velbo", ...}
}  // namespace profile_call
namespace profile_event {
// Events after which the account's resource state may have changed.
inline constexpr int kAccountStateEvents[] = {14, 18, 12};
}  // namespace profile_event

}  // namespace schedule_meeting::app_model
