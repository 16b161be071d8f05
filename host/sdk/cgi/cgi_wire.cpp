/*
 * Turns a request description and the current settings into the URL and verb that are sent.
 * ReadWireCredentials gathers the portal origin plus the token, sign key, app uid and version that
 * the request's flags ask for. BuildWireRequest checks the request URL, method and credentials,
 * then builds the query through QueryWriter in a fixed order. When signing, it runs SignRequest
 * over the query built so far and appends "sign". A last check confirms Qt will send exactly the
 * signed query text, and PortalOrigin keeps the token and signature limited to the configured
 * portal origin.
 */
#include "sdk/cgi/cgi_wire.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include "sdk/cgi/cgi_service.h"
#include "sdk/cgi/tarvix_signal_request_base.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"
#include "sdk/environment/environment.h"
#include "sdk/util/time_util.h"
#include "sdk/util/url_util.h"

namespace tarvixsdk::cgi_internal {
namespace {

using TARVIX_CGI::CgiResult;

// Sets only the code and message, so callers always pass a non-OK code.
CgiResult Error(int32_t code, std::string message) {
  CgiResult result;
  result.code = code;
  result.message = std::move(message);
  return result;
}

// Percent-encodes the UTF-8 form of the text, leaving only unreserved characters as they are, so
// an "&" or "=" inside a key or value cannot split the query.
QByteArray Encode(const std::string& text) { return QUrl::toPercentEncoding(QString::fromStdString(text)); }

// Fills 16 bytes from the system generator and hex-encodes them into 32 characters; the nonce
// enters the signed query, so two otherwise equal requests sign differently.
QByteArray Nonce() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  return QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
}

// Any method value not listed gives an empty array, which BuildWireRequest reports as an unknown
// method.
QByteArray VerbOf(int32_t method) {
  switch (method) {
    case TARVIX_CGI::kRequestMethodPost:
      return "POST";
    case TARVIX_CGI::kRequestMethodPut:
      return "PUT";
    case TARVIX_CGI::kRequestMethodGet:
      return "GET";
    case TARVIX_CGI::kRequestMethodDelete:
      return "DELETE";
    default:
      return {};
  }
}

// Builds the query text in the order of the calls.
class QueryWriter {
 public:
  // The value must already be encoded; the nonce and signature are hex text and go in unchanged,
  // while only the key is encoded here.
  void Add(const std::string& key, const QByteArray& encoded_value) {
    if (!query_.isEmpty()) query_.append('&');
    query_.append(Encode(key) + '=' + encoded_value);
  }
  // Raw-text overload: encodes the value, then appends it.
  void Add(const std::string& key, const std::string& value) { Add(key, Encode(value)); }
  const QByteArray& query() const { return query_; }

 private:
  QByteArray query_;
};

}  // namespace

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

bool PortalOrigin::SameOrigin(const QUrl& url) const {
  return url.scheme() == scheme && url.host().compare(host, Qt::CaseInsensitive) == 0 &&
         url.port(scheme == QLatin1String("https") ? 443 : 80) == port;
}

QString PortalOrigin::ToString() const {
  const bool default_port = port == (scheme == QLatin1String("https") ? 443 : 80);
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host);
  if (!default_port) url.setPort(port);
  return url.toString(QUrl::FullyEncoded);
}

// Reads the setting on every call; on failure it sets *error and leaves *origin untouched.
bool ReadPortalOrigin(PortalOrigin* origin, std::string* error) {
  std::string setting = QueryConfigureService()->GetString(kWebPortalHostKey);
  QString text = QString::fromStdString(setting).trimmed();
  if (text.isEmpty()) {
    *error = std::string("web portal host is not set (setting \"") + kWebPortalHostKey + "\")";
    return false;
  }
  while (text.endsWith('/')) text.chop(1);
  // A bare host[:port] gets https; with an explicit scheme, IsSecureTransportUrl decides whether
  // that scheme is acceptable.
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("https://"));
  // The setting may hold a password: the reasons below never repeat it.
  const std::string unusable = std::string("web portal host (setting \"") + kWebPortalHostKey + "\") is not usable: ";
  std::string why;
  if (!utils::cgi::IsSecureTransportUrl(text.toStdString(), &why)) {
    *error = unusable + why;
    return false;
  }
  const QUrl url(text, QUrl::StrictMode);
  // Because the slashes were trimmed, any path that remains means the setting names more than an
  // origin.
  if (!url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
    *error = unusable + "give host[:port] without path, query or fragment";
    return false;
  }
  origin->scheme = url.scheme().toLower();
  origin->host = url.host();
  // A missing port becomes the scheme default, the same rule that SameOrigin and ToString use.
  origin->port = url.port(origin->scheme == QLatin1String("https") ? 443 : 80);
  return true;
}

// The portal is always read, but each secret is read only when the request's flag asks for it.
// BuildWireRequest looks at has_portal and portal_error only for an empty URL or when token or
// signing is on.
WireCredentials ReadWireCredentials(const TARVIX_CGI::TarVixSignalRequestBase& request) {
  WireCredentials credentials;
  credentials.has_portal = ReadPortalOrigin(&credentials.portal, &credentials.portal_error);
  ConfigureService* settings = QueryConfigureService();
  if (request.IsWithToken()) credentials.token = settings->GetString(kCgiTokenKey);
  if (request.IsWithSign()) credentials.sign_key = settings->GetString(kCgiSignKeyKey);
  if (request.IsWithAppUid()) credentials.app_uid = tarvix_common::utils::GetSelfAppUid();
  if (request.IsWithCommonParams()) credentials.app_version = utils::version_util::GetBundleShortVersion();
  return credentials;
}

// The canonical text is the verb, path, query and hex SHA-256 of the body, joined by newlines. For
// example, GET on "/v1/x" with query "a=1" signs "GET\n/v1/x\na=1\n" plus the hash of empty bytes.
// The key bytes feed HMAC-SHA256.
QByteArray SignRequest(const QByteArray& verb, const QByteArray& encoded_path, const QByteArray& encoded_query,
                       const QByteArray& body, const QByteArray& key) {
  const QByteArray canonical = verb + '\n' + encoded_path + '\n' + encoded_query + '\n' +
                               QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
  return QMessageAuthenticationCode::hash(canonical, key, QCryptographicHash::Sha256).toHex();
}

// Every check runs before any query text is built; *wire may already hold the verb when a later
// check fails.
CgiResult BuildWireRequest(const TARVIX_CGI::TarVixSignalRequestBase& request, const WireCredentials& credentials,
                           WireRequest* wire) {
  if (request.GetUrl().empty()) {
    // With no usable portal setting, that reason is reported in place of the bare missing-URL
    // error.
    if (!credentials.has_portal) return Error(TARVIX_CGI::kCgiResultNoPortalHost, credentials.portal_error);
    return Error(TARVIX_CGI::kCgiResultInvalidRequest, "request has no URL");
  }
  std::string why;
  if (!utils::cgi::IsSecureTransportUrl(request.GetUrl(), &why)) {
    return Error(TARVIX_CGI::kCgiResultInvalidRequest, "request " + why);
  }
  const QUrl base(QString::fromStdString(request.GetUrl()), QUrl::StrictMode);
  // The request URL may not bring its own query, because the query that is signed must be the
  // whole query that is sent.
  if (base.hasQuery() || base.hasFragment()) {
    return Error(TARVIX_CGI::kCgiResultInvalidRequest,
                 "request URL must not carry a query or fragment: " + util::url::UrlForLog(request.GetUrl()));
  }
  wire->verb = VerbOf(request.GetMethod());
  if (wire->verb.isEmpty()) {
    return Error(TARVIX_CGI::kCgiResultInvalidRequest, "unknown request method " + std::to_string(request.GetMethod()));
  }
  // Token and signature are refused for any origin other than the portal before a secret enters
  // the query.
  const bool credentials_needed = request.IsWithToken() || request.IsWithSign();
  if (credentials_needed) {
    if (!credentials.has_portal) return Error(TARVIX_CGI::kCgiResultNoPortalHost, credentials.portal_error);
    if (!credentials.portal.SameOrigin(base)) {
      return Error(TARVIX_CGI::kCgiResultInvalidRequest,
                   "token and signature go only to the web portal host, not to " + base.host().toStdString());
    }
  }
  // An empty credential is refused rather than sent as an empty parameter.
  if (request.IsWithToken() && credentials.token.empty()) {
    return Error(TARVIX_CGI::kCgiResultMissingCredential, std::string("setting \"") + kCgiTokenKey + "\" is empty");
  }
  if (request.IsWithSign() && credentials.sign_key.empty()) {
    return Error(TARVIX_CGI::kCgiResultMissingCredential, std::string("setting \"") + kCgiSignKeyKey + "\" is empty");
  }
  if (request.IsWithAppUid() && credentials.app_uid.empty()) {
    return Error(TARVIX_CGI::kCgiResultMissingCredential, "no app uid: nobody is signed in");
  }

  QueryWriter query;
  // Caller parameters come first, then app_uid, common parameters, token and sign; changing this
  // order changes the signed text.
  for (const auto& [key, value] : request.GetQueryParams()) query.Add(key, value);
  if (request.IsWithAppUid()) query.Add("app_uid", credentials.app_uid);
  if (request.IsWithCommonParams()) {
    query.Add("app_version", credentials.app_version);
    query.Add("platform", std::string("linux"));
    query.Add("timestamp", std::to_string(util::time::GetServerTimestamp(util::time::kClockSeconds)));
    query.Add("nonce", Nonce());
  }
  if (request.IsWithToken()) query.Add("token", credentials.token);
  if (request.IsWithSign()) {
    // The path is signed fully encoded, and an empty path is signed as "/", matching the "/" set
    // on the URL below.
    const QByteArray path = base.path(QUrl::FullyEncoded).toUtf8();
    const QByteArray sign =
        SignRequest(wire->verb, path.isEmpty() ? QByteArray("/") : path, query.query(),
                    QByteArray::fromStdString(request.GetBody()), QByteArray::fromStdString(credentials.sign_key));
    query.Add("sign", sign);
  }

  wire->url = base;
  if (wire->url.path().isEmpty()) wire->url.setPath(QStringLiteral("/"));
  // StrictMode takes the already-encoded text as given rather than encoding it again.
  if (!query.query().isEmpty()) wire->url.setQuery(QString::fromLatin1(query.query()), QUrl::StrictMode);
  // The signature covers the query text; Qt must send exactly that text.
  if (wire->url.query(QUrl::FullyEncoded).toLatin1() != query.query()) {
    return Error(TARVIX_CGI::kCgiResultInvalidRequest, "query text changed while building the URL");
  }
  wire->log_url = util::url::UrlForLog(wire->url.toString(QUrl::FullyEncoded).toStdString());
  // A default CgiResult is the success value.
  return CgiResult();
}

}  // namespace tarvixsdk::cgi_internal
