#pragma once

#include <memory>

#include "base/host_api.h"
#include "sdk/cgi/tarvix_signal_request_base.h"

namespace tarvixsdk {

// Settings (configuration service keys) that drive every request. There are no built-in values.
inline constexpr char kWebPortalHostKey[] = "web_portal_host";         // "portal.example.com[:port]", https
inline constexpr char kCgiTokenKey[] = "cgi.token";                    // sent as "token"
inline constexpr char kCgiSignKeyKey[] = "cgi.sign_key";               // HMAC-SHA256 key of "sign"
inline constexpr char kCgiTimeoutMsKey[] = "cgi.timeout_ms";           // default kDefaultCgiTimeoutMs
inline constexpr char kCgiMaxReplyBytesKey[] = "cgi.max_reply_bytes";  // default kDefaultCgiMaxReplyBytes
inline constexpr int kDefaultCgiTimeoutMs = 15000;
inline constexpr int kDefaultCgiMaxReplyBytes = 4 * 1024 * 1024;

class HOST_API ICGIService {
 public:
  virtual ~ICGIService();
  // Sends the request. Its answer reaches it exactly once, on the UI thread and never before
  // this returns. False when it could not be sent; an error answer follows all the same.
  virtual bool SendRequest(std::shared_ptr<TARVIX_CGI::TarVixSignalRequestBase> request) = 0;
};

// The CGI service over Qt Network, on the UI thread's event loop.
//
// Each request is resolved when sent, with the settings as they are then:
//  - URL: the request's URL, which must pass utils::cgi::IsSecureTransportUrl and carry no query
//    or fragment. Token and signature go only to the web portal host.
//  - "app_uid" (WithAppUid): the signed-in user's (tarvix_common::utils::GetSelfAppUid); without
//    one the request ends with kCgiResultMissingCredential.
//  - Common parameters (WithCommonParams), in this order: "app_version" (GetBundleShortVersion),
//    "platform" ("linux"), "timestamp" (util::time::GetServerTimestamp, seconds), "nonce" (32
//    random lowercase hex digits).
//  - "token" (WithToken): setting "cgi.token".
//  - "sign" (WithSign): lowercase hex HMAC-SHA256, keyed with setting "cgi.sign_key", of
//      METHOD "\n" encoded-path "\n" encoded-query "\n" hex-SHA256(body)
//    where encoded-query is exactly the query sent, up to and without "&sign=...".
//  - Values are percent-encoded except A-Z a-z 0-9 "-._~".
//  - The request ends with kCgiResultTimeout after setting "cgi.timeout_ms" (default 15 s) and
//    with kCgiResultReplyTooLarge once its body passes "cgi.max_reply_bytes" (default 4 MiB).
//  - Redirects are not followed.
// Logged URLs show method, origin and path only: no query (tokens, signatures, ids) and no user
// info reaches a log or a result's message.
class HOST_API CGIService : public ICGIService {
 public:
  CGIService();
  ~CGIService() override;
  CGIService(const CGIService&) = delete;
  CGIService& operator=(const CGIService&) = delete;

  bool SendRequest(std::shared_ptr<TARVIX_CGI::TarVixSignalRequestBase> request) override;
  // Requests sent and not yet answered.
  size_t PendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

namespace utils::service {

// The process's CGI service: a CGIService created on first use on the UI thread, released at
// host shutdown (base::RunScopeSingletonDeleters). Null without a Qt application, off the UI
// thread, after shutdown, or after SetCGIService(nullptr).
HOST_API std::shared_ptr<ICGIService> GetCGIService();
// Replaces the process's service (null: there is none). For the shell and tests.
HOST_API void SetCGIService(std::shared_ptr<ICGIService> service);
// Back to the default: a new CGIService on the next GetCGIService.
HOST_API void ResetCGIService();

}  // namespace utils::service

namespace utils::cgi {

// The absolute URL of `path` on the web portal host (setting "web_portal_host"), e.g.
// "/v1/x" -> "https://portal.example.com/v1/x"; the text is appended as given, so a query may
// follow the path. A host given with "http://" is kept for loopback hosts. Empty, with a level-3
// log line, when the host is not set or not usable.
HOST_API std::string MakeCgiCommonUrlPath(const std::string& path);

// Whether something may be fetched from `url`, as every request is checked: an absolute https URL
// with a host and without user info; plain http for loopback hosts only. A query is the caller's
// business. False with *why, which shows no user info or query of the URL.
HOST_API bool IsSecureTransportUrl(const std::string& url, std::string* why = nullptr);

}  // namespace utils::cgi

}  // namespace tarvixsdk
