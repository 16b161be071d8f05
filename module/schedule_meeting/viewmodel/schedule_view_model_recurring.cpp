#include "schedule_meeting/viewmodel/schedule_view_model.h"

#include "base/log/log.h"

namespace schedule_meeting {

void ScheduleViewModel::HandleSetPeriodMeetingAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSetPeriodMeetingAction: not available yet";
}

void ScheduleViewModel::HandleSelectRecurringTypeAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectRecurringTypeAction: not available yet";
}

void ScheduleViewModel::HandleSelectPeriodRecurringStepAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectPeriodRecurringStepAction: not available yet";
}

void ScheduleViewModel::HandleSelectPeriodRecurringFrequencyAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectPeriodRecurringFrequencyAction: not available yet";
}

void ScheduleViewModel::HandleSelectPeriodRecurringCustomMonthTypeAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectPeriodRecurringCustomMonthTypeAction: not available yet";
}

void ScheduleViewModel::HandleSelectPeriodRecurringCheckedAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectPeriodRecurringCheckedAction: not available yet";
}

void ScheduleViewModel::HandleSelectRecurringWeekdayAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectRecurringWeekdayAction: not available yet";
}

void ScheduleViewModel::HandleShowRecurringRuleList(const base::variant::Variant&) {
  TLOG(3) << "HandleShowRecurringRuleList: not available yet";
}

void ScheduleViewModel::HandleShowUntilRuleList(const base::variant::Variant&) {
  TLOG(3) << "HandleShowUntilRuleList: not available yet";
}

void ScheduleViewModel::HandleSelectUntilDateAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectUntilDateAction: not available yet";
}

void ScheduleViewModel::HandleSelectUntilTypeAction(const base::variant::Variant&) {
  TLOG(3) << "HandleSelectUntilTypeAction: not available yet";
}

void ScheduleViewModel::HandleUntilTimesAction(const base::variant::Variant&) {
  TLOG(3) << "HandleUntilTimesAction: not available yet";
}

void ScheduleViewModel::OnSelectRecurringCustom(const base::variant::Variant&) {
  TLOG(3) << "OnSelectRecurringCustom: not available yet";
}

void ScheduleViewModel::UpdateRecurringCustomDefaultCheckedInfo() {
  TLOG(3) << "UpdateRecurringCustomDefaultCheckedInfo: not available yet";
}

void ScheduleViewModel::ApplyRecurringRouteParams(const base::variant::Variant&) {
  TLOG(3) << "ApplyRecurringRouteParams: not available yet";
}

void ScheduleViewModel::LoadRecurringRule(const base::variant::Variant&, const base::variant::Variant&) {
  TLOG(3) << "LoadRecurringRule: not available yet";
}

void ScheduleViewModel::OnEventPeriodMeetingConfigChanged(const base::variant::Variant&) {
  TLOG(3) << "OnEventPeriodMeetingConfigChanged: not available yet";
}

void ScheduleViewModel::OnMeetingRoomPeriodSelectCommand(const base::variant::Variant&) {
  TLOG(3) << "OnMeetingRoomPeriodSelectCommand: not available yet";
}

}  // namespace schedule_meeting
