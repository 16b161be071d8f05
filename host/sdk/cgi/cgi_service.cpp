/*
 * Sends CGI requests over one QNetworkAccessManager on the UI thread. SendRequest checks the
 * thread and builds the wire request with its credentials; any failure there is posted back as a
 * queued error answer. Start records each reply in the pending map with the timeout and size limit
 * read from the settings at that moment, then arms an abort for a reply that grows too large or
 * takes too long. OnFinished removes the entry, maps the flags, HTTP status and network error to a
 * result code, and hands the result and body to the request. The file also holds the replaceable
 * service slot and the portal URL and transport checks.
 */
#include "sdk/cgi/cgi_service.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <map>

#include "base/log/log.h"
#include "sdk/cgi/cgi_wire.h"
#include "sdk/cgi/replaceable_service.h"
#include "sdk/configure/configure_service.h"
#include "sdk/util/url_util.h"

namespace tarvixsdk {
namespace {

using TARVIX_CGI::CgiResult;
using TARVIX_CGI::TarVixSignalRequestBase;

// Example: QNetworkReply::HostNotFoundError yields "HostNotFoundError"; a value missing from the
// enum yields "network error " followed by its number.
std::string NetworkErrorName(QNetworkReply::NetworkError error) {
  // Not errorString(): Qt puts the whole URL, token included, into it.
  const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
  return name ? name : "network error " + std::to_string(static_cast<int>(error));
}

// Zero or negative values fall back: "cgi.timeout_ms" set to 0 logs a line and gives 15000.
int PositiveSetting(const char* key, int def) {
  const int value = QueryConfigureService()->GetInt32(key, def);
  if (value > 0) return value;
  TLOG(1) << "cgi: setting \"" << key << "\" must be a positive integer; using " << def;
  return def;
}

}  // namespace

ICGIService::~ICGIService() = default;

struct CGIService::Impl {
  struct Pending {
    std::shared_ptr<TarVixSignalRequestBase> request;
    std::string log_url;
    int timeout_ms = 0;
    qint64 max_bytes = 0;
    bool timed_out = false;
    bool too_large = false;
    QElapsedTimer elapsed;
  };

  // Swapping first leaves pending empty, so nothing reached while tearing down finds these
  // replies. Disconnecting before abort keeps the finished handler from running OnFinished, so
  // these requests get no answer from here.
  ~Impl() {
    std::map<QNetworkReply*, Pending> dropped;
    dropped.swap(pending);
    if (!dropped.empty()) TLOG(4) << "cgi: service released with " << dropped.size() << " requests unanswered";
    for (auto& [reply, entry] : dropped) {
      reply->disconnect();
      reply->abort();
      delete reply;
    }
  }

  // Answers later on the UI thread, never inside SendRequest.
  void PostError(std::shared_ptr<TarVixSignalRequestBase> request, CgiResult result) {
    // The queued call on the manager's thread runs only after SendRequest has returned, which
    // keeps the rule that no answer arrives inside SendRequest.
    QMetaObject::invokeMethod(
        &nam, [request = std::move(request), result = std::move(result)] { request->DeliverResponse(result, {}); },
        Qt::QueuedConnection);
  }

  void Start(std::shared_ptr<TarVixSignalRequestBase> request, cgi_internal::WireRequest wire);
  void OnFinished(QNetworkReply* reply);

  QNetworkAccessManager nam;
  std::map<QNetworkReply*, Pending> pending;
};

// Settings are read per request, so a changed timeout or size limit applies to the next request
// sent.
void CGIService::Impl::Start(std::shared_ptr<TarVixSignalRequestBase> request, cgi_internal::WireRequest wire) {
  QNetworkRequest net(wire.url);
  // With manual redirects a 3xx answer reaches OnFinished as it is and ends as
  // kCgiResultHttpStatus, e.g. "http status 302".
  net.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  const QByteArray body = QByteArray::fromStdString(request->GetBody());
  if (!request->GetContentType().empty()) {
    net.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray::fromStdString(request->GetContentType()));
  }
  // Only a GET without a body uses get(); any other verb, or a GET with a body, goes through
  // sendCustomRequest with the verb as built.
  QNetworkReply* reply =
      wire.verb == "GET" && body.isEmpty() ? nam.get(net) : nam.sendCustomRequest(net, wire.verb, body);

  // Replies are keyed by their pointer; the entry lives until OnFinished or the Impl's
  // destruction.
  Pending& entry = pending[reply];
  entry.request = std::move(request);
  entry.log_url = std::move(wire.log_url);
  entry.timeout_ms = PositiveSetting(kCgiTimeoutMsKey, kDefaultCgiTimeoutMs);
  entry.max_bytes = PositiveSetting(kCgiMaxReplyBytesKey, kDefaultCgiMaxReplyBytes);
  entry.elapsed.start();
  TLOG(6) << "cgi: " << wire.verb.constData() << " " << entry.log_url;

  QObject::connect(reply, &QNetworkReply::finished, &nam, [this, reply] { OnFinished(reply); });
  // total is -1 when the length is unknown, so only the received count can trip then. Example with
  // the default 4194304 bytes: a declared length of 5000000 aborts before the body arrives. The
  // flag keeps later progress signals from aborting again.
  QObject::connect(reply, &QNetworkReply::downloadProgress, &nam, [this, reply](qint64 received, qint64 total) {
    auto it = pending.find(reply);
    if (it == pending.end() || it->second.too_large) return;
    if (received > it->second.max_bytes || total > it->second.max_bytes) {
      it->second.too_large = true;
      reply->abort();
    }
  });
  // The reply is the timer's context, so the timer is dropped with the reply; the lookup skips a
  // reply already answered.
  QTimer::singleShot(entry.timeout_ms, reply, [this, reply] {
    auto it = pending.find(reply);
    if (it == pending.end()) return;
    it->second.timed_out = true;
    reply->abort();
  });
}

// The entry is moved out and erased before DeliverResponse, so PendingCount no longer counts it
// and a request sent from the answer gets its own entry. deleteLater is used because this runs
// inside the reply's own finished signal.
void CGIService::Impl::OnFinished(QNetworkReply* reply) {
  auto it = pending.find(reply);
  if (it == pending.end()) return;
  Pending entry = std::move(it->second);
  pending.erase(it);
  reply->deleteLater();

  CgiResult result;
  result.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  std::string body;
  // Both flags come from our own abort, whose network error would read as cancelled; the flags
  // decide the code instead, the size limit first, and no body is passed on.
  if (entry.too_large) {
    result.code = TARVIX_CGI::kCgiResultReplyTooLarge;
    result.message = "reply larger than " + std::to_string(entry.max_bytes) + " bytes";
  } else if (entry.timed_out) {
    result.code = TARVIX_CGI::kCgiResultTimeout;
    result.message = "no reply within " + std::to_string(entry.timeout_ms) + " ms";
  } else {
    body = reply->readAll().toStdString();
    // The status is checked before the network error: a 404 also sets a Qt error, but ends as
    // kCgiResultHttpStatus with its body. Status 0 means none arrived, so only the network error
    // can fail it then; a 2xx status without error stays kCgiResultOk.
    if (result.http_status != 0 && (result.http_status < 200 || result.http_status > 299)) {
      result.code = TARVIX_CGI::kCgiResultHttpStatus;
      result.message = "http status " + std::to_string(result.http_status);
    } else if (reply->error() != QNetworkReply::NoError) {
      result.code = TARVIX_CGI::kCgiResultNetworkError;
      result.message = NetworkErrorName(reply->error());
    }
  }
  if (result.IsSuccess()) {
    TLOG(6) << "cgi: reply " << result.http_status << ", " << body.size() << " bytes in " << entry.elapsed.elapsed()
            << " ms: " << entry.log_url;
  } else {
    TLOG(3) << "cgi: request failed (" << result.code << ", " << result.message << ") after " << entry.elapsed.elapsed()
            << " ms: " << entry.log_url;
  }
  entry.request->DeliverResponse(result, body);
}

CGIService::CGIService() : impl_(std::make_unique<Impl>()) {}
CGIService::~CGIService() = default;

size_t CGIService::PendingCount() const { return impl_->pending.size(); }

// Every path other than a null request gives the request exactly one answer: queued errors here,
// or OnFinished once started. False still means an error answer follows.
bool CGIService::SendRequest(std::shared_ptr<TarVixSignalRequestBase> request) {
  if (!request) {
    TLOG(1) << "cgi: null request";
    return false;
  }
  // The manager's thread is the UI thread the service was created on; a request from any other
  // thread fails without touching the manager.
  if (QThread::currentThread() != impl_->nam.thread()) {
    TLOG(1) << "cgi: requests are sent from the UI thread only: " << util::url::UrlForLog(request->GetUrl());
    CgiResult result;
    result.code = TARVIX_CGI::kCgiResultInvalidRequest;
    result.message = "sent from a thread other than the UI thread";
    impl_->PostError(std::move(request), std::move(result));
    return false;
  }
  cgi_internal::WireRequest wire;
  // Credentials are read now, so a token or sign key changed later does not affect a request
  // already sent.
  CgiResult built = cgi_internal::BuildWireRequest(*request, cgi_internal::ReadWireCredentials(*request), &wire);
  if (!built.IsSuccess()) {
    TLOG(3) << "cgi: request not sent: " << built.message;
    impl_->PostError(std::move(request), std::move(built));
    return false;
  }
  impl_->Start(std::move(request), std::move(wire));
  return true;
}

namespace utils::service {
namespace {

service_internal::ReplaceableService<ICGIService>& Slot() {
  static auto* slot = new service_internal::ReplaceableService<ICGIService>();  // read by late static destructors
  return *slot;
}

}  // namespace

std::shared_ptr<ICGIService> GetCGIService() {
  // The factory makes a plain CGIService whenever the slot calls it for a default.
  return Slot().Get("cgi service", [] { return std::make_shared<CGIService>(); });
}
void SetCGIService(std::shared_ptr<ICGIService> service) { Slot().Set(std::move(service)); }
void ResetCGIService() { Slot().Reset(); }

}  // namespace utils::service

namespace utils::cgi {

std::string MakeCgiCommonUrlPath(const std::string& path) {
  cgi_internal::PortalOrigin origin;
  std::string error;
  if (!cgi_internal::ReadPortalOrigin(&origin, &error)) {
    TLOG(3) << "cgi: no URL for " << path << ": " << error;
    return {};
  }
  const std::string origin_text = origin.ToString().toStdString();
  return path.empty() || path.front() != '/' ? origin_text + "/" + path : origin_text + path;
}

bool IsSecureTransportUrl(const std::string& url, std::string* why) {
  // Sets *why only when the caller passed a pointer; always returns false.
  auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  // An invalid URL is not echoed: where its user info ends is unknown.
  if (!parsed.isValid() || parsed.host().isEmpty() ||
      (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    return refuse("URL is not an absolute http(s) URL with a host");
  }
  if (!parsed.userInfo().isEmpty()) {
    return refuse("URL must not carry user info: " + util::url::UrlForLog(url));
  }
  // Plain http passes only when IsLoopbackHost accepts the host; any other http host is refused.
  if (scheme == QLatin1String("http") && !cgi_internal::IsLoopbackHost(parsed.host())) {
    return refuse("plain http is allowed for loopback hosts only: " + util::url::UrlForLog(url));
  }
  return true;
}

}  // namespace utils::cgi

}  // namespace tarvixsdk
