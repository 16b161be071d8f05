/*
 * Hands out a reference to a function-local static that starts empty on first call.
 */
#include "schedule_meeting/schedule_meeting_manifest.h"

namespace schedule_meeting {

std::shared_ptr<framework::module::ModuleManifest>& ScheduleMeetingManifest() {
  static std::shared_ptr<framework::module::ModuleManifest> manifest;
  return manifest;
}

}  // namespace schedule_meeting
