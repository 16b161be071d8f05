#pragma once

// The numbers by which the module and the shell reach the embedded meeting service: application
// model ids, call ids, event ids, result codes and the keys of the records it exchanges.
// The module's tests, the shell and the service all use these names.

#include <cstdint>

namespace tarvix::meeting_service {

// Application models (framework::module::GetAppModuleModel).
inline constexpr int kUserSettingsModelId = 501;
inline constexpr int kMeetingModelId = 505;
inline constexpr int kProfileModelId = 537;
inline constexpr int kTimeZoneModelId = 604;

// Model 505: calls. Each answers synchronously in `output`; those marked "-> event N" finish
// asynchronously with that event on the next turn of the UI thread. A malformed request answers
// {"result": kInvalidParams, "error_msg"} and fires nothing. Meeting ids are unsigned integers or
// decimal strings; period ids are the decimal UTC start the rule gives an occurrence.
// The meeting-item record: meeting_item_builder.cpp.
namespace meeting_call {
inline constexpr int kSchedule = 1;            // schedule request -> {"result"}, event 1
inline constexpr int kCancel = 2;
// {"is_private": bool}: whether the next meeting call 1 creates is the private meeting
// (MeetingService::SetNextMeetingPrivate) -> {"result"}; true answers kNotPermitted when private
// meetings are not offered (call 26).
inline constexpr int kSetNextMeetingPrivate = 4;              // {"meeting_id", ["period_id"]} -> {"result"}, event 2 (also on refusal)
// {"meeting_id", ["current_period_id"]: the occurrence to show, ["last_period_id"]: page "periods" after it}
//   -> {"result"}, event 3 (with "result" kNotFound for an unknown meeting)
inline constexpr int kQueryById = 3;
// {"begin_time","last_modify_time"}: the page starts after this cursor; {"end_time"}: meetings that
// have not ended by then; "clear_all" is echoed -> {"result"}, event 5
inline constexpr int kQueryListByTime = 5;
inline constexpr int kModify = 6;              // modify request -> {"result"}, events 9 then 6
inline constexpr int kGetIcsFilePath = 16;     // {"meeting_id"} -> the path as a string
// {"meeting_id" or "meeting_url": the meeting's join link, "share_type": a number, "general" or
//  "summary", ["current_period_id"]: the occurrence to announce} -> {"result"}, event 17
inline constexpr int kGetShareContent = 17;
inline constexpr int kIsPrivateMeetingAvailable = 26;  // -> bool
inline constexpr int kGetRecurringLimits = 52;         // -> map of every limit key (sdk recurring_util.h) to int32
}  // namespace meeting_call

// Model 505: events.
namespace meeting_event {
// {"result","meeting_id","meeting_item","share_info":{"general","simple","meeting_url","meeting_code",...}}.
// The events that answer call 1 or 6 also carry the request's "request_token", when it had one.
inline constexpr int kScheduleComplete = 1;
inline constexpr int kCancelComplete = 2;      // {"result","meeting_id","current_period_id","meeting_state"}
inline constexpr int kQueryByIdComplete = 3;   // {"result","meeting_id","meeting_item",...echoed request keys}
inline constexpr int kQueryListByTimeComplete = 5;  // {"result","meeting_list","has_remaining_meetings","clear_all"}
inline constexpr int kModifyResult = 6;        // {"result","meeting_item"} after kModifyComplete
inline constexpr int kSchedulePush = 8;        // a meeting was created: {"result","meeting_id","create_type","meeting_item"}
inline constexpr int kModifyComplete = 9;      // a meeting was modified (also the push): {"result","meeting_id","meeting_item"}
inline constexpr int kInviteePush = 10;        // an invitation arrived: {"result","meeting_id","state","meeting_item"}
// {"ret_code","share_type","meeting_id","meeting_url","general","simple","msg": the text share_type names}
inline constexpr int kShareContent = 17;
inline constexpr int kMeetingGonePush = 25;    // the whole meeting was cancelled: {"meeting_id","state","reason"}
inline constexpr int kMeetingItemPush = 26;    // one occurrence was cancelled: the item's new fields
}  // namespace meeting_event

// Model 537 (profile).
namespace profile_call {
inline constexpr int kGetProfile = 12;   // -> {"nickname","app_id","app_uid","is_bind_velbo","pay_type"}
inline constexpr int kGetPayPlan = 16;   // -> {"pay_type","promotion_card_numbers",...}
}  // namespace profile_call
namespace profile_event {
inline constexpr int kProfileChanged = 12;
}  // namespace profile_event

// Model 501 (user settings).
namespace user_settings_call {
inline constexpr int kGetUserSettings = 1;  // -> {"meeting_subject_length_limit"}
}  // namespace user_settings_call
namespace user_settings_event {
inline constexpr int kSubjectLengthChanged = 15;  // {"meeting_subject_length_limit"}
}  // namespace user_settings_event

// Model 604 (time zones).
namespace time_zone_call {
inline constexpr int kGetTimeZoneList = 7;  // -> {"time_zone_list":[...],"select_index","time_zone_id"}
inline constexpr int kGetTimeZoneInfo = 8;  // {"time_zone_id"} -> one entry of the list
}  // namespace time_zone_call

// "result" codes of the meeting model (0 is success).
namespace meeting_result {
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kInvalidParams = 4001;
inline constexpr int32_t kNotPermitted = 4003;
inline constexpr int32_t kNotFound = 4004;
inline constexpr int32_t kStorageFailed = 4500;
}  // namespace meeting_result

// "state" of a meeting item.
namespace meeting_state {
inline constexpr int32_t kNotStarted = 0;
inline constexpr int32_t kStarted = 2;
inline constexpr int32_t kCancelled = 3;
}  // namespace meeting_state

// "meeting_type" of a meeting item and request.
namespace meeting_kind {
inline constexpr int32_t kOneTime = 0;
inline constexpr int32_t kRecurring = 1;
inline constexpr int32_t kPrivate = 2;
}  // namespace meeting_kind

// "data_source" of a meeting item: which query produced it.
namespace data_source {
inline constexpr int32_t kQueryById = 1;
inline constexpr int32_t kListByTime = 2;
}  // namespace data_source

}  // namespace tarvix::meeting_service
