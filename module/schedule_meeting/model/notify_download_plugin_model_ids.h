#pragma once

// How view models ask NotifyDownloadPluginModel whether a newer Microsoft Outlook add-in exists.
// The model is built under model_id::kNotifyDownloadPluginModel (schedule_meeting_ids.h).

namespace schedule_meeting {

namespace notify_download_plugin_call {
// InvokeCallCheckUpdate. Input: null or {"current_version": string, "channel": string} (both
// optional; "current_version" empty when no add-in is installed). Answers whether the request
// went out; the result follows as event kCheckUpdateComplete.
inline constexpr int kCheckUpdate = 1;
}  // namespace notify_download_plugin_call

namespace notify_download_plugin_event {
// {"code": int32           transport result (0: a JSON reply arrived),
//  "error_code": int64     the reply's errInfo.errorCode, -1 when it had none,
//  "error_msg": string     the transport's message,
//  "has_update": bool      a newer add-in is offered, with "http_url" (https, or http to a
//                          loopback host) and "md5" usable,
//  "http_url": string      the installer's URL, query included: logs and reports show
//                          util::url::UrlForLog of it,
//  "md5": string           the installer's MD5 (32 hex digits),
//  "target_version": string, "current_version": string,
//  "recommand_update_tip_status": int32   the portal's advice, -1 when none,
//  "request_url": string   the URL asked, without its query,
//  "body_str": string      the "q" parameter sent,
//  "response_body": string the reply as compact JSON, installer URLs without their query}
inline constexpr int kCheckUpdateComplete = 1;
}  // namespace notify_download_plugin_event

namespace notify_download_plugin_key {
inline constexpr char kCode[] = "code";
inline constexpr char kErrorCode[] = "error_code";
inline constexpr char kErrorMsg[] = "error_msg";
inline constexpr char kHasUpdate[] = "has_update";
inline constexpr char kHttpUrl[] = "http_url";
inline constexpr char kMd5[] = "md5";
inline constexpr char kTargetVersion[] = "target_version";
inline constexpr char kCurrentVersion[] = "current_version";
inline constexpr char kChannel[] = "channel";
inline constexpr char kRecommendUpdateTipStatus[] = "recommand_update_tip_status";
inline constexpr char kRequestUrl[] = "request_url";
inline constexpr char kBodyStr[] = "body_str";
inline constexpr char kResponseBody[] = "response_body";
}  // namespace notify_download_plugin_key

// Channel asked for when the caller names none.
inline constexpr char kDefaultPluginChannel[] = "stable";

}  // namespace schedule_meeting
