#pragma once

#include <functional>

#include "sdk/cgi/tarvix_signal_request.h"
#include "schedule_meeting/service/schedule_meeting_request_types.h"

namespace schedule_meeting {

// GET /v1/meet-query/get-meeting-member-limit?meetingID=&appID=&appUID= plus the app uid, the
// common parameters, the token and the signature.
// Reply: {"errInfo": {"errorCode": 0}, "memberLimit": 300}.
class GetMeetingMemberLimitRequest : public tarvixsdk::plugin::TarVixSignalRequest {
 public:
  using Callback = std::function<void(const MeetingMemberLimitResult& result)>;

  static constexpr char kPath[] = "/v1/meet-query/get-meeting-member-limit";

  GetMeetingMemberLimitRequest();
  ~GetMeetingMemberLimitRequest() override;

  // Sets URL, method, parameters and options as the wire format wants them.
  void Configure(const MeetingMemberLimitParams& params);
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

 protected:
  void HandleBizResponse(const TARVIX_CGI::CgiResult& result, const base::json::JsonValue& json) override;

 private:
  Callback callback_;
};

}  // namespace schedule_meeting
