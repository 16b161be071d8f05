#include "schedule_meeting/viewmodel/schedule_view_model.h"

#include "base/log/log.h"

namespace schedule_meeting {

void ScheduleViewModel::HandleScheduleAction(const base::variant::Variant&) {
  TLOG(3) << "HandleScheduleAction: not available yet";
}

void ScheduleViewModel::HandleModifyAction(const base::variant::Variant&) {
  TLOG(3) << "HandleModifyAction: not available yet";
}

void ScheduleViewModel::HandleAllowJoinBeforeHostReminderClick(const base::variant::Variant&) {
  TLOG(3) << "HandleAllowJoinBeforeHostReminderClick: not available yet";
}

void ScheduleViewModel::ShowScheduleInfoChangedAlertIfNeed(const base::variant::Variant&) {
  TLOG(3) << "ShowScheduleInfoChangedAlertIfNeed: not available yet";
}

bool ScheduleViewModel::CheckParams(const base::variant::Variant&) {
  TLOG(3) << "CheckParams: not available yet";
  return false;
}

bool ScheduleViewModel::CheckSelectedCapacityCard(const base::variant::Variant&) {
  TLOG(3) << "CheckSelectedCapacityCard: not available yet";
  return false;
}

bool ScheduleViewModel::CheckScheduleTimeValid() {
  TLOG(3) << "CheckScheduleTimeValid: not available yet";
  return false;
}

bool ScheduleViewModel::ShouldShowAllowJoinBeforeHostReminder() {
  TLOG(3) << "ShouldShowAllowJoinBeforeHostReminder: not available yet";
  return false;
}

void ScheduleViewModel::UpdateAllowJoinBeforeHostReminderInfo(bool) {
  TLOG(3) << "UpdateAllowJoinBeforeHostReminderInfo: not available yet";
}

base::variant::Variant ScheduleViewModel::MakeErrorMessage(const base::variant::Variant&) {
  TLOG(3) << "MakeErrorMessage: not available yet";
  return base::variant::Variant();
}

void ScheduleViewModel::OnEventScheduleComplete(const base::variant::Variant&) {
  TLOG(3) << "OnEventScheduleComplete: not available yet";
}

void ScheduleViewModel::OnEventModifyComplete(const base::variant::Variant&) {
  TLOG(3) << "OnEventModifyComplete: not available yet";
}

void ScheduleViewModel::OnEventModifyResult(const base::variant::Variant&) {
  TLOG(3) << "OnEventModifyResult: not available yet";
}

void ScheduleViewModel::OnEventGetMeetingShareContent(const base::variant::Variant&) {
  TLOG(3) << "OnEventGetMeetingShareContent: not available yet";
}

void ScheduleViewModel::OnEventQueryMsMeetingIdComplete(const base::variant::Variant&) {
  TLOG(3) << "OnEventQueryMsMeetingIdComplete: not available yet";
}

void ScheduleViewModel::QueryMsMeetingId(const base::variant::Variant&) {
  TLOG(3) << "QueryMsMeetingId: not available yet";
}

}  // namespace schedule_meeting
