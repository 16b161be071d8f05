#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace tarvix {

// Something the host's entrances (menu items, tray, scheme links) can hand an entrance to.
class HOST_API UIEntranceHandler {
 public:
  virtual ~UIEntranceHandler();
  // The base logs the entrance at level 6 and ignores it.
  virtual void HandleEntrance(const std::string& entrance, const base::variant::Variant& params);
};

}  // namespace tarvix
