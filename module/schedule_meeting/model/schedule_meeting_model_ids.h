#pragma once

// The numbers and keys by which view models talk to ScheduleMeetingModel, and those it uses
// to reach the host. The model is built under model_id::kScheduleMeetingModel (schedule_meeting_ids.h).

#include <cstdint>

namespace schedule_meeting {

// Synchronous calls (ModelImpl::Call). Each answers false for a malformed input.
namespace schedule_meeting_call {
// {"meeting_id": uint64 > 0} -> whether the request went out; the answer is event kMemberLimitResult.
inline constexpr int kQueryMeetingMemberLimit = 145696528;  // 0x08AF2710
// Any Variant: fired again as event kCommonInfo; `output`, when given, receives input["ret_param"].
inline constexpr int kCommonInfo = 476729002;  // 0x1C6A4EAA
// {"meeting_id": uint64 > 0} -> whether the request went out; the answer is event kWebinarExpandResult.
inline constexpr int kQueryWebinarExpand = 854025658;  // 0x32E765BA
}  // namespace schedule_meeting_call

// Events (ModelImpl::FireEvent).
namespace schedule_meeting_event {
// The input of call kCommonInfo, or the payload of event 1 of application model 1000014.
inline constexpr int kCommonInfo = 424871733;
// {"result": int64, "error_msg": string, "has_apply": bool}
//   result: the transport's code (0: the reply arrived and was JSON).
inline constexpr int kWebinarExpandResult = 454870890;
// {"result": int64, "error_msg": string, ["member_limit": int64]}
//   result: the transport's code when it failed, else the reply's errInfo.errorCode
//   (-1 when the reply had none in the int64 range, -2 when it was 0 but "memberLimit" was not a
//   non-negative int64); error_msg: the transport's message, or the result as text.
//   member_limit: present exactly when result is 0.
inline constexpr int kMemberLimitResult = 909451920;
}  // namespace schedule_meeting_event

namespace schedule_meeting_key {
inline constexpr char kMeetingId[] = "meeting_id";
inline constexpr char kRetParam[] = "ret_param";
inline constexpr char kResult[] = "result";
inline constexpr char kErrorMsg[] = "error_msg";
inline constexpr char kHasApply[] = "has_apply";
inline constexpr char kMemberLimit[] = "member_limit";
inline constexpr char kRouterParams[] = "router_params";
inline constexpr char kMeetingType[] = "meeting_type";
inline constexpr char kIsPrivate[] = "is_private";
inline constexpr char kScheduleMeetingType[] = "schedule.meeting.type";
// Configuration value (JSON text) holding the portal's page URLs.
inline constexpr char kWebUrlInfo[] = "web_url_info";
inline constexpr char kWebinarScheduleRedirectUrl[] = "webinar_schedule_redirect_url";
}  // namespace schedule_meeting_key

// Routes the model handles when a web page opens them.
inline constexpr char kRouteSchedule[] = "tarvix://page/premeeting/schedule";
inline constexpr char kRouteScheduleSelect[] = "tarvix://page/premeeting/schedule_select";
// What the model hands the page-opening completion for both routes.
inline constexpr int kOpenPageCode = 336;

// Host application models the model calls, beside those of schedule_meeting_app_model_ids.h.
namespace schedule_meeting_host {
// Meeting model 505: call 4 takes {"is_private": bool} from a page that opens the type chooser:
// whether the next meeting scheduled is the private one; answers {"result": 0} when taken.
inline constexpr int kMeetingCallSetNextMeetingPrivate = 4;
// Its event 1 carries information the model republishes as event kCommonInfo.
inline constexpr int kCommonInfoModelId = 1000014;
inline constexpr int kCommonInfoEvent = 1;
}  // namespace schedule_meeting_host

}  // namespace schedule_meeting
