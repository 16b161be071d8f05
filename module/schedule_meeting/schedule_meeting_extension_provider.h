#pragma once

#include <memory>

#include "framework/extension/extension_provider_base.h"

namespace schedule_meeting {

// Builds the module's extension objects by extension id (schedule_meeting_extension_ids.h).
class ScheduleMeetingExtensionProvider : public framework::extension::ExtensionProviderBase {
 public:
  ScheduleMeetingExtensionProvider();
  ~ScheduleMeetingExtensionProvider() override;

 protected:
  // A new extension for the parameter's id; empty (logged) for an id the module does not contribute.
  std::shared_ptr<framework::extension::IExtensionInterface> InnerBuild(
      const framework::ExtensionBuilderParam& param) override;
};

}  // namespace schedule_meeting
