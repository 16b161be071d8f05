/*
 * Maps each supported view-model id to a factory that makes a fresh object of the matching class,
 * and builds on request. The table is a function-local static, built once on first use and shared
 * by Ids and Build, so the two always agree on the supported ids. Build stamps the requested id on
 * the new object as its type.
 */
#include "schedule_meeting/schedule_meeting_view_model_builder.h"

#include <functional>
#include <map>

#include "base/log/log.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/viewmodel/period_meeting_custom_repeat_view_model.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model.h"
#include "schedule_meeting/viewmodel/schedule_recurring_setting_view_model.h"
#include "schedule_meeting/viewmodel/schedule_time_select_view_model.h"
#include "schedule_meeting/viewmodel/schedule_until_setting_view_model.h"
#include "schedule_meeting/viewmodel/schedule_view_model.h"

namespace schedule_meeting {

namespace {

using ViewModelFactory = std::function<std::shared_ptr<framework::StatefulViewModel>()>;

template <typename T>
ViewModelFactory Make() {
  // A captureless lambda: each call of the returned factory makes a new, separately owned
  // instance.
  return [] { return std::make_shared<T>(); };
}

// One entry per view-model id whose class exists.
const std::map<int, ViewModelFactory>& ViewModelFactories() {
  // Being a std::map, the table iterates in ascending id order, and Ids depends on that order.
  static const std::map<int, ViewModelFactory> factories = {
      {view_model_id::kScheduleMeetingViewModel, Make<ScheduleMeetingViewModel>()},
      {view_model_id::kScheduleRecurringSettingViewModel, Make<ScheduleRecurringSettingViewModel>()},
      {view_model_id::kScheduleUntilSettingViewModel, Make<ScheduleUntilSettingViewModel>()},
      {view_model_id::kPeriodMeetingCustomRepeatViewModel, Make<PeriodMeetingCustomRepeatViewModel>()},
      {view_model_id::kScheduleViewModel, Make<ScheduleViewModel>()},
      {view_model_id::kScheduleTimeSelectViewModel, Make<ScheduleTimeSelectViewModel>()},
      {view_model_id::kScheduleEndTimeSelectorViewModel, Make<ScheduleEndTimeSelectorViewModel>()},
  };
  return factories;
}

}  // namespace

std::vector<int> ScheduleMeetingViewModelBuilder::Ids() {
  std::vector<int> ids;
  for (const auto& entry : ViewModelFactories()) ids.push_back(entry.first);
  return ids;
}

std::shared_ptr<framework::StatefulViewModel> ScheduleMeetingViewModelBuilder::Build(int id) {
  const auto& factories = ViewModelFactories();
  auto it = factories.find(id);
  // An unknown id and a factory that returns empty both end in the logged null return below.
  std::shared_ptr<framework::StatefulViewModel> view_model = it == factories.end() ? nullptr : it->second();
  if (!view_model) {
    TLOG(1) << "vm can not be null!";
    return nullptr;
  }
  // The type is set only after the null check, so every returned object carries the id it was
  // asked for.
  view_model->SetType(id);
  return view_model;
}

}  // namespace schedule_meeting
