#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/cgi/cgi_result.h"

namespace schedule_meeting {

// Business error code of a reply that carried no usable "errInfo"."errorCode" (missing, not an
// integer, or outside the int64 range).
inline constexpr int64_t kUnknownBusinessErrorCode = -1;
// Business error code of a reply whose errorCode was 0 but whose data was unusable (for the
// member limit: missing, not an integer, negative or outside the int64 range).
inline constexpr int64_t kInvalidReplyErrorCode = -2;

struct MeetingMemberLimitParams {
  uint64_t meeting_id = 0;
  std::string app_id;
  std::string app_uid;
};

struct MeetingMemberLimitResult {
  // The transport's verdict; on success its message is the string form of "errInfo"."errorCode".
  TARVIX_CGI::CgiResult cgi_result;
  int64_t error_code = kUnknownBusinessErrorCode;
  // Set exactly when the reply's errorCode is 0 and "memberLimit" is an integer from 0 to
  // INT64_MAX; any other "memberLimit" makes error_code kInvalidReplyErrorCode.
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
