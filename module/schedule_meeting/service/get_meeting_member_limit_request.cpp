#include "schedule_meeting/service/get_meeting_member_limit_request.h"

#include <string>

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"

namespace schedule_meeting {
namespace {

// A limit is a count: anything but a non-negative int64 turns the success into an error.
void ReadMemberLimit(const base::json::JsonValue& value, MeetingMemberLimitResult* limit) {
  int64_t member_limit = -1;
  if (value.ReadInt64(&member_limit) && member_limit >= 0) {
    limit->member_limit = member_limit;
    return;
  }
  TLOG(1) << "get meeting member limit: memberLimit is not a non-negative integer in the int64 range";
  limit->error_code = kInvalidReplyErrorCode;
  if (limit->cgi_result.IsSuccess()) limit->cgi_result.message = std::to_string(kInvalidReplyErrorCode);
}

}  // namespace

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
  const base::json::JsonValue err_info = json["errInfo"];
  if (err_info.IsObject()) {
    if (err_info["errorCode"].ReadInt64(&limit.error_code)) {
      // A failed transport keeps its own message.
      if (result.IsSuccess()) limit.cgi_result.message = std::to_string(limit.error_code);
    } else {
      TLOG(1) << "get meeting member limit: errInfo.errorCode is not an integer in the int64 range";
    }
    if (limit.error_code == 0) ReadMemberLimit(json["memberLimit"], &limit);
  }
  TLOG(6) << "get meeting member limit, JsonValue : " << json.ToStyledString();
  callback_(limit);
}

}  // namespace schedule_meeting
