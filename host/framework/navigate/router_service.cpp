/*
 * Dispatches scheme URLs to the handler whose prefix best matches the URL without its query,
 * merging the query items into the handler's parameters.
 */
#include "framework/navigate/router_service.h"

#include <algorithm>

#include <QUrl>
#include <QUrlQuery>

#include "base/log/log.h"

namespace framework {

using base::variant::Variant;

RouterService::RouterService() = default;
RouterService::~RouterService() = default;

int RouterService::RegisterSchemeHandler(const std::string& prefix, SchemeHandler handler) {
  if (prefix.empty() || !handler) {
    TLOG(1) << "scheme handler needs a prefix and a function";
    return 0;
  }
  const int token = next_token_++;
  handlers_.push_back(Entry{token, prefix, std::make_shared<SchemeHandler>(std::move(handler))});
  return token;
}

void RouterService::UnregisterSchemeHandler(int token) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [token](const Entry& e) { return e.token == token; }),
                  handlers_.end());
}

bool RouterService::OpenScheme(const std::string& url, const Variant& params) {
  const std::string::size_type query_at = url.find('?');
  const std::string path = url.substr(0, query_at);
  const Entry* best = nullptr;
  for (const Entry& e : handlers_) {
    if (path.compare(0, e.prefix.size(), e.prefix) == 0 && (!best || e.prefix.size() > best->prefix.size())) best = &e;
  }
  if (!best) {
    TLOG(3) << "no handler for scheme url " << path;
    return false;
  }
  // A map argument is copied as the base; any other non-null value is kept under the "params" key,
  // and a null one gives an empty map.
  Variant merged = params.IsMap() ? params : Variant::MakeMap();
  if (!params.IsNull() && !params.IsMap()) merged.Set("params", params);
  if (query_at != std::string::npos) {
    const QUrlQuery query(QString::fromStdString(url.substr(query_at + 1)));
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
      // Query items overwrite same-named keys from the caller, and each value is a decoded string.
      merged.Set(item.first.toStdString(), Variant(item.second.toStdString()));
    }
  }
  // Holding the handler's shared pointer keeps it alive even if it unregisters itself while
  // running.
  std::shared_ptr<SchemeHandler> handler = best->handler;
  return (*handler)(path, merged);
}

std::shared_ptr<RouterService> GetRouterService() {
  static auto* service = new std::shared_ptr<RouterService>(std::make_shared<RouterService>());
  return *service;
}

}  // namespace framework
