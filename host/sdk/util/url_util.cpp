/*
 * Builds and reads URL query strings and reduces URLs to what a log may show. Query keys and
 * values are encoded and decoded with the crypto helpers rather than Qt's query classes, and each
 * log line here passes the URL through UrlForLog.
 */
#include "sdk/util/url_util.h"

#include <QUrl>
#include <QUrlQuery>

#include "base/log/log.h"
#include "sdk/util/crypto_util.h"

namespace util::url {

using base::variant::Variant;

std::string AppendQueryParams(const std::string& url, const Variant& params) {
  QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (url.empty() || !parsed.isValid()) {
    TLOG(1) << "AppendQueryParams: invalid url " << UrlForLog(url);
    return url;
  }
  if (!params.IsMap()) {
    if (!params.IsNull()) TLOG(1) << "AppendQueryParams: params are not a map";
    return url;
  }
  // Built by hand: QUrlQuery leaves '+', '&' and '=' inside values unencoded.
  std::string query = parsed.query(QUrl::FullyEncoded).toStdString();
  for (const auto& [key, value] : params.AsMap()) {
    if (value.IsNull()) continue;
    const std::string text = value.IsString() ? value.GetString() : value.ToString();
    if (!query.empty()) query += '&';
    query += crypto::RawUrlEncode(key) + "=" + crypto::RawUrlEncode(text);
  }
  // Only the query is replaced, so the fragment and the other parts stay as parsed.
  parsed.setQuery(QString::fromStdString(query), QUrl::StrictMode);
  return parsed.toString(QUrl::FullyEncoded).toStdString();
}

std::string UrlForLog(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url));
  return parsed.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

std::string TextForLog(const std::string& text) {
  if (text.find_first_of("@?#") == std::string::npos) return text;
  const QUrl parsed(QString::fromStdString(text), QUrl::StrictMode);
  // Text such as "a@b" parses with no scheme or host, so it falls through and is shown as its
  // length only.
  if (parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty()) return UrlForLog(text);
  return "(" + std::to_string(text.size()) + " characters withheld)";
}

bool GetQueryParam(const std::string& url, const std::string& key, std::string* value) {
  const QUrlQuery query(QUrl(QString::fromStdString(url)));
  const QString name = QString::fromStdString(key);
  if (!query.hasQueryItem(name)) return false;
  // Decode '+' as a space too, as form-encoded queries mean it.
  const QString raw = query.queryItemValue(name, QUrl::FullyEncoded);
  if (value) *value = crypto::UrlDecode(raw.toStdString());
  return true;
}

}  // namespace util::url
