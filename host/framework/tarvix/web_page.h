#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/context.h"

namespace tarvix {

// One request to show a web page.
struct HOST_API WebPageRequest {
  std::string url;
  framework::Context context;
  bool flag = false;  // the caller's presentation flag, passed through to the opener
  base::variant::Variant params;
  base::variant::Variant navigate_params;
};

// Shows a web page. The default opener hands http and https URLs to the desktop's browser when a
// GUI is running; anything else is refused (logged). Every request is recorded (the latest 64).
HOST_API bool OpenWebPage(const std::string& url, const framework::Context& context, bool flag,
                          const base::variant::Variant& params = {},
                          const base::variant::Variant& navigate_params = {});
// Closes a page opened for url; the desktop browser cannot be told, so this only records it.
HOST_API bool CloseWebPage(const std::string& url, const framework::Context& context);

// Replaces the opener (the shell's embedded browser, tests); null restores the default.
using WebPageOpener = std::function<bool(const WebPageRequest& request)>;
HOST_API void SetWebPageOpener(WebPageOpener opener);
HOST_API const std::vector<WebPageRequest>& GetOpenedWebPages();
HOST_API const std::vector<std::string>& GetClosedWebPages();
HOST_API void ClearWebPageRecords();

}  // namespace tarvix
