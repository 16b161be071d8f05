#pragma once

#include <vector>

#include <string>

#include "base/statemachine/state_machine.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/command_table.h"
#include "framework/auth/authorize_view_model.h"
#include "framework/tarvix/extension_view_model.h"

namespace schedule_meeting {

// Behind the home page's schedule button: fixes the meeting type the form opens with, passes
// the authorisation state machine, asks for a linked messenger account when a private meeting
// needs one, and opens the schedule form.
class ScheduleMeetingViewModel : public tarvix::AuthorizeViewModelT<tarvix::ExtensionViewModel>,
                                 public base::statemachine::StateMachine::Delegate {
 public:
  ScheduleMeetingViewModel();
  ~ScheduleMeetingViewModel() override;

  void OnViewAttached() override;
  void OnViewDetached() override;
  void Handle(int command, const base::variant::Variant& args) override;
  std::vector<int> CommandIds() const override;

  // The authorisation machine: a loading indicator while it runs.
  void WillEnterState(base::statemachine::StateId state_id) override;
  void WillExitState(base::statemachine::StateId state_id) override;
  void WillAbort(base::statemachine::StateId state_id) override;

  // The profile's nickname; empty when there is none.
  std::string GetNickname() const;

 private:
  static const framework::Command<ScheduleMeetingViewModel> kCommands[];

  void HandleScheduleClick(const base::variant::Variant& args);
  // The authorisation machine reached its end.
  void DoScheduleAction();
  // True when a private meeting needs a linked messenger account first; the bind alert is shown then.
  bool IsNeedBindVelbo();
  void OnBindVelboAlertAnswered(int button);
  void OnScheduleButtonStateChanged(const base::variant::Variant& data);
  void OnSetUIStyleCommand(const base::variant::Variant& args);
  void PushSchedule(const base::variant::Variant& params);
  void PublishButton();

  // Set at attach from the meeting model: whether the private-meeting entry is offered.
  bool private_meeting_entry_ = false;
  // Property 701183122.
  base::variant::Variant button_;
};

}  // namespace schedule_meeting
