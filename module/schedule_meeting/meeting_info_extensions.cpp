/*
 * Implements the five meeting-info cells on one base that stores a view-model id and a fixed
 * position; each subclass only picks its pair. The base reports "visible" from the item status and
 * "position" as a constant, and every cell resolves to the module's single runtime instance.
 */
#include "schedule_meeting/meeting_info_extensions.h"

#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"

namespace schedule_meeting {

using base::variant::Variant;

MeetingInfoExtensionBase::MeetingInfoExtensionBase(int view_model_type, int position)
    : view_model_type_(view_model_type), position_(position) {
  // Marking the item hidden here makes FillExtensionProperties report "visible": false until the
  // view model updates the status.
  ModuleExtension::UpdateItemStatus(false);
}

MeetingInfoExtensionBase::~MeetingInfoExtensionBase() = default;

void MeetingInfoExtensionBase::FillExtensionProperties(Variant& properties) {
  // The status is read at each fill, so the value reflects UpdateItemStatus as it stands at that
  // moment.
  properties.Set("visible", Variant(IsItemVisible()));
  properties.Set("position", Variant(position_));
}

framework::module::IModuleRuntime* MeetingInfoExtensionBase::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int MeetingInfoExtensionBase::GetViewModelType() { return view_model_type_; }

// The five cells take the distinct positions 8 to 12 (enroll count 8, enroll question 9, enroll
// 10, webinar setting 11, pay order 12); changing one changes the "position" that the cell
// reports.
EnrollMeetingInfoExtension::EnrollMeetingInfoExtension()
    : MeetingInfoExtensionBase(view_model_id::kEnrollMeetingInfoViewModel, 10) {}
EnrollMeetingInfoExtension::~EnrollMeetingInfoExtension() = default;

EnrollCountMeetingInfoExtension::EnrollCountMeetingInfoExtension()
    : MeetingInfoExtensionBase(view_model_id::kEnrollCountMeetingInfoViewModel, 8) {}
EnrollCountMeetingInfoExtension::~EnrollCountMeetingInfoExtension() = default;

WebinarSettingMeetingInfoExtension::WebinarSettingMeetingInfoExtension()
    : MeetingInfoExtensionBase(view_model_id::kWebinarSettingMeetingInfoViewModel, 11) {}
WebinarSettingMeetingInfoExtension::~WebinarSettingMeetingInfoExtension() = default;

EnrollQuestionMeetingInfoExtension::EnrollQuestionMeetingInfoExtension()
    : MeetingInfoExtensionBase(view_model_id::kEnrollQuestionMeetingInfoViewModel, 9) {}
EnrollQuestionMeetingInfoExtension::~EnrollQuestionMeetingInfoExtension() = default;

PayOrderInfoExtension::PayOrderInfoExtension() : MeetingInfoExtensionBase(view_model_id::kPayOrderInfoViewModel, 12) {}
PayOrderInfoExtension::~PayOrderInfoExtension() = default;

}  // namespace schedule_meeting
