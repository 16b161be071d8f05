/*
 * Parses a reply body as JSON and passes the result, downgraded when needed, together with the
 * parsed value to HandleBizResponse, which subclasses override; HandleResponse is final, so every
 * reply goes this way.
 */
#include "sdk/cgi/tarvix_signal_request.h"

#include "base/log/log.h"
#include "sdk/util/url_util.h"

namespace tarvixsdk::plugin {

using ::util::url::UrlForLog;

TarVixSignalRequest::TarVixSignalRequest() = default;
TarVixSignalRequest::~TarVixSignalRequest() = default;

void TarVixSignalRequest::HandleResponse(const TARVIX_CGI::CgiResult& result, const std::string& body) {
  TARVIX_CGI::CgiResult checked = result;
  base::json::JsonValue json;
  // An empty body on a failed result is not parsed, so plain errors log no parse failure; an empty
  // body on success is parsed and fails.
  const bool has_body = !body.empty() || result.IsSuccess();
  if (has_body && !json.ParseFromJson(body)) {
    TLOG(3) << "parse json failed: " << UrlForLog(GetUrl()) << " (" << body.size() << " bytes)";
    // Only success is downgraded; a failed result keeps its own code and message.
    if (checked.IsSuccess()) {
      checked.code = TARVIX_CGI::kCgiResultInvalidJson;
      checked.message = "reply is not JSON";
    }
  }
  HandleBizResponse(checked, json);
}

void TarVixSignalRequest::HandleBizResponse(const TARVIX_CGI::CgiResult& result, const base::json::JsonValue& json) {
  TLOG(6) << "cgi: unhandled reply for " << UrlForLog(GetUrl()) << ": code " << result.code;
}

}  // namespace tarvixsdk::plugin
