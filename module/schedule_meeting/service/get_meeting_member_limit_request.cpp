/*
 * Builds the signed GET for a meeting's member limit and turns the JSON reply into a
 * MeetingMemberLimitResult handed to the callback. Configure must run before the request is sent.
 * The callback must also be set beforehand, or the reply is dropped with only a log.
 */
#include "schedule_meeting/service/get_meeting_member_limit_request.h"

#include <string>

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"

namespace schedule_meeting {

GetMeetingMemberLimitRequest::GetMeetingMemberLimitRequest() = default;
GetMeetingMemberLimitRequest::~GetMeetingMemberLimitRequest() = default;

void GetMeetingMemberLimitRequest::Configure(const MeetingMemberLimitParams& params) {
  SetUrl(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath(kPath));
  SetMethod(TARVIX_CGI::kRequestMethodGet);
  AddQueryParam("meetingID", std::to_string(params.meeting_id));
  AddQueryParam("appID", params.app_id);
  AddQueryParam("appUID", params.app_uid);
  WithAppUid(true);
  WithCommonParams(true);
  WithToken(true);
  WithSign(true);
}

void GetMeetingMemberLimitRequest::HandleBizResponse(const TARVIX_CGI::CgiResult& result,
                                                     const base::json::JsonValue& json) {
  if (!callback_) {
    TLOG(1) << "get meeting member limit callback is not set.";
    return;
  }
  MeetingMemberLimitResult limit;
  limit.cgi_result = result;
  // If errInfo is not an object, error_code stays kUnknownBusinessErrorCode (-1), member_limit
  // stays empty, and the callback still runs.
  const base::json::JsonValue err_info = json["errInfo"];
  if (err_info.IsObject()) {
    const base::json::JsonValue error_code = err_info["errorCode"];
    if (error_code.IsInt64()) {
      // When the transport succeeded, the message becomes the code as text; for example, errorCode
      // 0 gives "0".
      limit.error_code = error_code.AsInteger(kUnknownBusinessErrorCode);
      // A failed transport keeps its own message.
      if (result.IsSuccess()) limit.cgi_result.message = std::to_string(limit.error_code);
    } else {
      TLOG(1) << "get meeting member limit: errInfo.errorCode is not a 64-bit integer";
    }
    // memberLimit is read only for errorCode 0. For example, {"errInfo": {"errorCode": 0},
    // "memberLimit": 300} sets member_limit to 300.
    if (limit.error_code == 0) {
      const base::json::JsonValue member_limit = json["memberLimit"];
      if (member_limit.IsInt64()) {
        limit.member_limit = member_limit.AsInteger();
      } else {
        TLOG(1) << "get meeting member limit: memberLimit is not a 64-bit integer";
      }
    }
  }
  TLOG(6) << "get meeting member limit, JsonValue : " << json.ToStyledString();
  callback_(limit);
}

}  // namespace schedule_meeting
