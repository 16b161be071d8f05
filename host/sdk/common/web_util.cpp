/*
 * Checks that a string is an absolute web URL and turns portal-relative paths into absolute URLs
 * on the CGI host.
 */
#include "sdk/common/web_util.h"

#include <QUrl>

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/util/url_util.h"

namespace tarvix_common::utils::web {

bool IsUrlValid(const std::string& url) {
  // In StrictMode, QUrl marks malformed input invalid instead of correcting it.
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
         !parsed.host().isEmpty();
}

std::string ReviseWebUrl(const std::string& url) {
  // The leading slash is tested first because a bare path has no scheme and would fail IsUrlValid.
  if (!url.empty() && url.front() == '/') return tarvixsdk::utils::cgi::MakeCgiCommonUrlPath(url);
  if (IsUrlValid(url)) return url;
  TLOG(1) << "ReviseWebUrl: neither a path nor a web url: " << ::util::url::UrlForLog(url);
  return std::string();
}

std::string GetUserCenterMiddleLoginUrl() {
  return tarvixsdk::utils::cgi::MakeCgiCommonUrlPath("/user-center/middle-login");
}

}  // namespace tarvix_common::utils::web
