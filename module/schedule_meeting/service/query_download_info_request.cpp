/*
 * Asks the portal for the newest Outlook add-in for Windows and reports whether it should be
 * installed. Configure saves the query and serialises it into the q parameter, alongside a fresh
 * nonce. The reply handler copies the request and reply into the result. Only for a successful
 * transport with errorCode 0 does it take the first matching list entry. It sets has_update when
 * that entry's URL and MD5 pass validation and its version is newer than the installed one.
 */
#include "schedule_meeting/service/query_download_info_request.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QVersionNumber>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/common/web_util.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;

constexpr char kPackageOutlook[] = "outlook";
constexpr char kPlatformWindows[] = "windows";

std::string MakeNonce() {
  quint32 words[4];
  QRandomGenerator::system()->fillRange(words);
  // Four 32-bit words from the system generator give 16 bytes, which hex-encode to 32 characters.
  return QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex().toStdString();
}

bool IsMd5Text(const std::string& text) {
  // The pattern is anchored, so it matches exactly 32 hex digits of either case; longer or padded
  // text fails.
  static const QRegularExpression kMd5(QStringLiteral("^[0-9a-fA-F]{32}$"));
  return kMd5.match(QString::fromStdString(text)).hasMatch();
}

// The first entry of the reply's list for the Outlook add-in on Windows; null when none.
base::json::JsonValue FindOutlookEntry(const base::json::JsonValue& json) {
  const base::json::JsonValue list = json["info-list"];
  if (!list.IsArray()) {
    TLOG(1) << "query download info: info-list is not an array";
    return {};
  }
  for (size_t i = 0; i < list.Size(); ++i) {
    const base::json::JsonValue entry = list.At(i);
    if (entry["package-type"].AsString() != kPackageOutlook) continue;
    // An entry without a platform key still matches; an entry naming another platform is skipped.
    if (entry.HasMember("platform") && entry["platform"].AsString() != kPlatformWindows) continue;
    return entry;
  }
  return {};
}

}  // namespace

QueryDownloadInfoRequest::QueryDownloadInfoRequest() = default;
QueryDownloadInfoRequest::~QueryDownloadInfoRequest() = default;

void QueryDownloadInfoRequest::Configure(const DownloadInfoQuery& query) {
  query_ = query;
  Variant item = Variant::MakeMap();
  item.Set("package-type", kPackageOutlook);
  item.Set("platform", kPlatformWindows);
  item.Set("channel", query.channel);
  item.Set("current_version", query.current_version);
  Variant q = Variant::MakeMap();
  q.Set("info-list", Variant::Array{item});
  // Kept so that HandleBizResponse can report it as the result's query_text.
  query_text_ = q.ToString();

  SetUrl(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath(kPath));
  SetMethod(TARVIX_CGI::kRequestMethodGet);
  AddQueryParam("nonce", MakeNonce());
  AddQueryParam("q", query_text_);
}

bool QueryDownloadInfoRequest::IsNewerVersion(const std::string& offered, const std::string& installed) {
  // Normalised, so that "2.0" and "2.0.0" are the same version.
  const QVersionNumber offered_version = QVersionNumber::fromString(QString::fromStdString(offered)).normalized();
  // An offered version that does not parse is never newer.
  if (offered_version.isNull()) return false;
  if (installed.empty()) return true;
  const QVersionNumber installed_version = QVersionNumber::fromString(QString::fromStdString(installed)).normalized();
  // For example, offered "2.1.0" against installed "2.0" normalises to 2.1 against 2 and is newer.
  // Offered "2.0.0" against "2.0" compares equal and is not newer.
  return QVersionNumber::compare(offered_version, installed_version) > 0;
}

void QueryDownloadInfoRequest::HandleBizResponse(const TARVIX_CGI::CgiResult& result,
                                                 const base::json::JsonValue& json) {
  if (!callback_) {
    TLOG(1) << "query download info callback is not set.";
    return;
  }
  DownloadInfoResult info;
  info.cgi_result = result;
  info.request_url = GetUrl();
  info.query_text = query_text_;
  info.current_version = query_.current_version;
  info.response_body = json.ToString();
  // A missing or non-integer code leaves error_code at -1, which later blocks the entry lookup. It
  // is logged only when the transport itself succeeded.
  const base::json::JsonValue error_code = json["errInfo"]["errorCode"];
  if (error_code.IsInt64()) {
    info.error_code = error_code.AsInteger();
  } else if (result.IsSuccess()) {
    TLOG(1) << "query download info: reply has no 64-bit integer errInfo.errorCode";
  }
  if (result.IsSuccess() && info.error_code == 0) {
    const base::json::JsonValue entry = FindOutlookEntry(json);
    if (entry.IsObject()) {
      info.target_version = entry["version"].AsString();
      info.download_url = entry["url"].AsString();
      info.md5 = entry["md5"].AsString();
      // A missing status defaults to -1, which matches the field's no-advice value.
      info.recommend_update_tip_status = static_cast<int32_t>(entry["recommand_update_tip_status"].AsInteger(-1));
      const bool usable = tarvix_common::utils::web::IsUrlValid(info.download_url) && IsMd5Text(info.md5);
      if (!usable) TLOG(1) << "query download info: the offered installer has no valid url or md5";
      // Both the URL and MD5 checks must pass before the version comparison can set has_update.
      info.has_update = usable && IsNewerVersion(info.target_version, query_.current_version);
    }
  }
  TLOG(6) << "query download info, JsonValue : " << json.ToStyledString();
  callback_(info);
}

}  // namespace schedule_meeting
