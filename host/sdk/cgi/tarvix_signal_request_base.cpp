/*
 * Holds one request's data and routes both its sending and its answer. Run hands a shared owner of
 * the request to the CGI service, which keeps it until the answer. The service then calls
 * DeliverResponse, which sends the answer to the delegate when one was ever set, otherwise to the
 * virtual HandleResponse.
 */
#include "sdk/cgi/tarvix_signal_request_base.h"

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/util/url_util.h"

namespace TARVIX_CGI {

using ::util::url::UrlForLog;

ICgiResponseDelegate::~ICgiResponseDelegate() = default;

TarVixSignalRequestBase::TarVixSignalRequestBase() = default;
TarVixSignalRequestBase::~TarVixSignalRequestBase() = default;

void TarVixSignalRequestBase::AddQueryParam(std::string key, std::string value) {
  query_params_.emplace_back(std::move(key), std::move(value));
}

void TarVixSignalRequestBase::SetBody(std::string body, std::string content_type) {
  body_ = std::move(body);
  content_type_ = std::move(content_type);
}

void TarVixSignalRequestBase::SetResponseDelegate(std::weak_ptr<ICgiResponseDelegate> delegate) {
  delegate_ = std::move(delegate);
  // has_delegate_ tells "never set" apart from "set and since released": once a delegate was set,
  // a released delegate drops the answer instead of falling back to HandleResponse.
  has_delegate_ = true;
}

bool TarVixSignalRequestBase::Run() {
  auto service = tarvixsdk::utils::service::GetCGIService();
  if (!service) {
    TLOG(3) << "cgi: no request service, not sent: " << UrlForLog(url_);
    return false;
  }
  // weak_from_this gives null when no std::shared_ptr owns the object, for example a stack
  // instance; the service needs a shared owner to keep the request alive.
  auto self = weak_from_this().lock();
  if (!HOST_SOFT_ASSERT(self)) {
    TLOG(1) << "cgi: a request must be owned by a std::shared_ptr to run: " << UrlForLog(url_);
    return false;
  }
  return service->SendRequest(std::move(self));
}

void TarVixSignalRequestBase::DeliverResponse(const CgiResult& result, const std::string& body) {
  if (!has_delegate_) {
    HandleResponse(result, body);
    return;
  }
  auto delegate = delegate_.lock();
  if (!delegate) {
    TLOG(4) << "cgi: answer dropped, its delegate is released: " << UrlForLog(url_);
    return;
  }
  delegate->OnCgiResponse(*this, result, body);
}

void TarVixSignalRequestBase::HandleResponse(const CgiResult& result, const std::string& body) {
  TLOG(6) << "cgi: unhandled answer for " << UrlForLog(url_) << ": code " << result.code << ", " << body.size()
          << " bytes";
}

}  // namespace TARVIX_CGI
