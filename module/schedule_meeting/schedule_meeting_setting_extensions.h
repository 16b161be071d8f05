/*
 * Declares two extension classes for the schedule form's settings containers. Each supplies its
 * display properties, the module runtime that owns its view model, and the view-model id to build
 * for it.
 */
#pragma once

#include "framework/tarvix/module_extension.h"

// The settings containers this module contributes to its own schedule form.
namespace schedule_meeting {

class ScheduleMeetingAdvancedExtension : public tarvix::ModuleExtension {
 public:
  ScheduleMeetingAdvancedExtension();
  ~ScheduleMeetingAdvancedExtension() override;

  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;
};

class ScheduleMeetingSafeExtension : public tarvix::ModuleExtension {
 public:
  ScheduleMeetingSafeExtension();
  ~ScheduleMeetingSafeExtension() override;

  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;
};

}  // namespace schedule_meeting
