/*
 * Opens and closes web pages through one process-wide state. Every open request that has a URL,
 * and every close, is added to a bounded record. The open then goes to an installed opener or,
 * when none is set, to the system browser after URL and platform checks.
 */
#include "framework/tarvix/web_page.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "base/log/log.h"
#include "sdk/util/url_util.h"

namespace tarvix {

namespace {

struct WebPageState {
  WebPageOpener opener;
  std::vector<WebPageRequest> opened;
  std::vector<std::string> closed;
};

WebPageState& State() {
  // Never deleted, so the opener and records stay usable even from code that runs during static
  // destruction.
  static auto* state = new WebPageState();
  return *state;
}

// The records are for inspection (tests, diagnostics); a long session keeps only the latest.
constexpr size_t kMaxRecords = 64;

template <typename T>
void Keep(std::vector<T>& records, T record) {
  // The oldest record is dropped first: with 64 kept, the 65th push removes entry 0, so the vector
  // stays at 64.
  if (records.size() >= kMaxRecords) records.erase(records.begin());
  records.push_back(std::move(record));
}

bool OpenInDesktopBrowser(const WebPageRequest& request) {
  const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
  // StrictMode makes malformed text invalid instead of repairing it, and only http and https pass,
  // so file or custom schemes are refused.
  if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    TLOG(1) << "refusing to open web page " << ::util::url::UrlForLog(request.url);
    return false;
  }
  const QString platform = QGuiApplication::platformName();
  // A core-only application or a headless platform plugin has no desktop to hand the URL to.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || platform == QLatin1String("offscreen") ||
      platform == QLatin1String("minimal")) {
    TLOG(4) << "no desktop to open " << ::util::url::UrlForLog(request.url);
    return false;
  }
  return QDesktopServices::openUrl(url);
}

}  // namespace

bool OpenWebPage(const std::string& url, const framework::Context& context, bool flag,
                 const base::variant::Variant& params, const base::variant::Variant& navigate_params) {
  if (url.empty()) {
    TLOG(1) << "open web page without a url";
    return false;
  }
  WebPageState& state = State();
  WebPageRequest request{url, context, flag, params, navigate_params};
  // The request is recorded before opening, so refused or failed opens also appear in
  // GetOpenedWebPages; an empty URL returns above and is never recorded.
  Keep(state.opened, request);
  TLOG(6) << "open web page " << ::util::url::UrlForLog(url);
  if (state.opener) {
    // The opener is called through a copy, so an opener that replaces itself via SetWebPageOpener
    // is not destroyed mid-call.
    WebPageOpener opener = state.opener;
    return opener(request);
  }
  return OpenInDesktopBrowser(request);
}

bool CloseWebPage(const std::string& url, const framework::Context&) {
  Keep(State().closed, url);
  TLOG(6) << "close web page " << ::util::url::UrlForLog(url);
  return true;
}

void SetWebPageOpener(WebPageOpener opener) { State().opener = std::move(opener); }

const std::vector<WebPageRequest>& GetOpenedWebPages() { return State().opened; }

const std::vector<std::string>& GetClosedWebPages() { return State().closed; }

void ClearWebPageRecords() {
  State().opened.clear();
  State().closed.clear();
}

}  // namespace tarvix
