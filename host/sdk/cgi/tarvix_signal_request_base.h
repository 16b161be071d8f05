#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "sdk/cgi/cgi_result.h"

namespace TARVIX_CGI {

class TarVixSignalRequestBase;

// Receives the answer of a request that was given this delegate. Held weakly by the request:
// once the delegate is gone, answers are dropped.
class HOST_API ICgiResponseDelegate {
 public:
  virtual ~ICgiResponseDelegate();
  virtual void OnCgiResponse(const TarVixSignalRequestBase& request, const CgiResult& result,
                             const std::string& body) = 0;
};

// One HTTP request to the web portal, described as data and sent by the CGI service
// (tarvixsdk::utils::service::GetCGIService). Configure it, then Run it; keep no reference if
// none is needed: the service holds the request until its answer is delivered.
//
// The wire query is: the parameters added here, in order; then "app_uid" (WithAppUid); then the
// common parameters (WithCommonParams); then "token" (WithToken); then "sign" (WithSign).
// See CGIService for what each option adds.
//
// The answer arrives once, on the UI thread, after Run has returned: to the response delegate
// when one was set (and nothing when it has been released), otherwise to HandleResponse.
class HOST_API TarVixSignalRequestBase : public std::enable_shared_from_this<TarVixSignalRequestBase> {
 public:
  using QueryParams = std::vector<std::pair<std::string, std::string>>;

  TarVixSignalRequestBase();
  virtual ~TarVixSignalRequestBase();
  TarVixSignalRequestBase(const TarVixSignalRequestBase&) = delete;
  TarVixSignalRequestBase& operator=(const TarVixSignalRequestBase&) = delete;

  // An absolute http(s) URL, normally from tarvixsdk::utils::cgi::MakeCgiCommonUrlPath. It must not
  // carry a query of its own: parameters go through AddQueryParam.
  void SetUrl(std::string url) { url_ = std::move(url); }
  const std::string& GetUrl() const { return url_; }
  // A RequestMethod value; the default is kRequestMethodGet.
  void SetMethod(int32_t method) { method_ = method; }
  int32_t GetMethod() const { return method_; }

  // Appended in call order; a key may repeat. Values are raw text, encoded when sent.
  void AddQueryParam(std::string key, std::string value);
  const QueryParams& GetQueryParams() const { return query_params_; }

  void SetBody(std::string body, std::string content_type = "application/json");
  const std::string& GetBody() const { return body_; }
  const std::string& GetContentType() const { return content_type_; }

  void WithAppUid(bool on) { with_app_uid_ = on; }
  void WithCommonParams(bool on) { with_common_params_ = on; }
  void WithToken(bool on) { with_token_ = on; }
  void WithSign(bool on) { with_sign_ = on; }
  bool IsWithAppUid() const { return with_app_uid_; }
  bool IsWithCommonParams() const { return with_common_params_; }
  bool IsWithToken() const { return with_token_; }
  bool IsWithSign() const { return with_sign_; }

  // Optional; see the class comment.
  void SetResponseDelegate(std::weak_ptr<ICgiResponseDelegate> delegate);

  // Hands the request to the CGI service. False when there is no service or the request cannot
  // be sent; in the second case an error answer still follows.
  bool Run();

  // Called by the CGI service only: routes the answer as the class comment says.
  void DeliverResponse(const CgiResult& result, const std::string& body);

 protected:
  // The answer when no response delegate was set. The default logs it at level 6.
  virtual void HandleResponse(const CgiResult& result, const std::string& body);

 private:
  std::string url_;
  int32_t method_ = kRequestMethodGet;
  QueryParams query_params_;
  std::string body_;
  std::string content_type_;
  bool with_app_uid_ = false;
  bool with_common_params_ = false;
  bool with_token_ = false;
  bool with_sign_ = false;
  bool has_delegate_ = false;
  std::weak_ptr<ICgiResponseDelegate> delegate_;
};

}  // namespace TARVIX_CGI
