#pragma once

#include <functional>

#include "sdk/cgi/tarvix_signal_request.h"
#include "schedule_meeting/service/schedule_meeting_request_types.h"

namespace schedule_meeting {

// GET /v2/tarvix-ability-logic/webinar-expand-query?meeting_id= plus the app uid, the common
// parameters, the token and the signature. The webinar has an expansion applied exactly when
// the reply's "data" is an object.
class QueryWebinarExpandRequest : public tarvixsdk::plugin::TarVixSignalRequest {
 public:
  using Callback = std::function<void(const QueryWebinarExpandResult& result)>;

  static constexpr char kPath[] = "/v2/tarvix-ability-logic/webinar-expand-query";

  QueryWebinarExpandRequest();
  ~QueryWebinarExpandRequest() override;

  void Configure(uint64_t meeting_id);
  void SetCallback(Callback callback) { callback_ = std::move(callback); }

 protected:
  void HandleBizResponse(const TARVIX_CGI::CgiResult& result, const base::json::JsonValue& json) override;

 private:
  Callback callback_;
};

}  // namespace schedule_meeting
