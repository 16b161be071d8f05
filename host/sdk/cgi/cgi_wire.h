#pragma once

// Internal to the CGI service: how a request becomes the bytes on the wire.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string>

#include "sdk/cgi/cgi_result.h"

namespace TARVIX_CGI {
class TarVixSignalRequestBase;
}

namespace tarvixsdk::cgi_internal {

// The web portal host as the setting names it, reduced to scheme, host and port.
struct PortalOrigin {
  QString scheme;  // "https", or "http" for loopback hosts
  QString host;
  int port = -1;

  bool SameOrigin(const QUrl& url) const;
  QString ToString() const;
};

// Reads setting "web_portal_host". False (with *error) when it is missing or unusable; *error
// never repeats the setting's user info or query.
bool ReadPortalOrigin(PortalOrigin* origin, std::string* error);

// "localhost" or a loopback address.
bool IsLoopbackHost(const QString& host);

// The settings a request is resolved with.
struct WireCredentials {
  bool has_portal = false;
  PortalOrigin portal;
  std::string portal_error;
  std::string token;
  std::string sign_key;
  std::string app_uid;
  std::string app_version;
};
// Reads what `request` asks for.
WireCredentials ReadWireCredentials(const TARVIX_CGI::TarVixSignalRequestBase& request);

struct WireRequest {
  QUrl url;
  QByteArray verb;
  // What a log may show of the request: origin and path, without the query.
  std::string log_url;
};

// Resolves `request` against `credentials`. A result other than kCgiResultOk says why it
// cannot be sent; *wire is then incomplete.
TARVIX_CGI::CgiResult BuildWireRequest(const TARVIX_CGI::TarVixSignalRequestBase& request,
                                       const WireCredentials& credentials, WireRequest* wire);

// The "sign" value for a request: lowercase hex HMAC-SHA256 of the canonical text.
QByteArray SignRequest(const QByteArray& verb, const QByteArray& encoded_path, const QByteArray& encoded_query,
                       const QByteArray& body, const QByteArray& key);

}  // namespace tarvixsdk::cgi_internal
