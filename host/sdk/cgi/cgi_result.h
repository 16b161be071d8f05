#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"

namespace TARVIX_CGI {

// HTTP methods of a request. The numbers are part of the module interface and never change.
enum RequestMethod : int32_t {
  kRequestMethodPost = 1,
  kRequestMethodPut = 2,
  kRequestMethodGet = 3,
  kRequestMethodDelete = 4,
};

// What the transport reports about one request. Business errors inside a reply body are the
// request's own business; these codes say only whether a usable body arrived.
enum CgiResultCode : int32_t {
  kCgiResultOk = 0,
  kCgiResultNoPortalHost = 1,       // setting "web_portal_host" missing or unusable
  kCgiResultInvalidRequest = 2,     // bad URL or method, or credentials aimed at another host
  kCgiResultMissingCredential = 3,  // token, sign key or app uid asked for and not available
  kCgiResultNetworkError = 4,       // connection, TLS or protocol failure
  kCgiResultTimeout = 5,            // no complete reply within "cgi.timeout_ms"
  kCgiResultHttpStatus = 6,         // an HTTP status outside 200..299; the body is still passed on
  kCgiResultReplyTooLarge = 7,      // the body exceeded "cgi.max_reply_bytes"; nothing is passed on
  kCgiResultInvalidJson = 8,        // the body is not a JSON value (signal requests only)
};

struct HOST_API CgiResult {
  int32_t code = kCgiResultOk;
  // Short English text for logs and diagnostics; never holds the URL, token or signature.
  std::string message;
  // The HTTP status, 0 when none arrived.
  int32_t http_status = 0;

  bool IsSuccess() const { return code == kCgiResultOk; }
};

}  // namespace TARVIX_CGI
