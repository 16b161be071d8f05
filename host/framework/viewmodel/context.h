#pragma once

#include <cstdint>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// Where a view model is shown: the route of its page, used by navigation to close or stack pages.
// Every view model gets a unique id at construction; the controller that shows the view model's
// page sets the route (and may keep a window handle in `window`).
struct HOST_API Context {
  uint64_t id = 0;
  std::string route;
  int page_stack = 0;
  base::variant::Variant window;
};

}  // namespace framework
