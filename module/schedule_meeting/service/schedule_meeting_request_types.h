#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/cgi/cgi_result.h"

namespace schedule_meeting {

// Business error code of a reply that carried no usable "errInfo"."errorCode".
inline constexpr int64_t kUnknownBusinessErrorCode = -1;

struct MeetingMemberLimitParams {
  uint64_t meeting_id = 0;
  std::string app_id;
  std::string app_uid;
};

struct MeetingMemberLimitResult {
  // The transport's verdict; on success its message is the string form of "errInfo"."errorCode".
  TARVIX_CGI::CgiResult cgi_result;
  int64_t error_code = kUnknownBusinessErrorCode;
  // Set only when the reply's errorCode is 0 and "memberLimit" is an integer.
  std::optional<int64_t> member_limit;

  // The transport's code when it failed, else the business error code (0: success).
  int64_t ResultCode() const;
};

struct QueryWebinarExpandResult {
  TARVIX_CGI::CgiResult cgi_result;
  bool has_apply = false;
};

inline int64_t MeetingMemberLimitResult::ResultCode() const {
  if (!cgi_result.IsSuccess()) return cgi_result.code;
  return error_code;
}

}  // namespace schedule_meeting
