#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// Opens scheme URLs ("tarvix://page/premeeting/schedule?subject=x") by the longest registered prefix.
class HOST_API RouterService {
 public:
  // url without its query; params: the caller's map with the query items added as strings.
  using SchemeHandler = std::function<bool(const std::string& url, const base::variant::Variant& params)>;

  RouterService();
  ~RouterService();

  // Returns a token for UnregisterSchemeHandler.
  int RegisterSchemeHandler(const std::string& prefix, SchemeHandler handler);
  void UnregisterSchemeHandler(int token);
  // False (logged at level 3) when no handler takes the URL.
  bool OpenScheme(const std::string& url, const base::variant::Variant& params = {});

 private:
  struct Entry {
    int token;
    std::string prefix;
    std::shared_ptr<SchemeHandler> handler;
  };
  std::vector<Entry> handlers_;
  int next_token_ = 1;
};

HOST_API std::shared_ptr<RouterService> GetRouterService();

}  // namespace framework
