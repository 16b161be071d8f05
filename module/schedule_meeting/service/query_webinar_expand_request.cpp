/*
 * Sends the signed webinar-expand query for one meeting id and reports through the callback
 * whether an expansion is applied. A reply that arrives with no callback set is only logged.
 */
#include "schedule_meeting/service/query_webinar_expand_request.h"

#include <string>

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"

namespace schedule_meeting {

QueryWebinarExpandRequest::QueryWebinarExpandRequest() = default;
QueryWebinarExpandRequest::~QueryWebinarExpandRequest() = default;

void QueryWebinarExpandRequest::Configure(uint64_t meeting_id) {
  SetUrl(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath(kPath));
  SetMethod(TARVIX_CGI::kRequestMethodGet);
  WithAppUid(true);
  WithCommonParams(true);
  WithToken(true);
  WithSign(true);
  AddQueryParam("meeting_id", std::to_string(meeting_id));
}

void QueryWebinarExpandRequest::HandleBizResponse(const TARVIX_CGI::CgiResult& result,
                                                  const base::json::JsonValue& json) {
  if (!callback_) {
    TLOG(1) << "query webinar expand callback is not set.";
    return;
  }
  QueryWebinarExpandResult expand;
  expand.cgi_result = result;
  // A failed transport always gives has_apply false, whatever the body holds.
  expand.has_apply = result.IsSuccess() && json["data"].IsObject();
  TLOG(6) << "query webinar expand, JsonValue : " << json.ToStyledString();
  callback_(expand);
}

}  // namespace schedule_meeting
