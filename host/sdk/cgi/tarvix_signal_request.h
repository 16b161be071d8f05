#pragma once

#include <string>

#include "base/host_api.h"
#include "base/json/json_value.h"
#include "sdk/cgi/tarvix_signal_request_base.h"

namespace tarvixsdk::plugin {

// A request whose reply is JSON. Subclasses override HandleBizResponse, which receives the
// transport result and the parsed body on the UI thread.
//
// A body that is not JSON turns a successful result into kCgiResultInvalidJson (logged at
// level 3 as "parse json failed: " with the URL); a failed result keeps its code. The JSON value
// is null whenever the body did not parse.
class HOST_API TarVixSignalRequest : public TARVIX_CGI::TarVixSignalRequestBase {
 public:
  TarVixSignalRequest();
  ~TarVixSignalRequest() override;

 protected:
  virtual void HandleBizResponse(const TARVIX_CGI::CgiResult& result, const base::json::JsonValue& json);

 private:
  void HandleResponse(const TARVIX_CGI::CgiResult& result, const std::string& body) final;
};

}  // namespace tarvixsdk::plugin
