#include "schedule_meeting/viewmodel/schedule_view_model.h"

#include "base/log/log.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_vm;

ScheduleViewModel::ScheduleViewModel() : AuthorizeViewModelT(std::string(vm::kContributesId)) {
  schedule_flags_ = Variant::MakeMap();
  schedule_flags_.Set("do_schedule", true);
  request_ = Variant::MakeMap();
}

ScheduleViewModel::~ScheduleViewModel() = default;

void ScheduleViewModel::OnViewAttached() { AuthorizeViewModelT::OnViewAttached(); }

void ScheduleViewModel::OnViewDetached() { AuthorizeViewModelT::OnViewDetached(); }

void ScheduleViewModel::OnNewParams(const Variant& params) { AuthorizeViewModelT::OnNewParams(params); }

Variant ScheduleViewModel::InitStatefulData() { return Variant::MakeMap(); }

void ScheduleViewModel::Handle(int command, const Variant& args) {
  if (const Variant* report_id = args.Find("statistics_report_id")) {
    if (report_id->IsString() && !report_id->StringRef().empty()) analytics::LogEvent(report_id->StringRef());
  }
  if (command == vm::kActionSchedule) {
    if (IsHitActionThreshold(command, args)) {
      TLOG(6) << "schedule command dropped: repeated too soon";
      return;
    }
    RecordLastAction4Threshold(command, args);
  }
  switch (command) {
    case vm::kActionSchedule: HandleScheduleAction(args); break;
    case vm::kActionModify: HandleModifyAction(args); break;
    case vm::kActionSetPeriodMeeting: HandleSetPeriodMeetingAction(args); break;
    case vm::kActionSelectRecurringType: HandleSelectRecurringTypeAction(args); break;
    case vm::kActionSelectPeriodRecurringStep: HandleSelectPeriodRecurringStepAction(args); break;
    case vm::kActionSelectPeriodRecurringFrequency: HandleSelectPeriodRecurringFrequencyAction(args); break;
    case vm::kActionSelectPeriodRecurringCustomMonthType: HandleSelectPeriodRecurringCustomMonthTypeAction(args); break;
    case vm::kActionSelectPeriodRecurringChecked: HandleSelectPeriodRecurringCheckedAction(args); break;
    case vm::kActionSelectRecurringWeekday: HandleSelectRecurringWeekdayAction(args); break;
    case vm::kActionShowRecurringRuleList: HandleShowRecurringRuleList(args); break;
    case vm::kActionShowUntilRuleList: HandleShowUntilRuleList(args); break;
    case vm::kActionSelectUntilDate: HandleSelectUntilDateAction(args); break;
    case vm::kActionSelectUntilType: HandleSelectUntilTypeAction(args); break;
    case vm::kActionUntilTimes: HandleUntilTimesAction(args); break;
    case vm::kActionAllowJoinBeforeHostReminderClick: HandleAllowJoinBeforeHostReminderClick(args); break;
    default: break;
  }
}

void ScheduleViewModel::UpdateCommitButtonEnableState(const std::string& reason, bool enable) {
  const bool changed = enable ? commit_lock_reasons_.erase(reason) > 0 : commit_lock_reasons_.insert(reason).second;
  if (!changed) return;
  TLOG(6) << "commit lock " << (enable ? "removed: " : "added: ") << reason << ", locks left: "
          << commit_lock_reasons_.size();
  SetPropValue(vm::kPropCommitEnabled, Variant(commit_lock_reasons_.empty()));
}

void ScheduleViewModel::FireScheduleCommonEvent(const std::string& event_type, const Variant& param, Variant* output) {
  Variant input = Variant::MakeMap();
  input.Set("event_type", event_type);
  input.Set("param", param);
  FireExtensionEvent(vm::kEventScheduleCommon, input, output);
}

std::string ScheduleViewModel::ScheduleOrModifyEvent(const std::string& what) const {
  return (is_modify_ ? "e#modify_schedule_meeting#" : "e#schedule_meeting#") + what;
}

}  // namespace schedule_meeting
