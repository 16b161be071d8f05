#pragma once

#include <memory>
#include <vector>

#include "framework/viewmodel/stateful_view_model.h"

namespace schedule_meeting {

// Makes the module's view models by view-model id (schedule_meeting_ids.h).
class ScheduleMeetingViewModelBuilder {
 public:
  // A new view model of id's class with its type set to id; empty (logged) for an id
  // without a view-model class.
  static std::shared_ptr<framework::StatefulViewModel> Build(int id);
  // The ids Build makes a view model for, ascending.
  static std::vector<int> Ids();
};

}  // namespace schedule_meeting
