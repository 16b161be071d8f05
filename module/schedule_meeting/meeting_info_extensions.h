#pragma once

#include "framework/tarvix/module_extension.h"

// The cells this module contributes to the meeting-info window. Each starts hidden; its view
// model shows it (UpdateItemStatus) once the meeting needs it, and "visible" reports that state.
namespace schedule_meeting {

// Common behaviour of the five cells: the runtime, the view model, "visible" and "position".
class MeetingInfoExtensionBase : public tarvix::ModuleExtension {
 public:
  ~MeetingInfoExtensionBase() override;

  void FillExtensionProperties(base::variant::Variant& properties) override;
  framework::module::IModuleRuntime* GetModuleRuntime() override;
  int GetViewModelType() override;

 protected:
  MeetingInfoExtensionBase(int view_model_type, int position);

 private:
  const int view_model_type_;
  const int position_;
};

class EnrollMeetingInfoExtension : public MeetingInfoExtensionBase {
 public:
  EnrollMeetingInfoExtension();
  ~EnrollMeetingInfoExtension() override;
};

class EnrollCountMeetingInfoExtension : public MeetingInfoExtensionBase {
 public:
  EnrollCountMeetingInfoExtension();
  ~EnrollCountMeetingInfoExtension() override;
};

class WebinarSettingMeetingInfoExtension : public MeetingInfoExtensionBase {
 public:
  WebinarSettingMeetingInfoExtension();
  ~WebinarSettingMeetingInfoExtension() override;
};

class EnrollQuestionMeetingInfoExtension : public MeetingInfoExtensionBase {
 public:
  EnrollQuestionMeetingInfoExtension();
  ~EnrollQuestionMeetingInfoExtension() override;
};

class PayOrderInfoExtension : public MeetingInfoExtensionBase {
 public:
  PayOrderInfoExtension();
  ~PayOrderInfoExtension() override;
};

}  // namespace schedule_meeting
