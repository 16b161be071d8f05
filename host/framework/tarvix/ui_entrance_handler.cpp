/*
 * Fallback entrance handling: an entrance that no subclass takes is only logged by name, and its
 * parameters are ignored.
 */
#include "framework/tarvix/ui_entrance_handler.h"

#include "base/log/log.h"

namespace tarvix {

UIEntranceHandler::~UIEntranceHandler() = default;

void UIEntranceHandler::HandleEntrance(const std::string& entrance, const base::variant::Variant&) {
  TLOG(6) << "entrance not handled: " << entrance;
}

}  // namespace tarvix
