/*
 * Presents the meeting list as a tab. The extension reports no properties and shares the home
 * meeting-list view-model id and the module runtime. Its tab description is built from a localized
 * string resource, with no icons and a fixed style type.
 */
#include "schedule_meeting/meeting_record_extension.h"

#include "framework/resource/resource.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"

namespace schedule_meeting {

using base::variant::Variant;

MeetingRecordExtension::MeetingRecordExtension() = default;
MeetingRecordExtension::~MeetingRecordExtension() = default;

void MeetingRecordExtension::FillExtensionProperties(Variant&) {}

framework::module::IModuleRuntime* MeetingRecordExtension::GetModuleRuntime() {
  return ScheduleMeetingModuleRuntime::GetInstance();
}

int MeetingRecordExtension::GetViewModelType() { return view_model_id::kHomeMeetingListViewModel; }

Variant MeetingRecordExtension::GetTabInfo() {
  Variant info = Variant::MakeMap();
  // The name is looked up in the resource table on every call, so it follows whatever string table
  // is loaded at that time.
  info.Set("tab_name", Variant(framework::Resource::GetInstance()->GetString(kTabNameStringId)));
  info.Set("tab_icon_path_normal", Variant(""));
  info.Set("tab_icon_path_select", Variant(""));
  info.Set("tab_style_type", Variant(1));
  return info;
}

}  // namespace schedule_meeting
