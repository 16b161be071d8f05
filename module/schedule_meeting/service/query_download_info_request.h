#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/cgi/tarvix_signal_request.h"
#include "schedule_meeting/service/schedule_meeting_request_types.h"

namespace schedule_meeting {

struct DownloadInfoQuery {
  // Version of the installed add-in; empty when none is installed.
  std::string current_version;
  std::string channel;
};

struct DownloadInfoResult {
  TARVIX_CGI::CgiResult cgi_result;
  int64_t error_code = kUnknownBusinessErrorCode;
  // A newer add-in than the installed one is offered, with an MD5 and a URL that
  // tarvixsdk::utils::cgi::IsSecureTransportUrl accepts (https; http for loopback hosts only).
  bool has_update = false;
  std::string download_url;
  std::string md5;
  std::string target_version;
  std::string current_version;
  // The portal's advice on how insistently to offer it; -1 when it gave none.
  int32_t recommend_update_tip_status = -1;
  // The request as sent (without nonce) and the reply, for the install funnel's report. Neither
  // holds a query string: the URL is origin and path, installer URLs in the reply lose theirs.
  std::string request_url;
  std::string query_text;
  std::string response_body;
};

// Asks the web portal whether a newer Microsoft Outlook add-in exists:
//   GET /web-service/query-download-info?nonce=<32 hex>&q=<JSON>
//   q     = {"info-list": [{"package-type": "outlook", "platform": "windows",
//                           "channel": ..., "current_version": ...}]}
//   reply = {"errInfo": {"errorCode": 0},
//            "info-list": [{"package-type": "outlook", "platform": "windows", "version": "2.1.0",
//                           "url": "https://...", "md5": "<32 hex>", "recommand_update_tip_status": 1}]}
class QueryDownloadInfoRequest : public tarvixsdk::plugin::TarVixSignalRequest {
 public:
  using Callback = std::function<void(const DownloadInfoResult& result)>;

  static constexpr char kPath[] = "/web-service/query-download-info";

  QueryDownloadInfoRequest();
  ~QueryDownloadInfoRequest() override;

  void Configure(const DownloadInfoQuery& query);
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

  // True when `offered` is a later dotted version than `installed` (an empty `installed` is
  // older than everything; missing parts count as 0).
  static bool IsNewerVersion(const std::string& offered, const std::string& installed);

 protected:
  void HandleBizResponse(const TARVIX_CGI::CgiResult& result, const base::json::JsonValue& json) override;

 private:
  DownloadInfoQuery query_;
  std::string query_text_;
  Callback callback_;
};

}  // namespace schedule_meeting
