/*
 * Drives the schedule button: it publishes the button's state map, applies host events that change
 * or trigger it, and on a click runs the user auth flow before pushing the schedule page.
 * OnViewAttached builds button_ and subscribes through weak pointers, so callbacks that arrive
 * after the view model is gone do nothing. The stored meeting type, read from configuration,
 * decides between the plain form and the private path, which may first ask the user to link with
 * an alert. A loading indicator is shown when an auth state is entered and hidden on state exit,
 * on abort, and wherever DoScheduleAction ends.
 */
#include "schedule_meeting/viewmodel/schedule_meeting_view_model.h"

#include "base/log/log.h"
#include "framework/auth/auth_states.h"
#include "framework/feedback/feedback_presenter.h"
#include "framework/model/model_impl.h"
#include "framework/module/module_service.h"
#include "framework/module/navigator.h"
#include "framework/tarvix/module_extension.h"
#include "schedule_meeting/schedule_meeting_app_model_ids.h"
#include "schedule_meeting/schedule_meeting_routes.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/util/configure_util.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_meeting_vm;

namespace {

// This is matched against the "action" field of host-wide action events.
constexpr char kScheduleAction[] = "ScheduleAction";

// The stored type; one the form does not know (a number out of range, text, a fraction) counts
// as the regular meeting.
uint32_t ReadScheduleMeetingType() {
  const Variant stored =
      configure::ReadConfigureValue(vm::kConfigScheduleMeetingType, Variant(vm::kScheduleMeetingTypeRegular));
  uint32_t type = vm::kScheduleMeetingTypeRegular;
  // The qualified name reaches the validator, not this same-named helper. A missing setting reads
  // as the regular default.
  if (!schedule_meeting::ReadScheduleMeetingType(stored, &type)) {
    TLOG(1) << "schedule.meeting.type is not a known type (" << Variant::TypeName(stored.type())
            << "); the regular meeting is used";
    return vm::kScheduleMeetingTypeRegular;
  }
  return type;
}

bool IsPrivateMeetingAvailable() {
  Variant available;
  framework::ModelImpl::P2PCall(app_model::kMeeting, app_model::meeting_call::kIsPrivateMeetingAvailable, Variant(),
                                &available);
  // A call that leaves no boolean counts as unavailable, so the private entry stays hidden.
  return available.GetBoolean(false);
}

Variant QueryProfile() {
  Variant profile;
  // A failed call is only logged. Callers read profile fields with defaults, so an empty profile
  // reads as empty name and not linked.
  if (!framework::ModelImpl::P2PCall(app_model::kProfile, app_model::profile_call::kGetProfile, Variant(), &profile)) {
    TLOG(3) << "failed to get profile";
  }
  return profile;
}

}  // namespace

ScheduleMeetingViewModel::ScheduleMeetingViewModel() = default;
ScheduleMeetingViewModel::~ScheduleMeetingViewModel() = default;

void ScheduleMeetingViewModel::OnViewAttached() {
  AuthorizeViewModelT::OnViewAttached();
  // This cached flag hides the private entry in the button. DoScheduleAction checks availability
  // again before taking the private path.
  private_meeting_entry_ = IsPrivateMeetingAvailable();

  int32_t auth_state = 0;
  tarvix::QueryAuthState(&auth_state, nullptr);
  button_ = Variant::MakeMap();
  button_.Set("schedule_button_text", Variant(GetAssetLocalizedString(vm::kStringScheduleButton)));
  button_.Set("private_meeting_hidden", Variant(!private_meeting_entry_));
  button_.Set("enable", Variant(true));
  button_.Set("auth_state", Variant(auth_state));
  // The initial state is published before subscribing, so the view has a button even if no event
  // arrives.
  PublishButton();

  std::weak_ptr<ScheduleMeetingViewModel> weak = WeakSelf(this);
  if (std::shared_ptr<framework::ModelImpl> account = framework::module::GetAppModuleModel(app_model::kAccount)) {
    RecordSubscribe(account, this);
    account->Subscribe(app_model::account_event::kHostAction, this, [weak](const Variant& data) {
      std::shared_ptr<ScheduleMeetingViewModel> self = weak.lock();
      if (!self) return;
      const std::string action = data.Get("action").GetString();
      TLOG(6) << "host action: " << action;
      // The event carries every host-wide action; only the schedule shortcut is ours.
      if (action == kScheduleAction) self->Handle(vm::kCommandScheduleClick, data);
    });
  }
  if (std::shared_ptr<framework::ModelImpl> meetings = framework::module::GetAppModuleModel(app_model::kMeeting)) {
    RecordSubscribe(meetings, this);
    meetings->Subscribe(app_model::meeting_event::kScheduleButtonState, this, [weak](const Variant& data) {
      if (std::shared_ptr<ScheduleMeetingViewModel> self = weak.lock()) self->OnScheduleButtonStateChanged(data);
    });
    meetings->Subscribe(app_model::meeting_event::kScheduleEntryChanged, this, [](const Variant& data) {
      TLOG(6) << "schedule entry changed: " << data.ToSafeString();
    });
  }
  if (std::shared_ptr<tarvix::ModuleExtension> extension = GetExtension()) {
    extension->RegisterCommandHandler(vm::kSetUIStyleCommand, [weak](const Variant& args, Variant*) {
      if (std::shared_ptr<ScheduleMeetingViewModel> self = weak.lock()) self->OnSetUIStyleCommand(args);
    });
  }
}

void ScheduleMeetingViewModel::OnViewDetached() {
  // The UI-style handler is removed before the base detach, so no style command reaches a detached
  // view.
  if (std::shared_ptr<tarvix::ModuleExtension> extension = GetExtension()) {
    extension->UnRegisterCommandHandler(vm::kSetUIStyleCommand);
  }
  AuthorizeViewModelT::OnViewDetached();
}

using Self = ScheduleMeetingViewModel;

const framework::Command<Self> Self::kCommands[] = {
    {vm::kCommandScheduleClick, [](Self& self, const Variant& args) { self.HandleScheduleClick(args); }},
};

void ScheduleMeetingViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleMeetingViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

void ScheduleMeetingViewModel::HandleScheduleClick(const Variant& args) {
  // A regular click stores the regular type. A private click keeps whatever type is already
  // stored.
  if (!args.Get("is_private").GetBoolean(false)) {
    configure::WriteConfigureValue(vm::kConfigScheduleMeetingType, Variant(vm::kScheduleMeetingTypeRegular));
  } else {
    TLOG(6) << "keep schedule meeting type: " << ReadScheduleMeetingType();
  }
  analytics::LogEvent("main_null_null_schedulemeetingbutton_null_null_click");
  analytics::LogEvent("e#main#schedule_meeting#click");

  std::weak_ptr<ScheduleMeetingViewModel> weak = WeakSelf(this);
  // The callback holds only a weak pointer, so a finished auth flow after destruction does
  // nothing.
  HandleActionWithAuthStateMachine(vm::kAuthTypeUser, vm::kScheduleRequestEvent, args, [weak](const Variant&) {
    if (std::shared_ptr<ScheduleMeetingViewModel> self = weak.lock()) self->DoScheduleAction();
  });
}

void ScheduleMeetingViewModel::DoScheduleAction() {
  const bool is_private = ReadScheduleMeetingType() == vm::kScheduleMeetingTypePrivate;
  analytics::LogEventWithProperty("main_view_schedule_click", "velbo_invited_meeting", Variant(is_private ? "1" : "0"));

  // Both the cached flag and a fresh query must agree before the private path is taken.
  if (private_meeting_entry_ && IsPrivateMeetingAvailable()) {
    // When the alert is shown, no page is pushed. The alert's answer decides what happens next.
    if (IsNeedBindVelbo()) {
      DisposeLoading();
      return;
    }
    Variant params = Variant::MakeMap();
    params.Set("from_where", Variant("home_navigation"));
    params.Set("close_by_bussiness", Variant(true));
    params.Set("from_native", Variant(true));
    PushSchedule(params);
    DisposeLoading();
    return;
  }
  TLOG(6) << "force select meeting type normal";
  Variant params = Variant::MakeMap();
  params.Set("from_where", Variant("home_navigation"));
  params.Set("from_native", Variant(true));
  // Only the regular path asks the form for a new meeting, with "type" set to "new".
  params.Set("type", Variant("new"));
  PushSchedule(params);
  // Each path through this method hides the indicator that WillEnterState showed.
  DisposeLoading();
}

void ScheduleMeetingViewModel::PushSchedule(const Variant& params) {
  framework::module::Navigator::Of(context(), vm::kPageStack).Push(route::kSchedule, params);
}

// A true result means an alert is now showing and the caller must stop. Non-private types never
// need the link.
bool ScheduleMeetingViewModel::IsNeedBindVelbo() {
  if (ReadScheduleMeetingType() != vm::kScheduleMeetingTypePrivate) return false;
  // An unreadable profile counts as not linked: a private meeting needs the link.
  if (QueryProfile().Get("is_bind_velbo").GetBoolean(false)) return false;

  std::weak_ptr<ScheduleMeetingViewModel> weak = WeakSelf(this);
  AlertBuilder(this)
      .SetType(vm::kBindVelboAlertType)
      .SetTitle(GetLocalizedString(vm::kStringBindVelboTitle))
      .SetContent(GetAssetLocalizedString(vm::kStringBindVelboContent))
      .SetPositiveText(GetAssetLocalizedString(vm::kStringBindVelboPositive))
      .SetNegativeText(GetLocalizedString(vm::kStringBindVelboNegative))
      .SetAutoDismiss(true)
      .SetTopMost(true)
      .SetInteractiveFunc([weak](uint32_t, int button, const Variant&) {
        if (std::shared_ptr<ScheduleMeetingViewModel> self = weak.lock()) self->OnBindVelboAlertAnswered(button);
      })
      .Show();
  return true;
}

void ScheduleMeetingViewModel::OnBindVelboAlertAnswered(int button) {
  const bool bind = button == framework::kAlertButtonPositive;
  analytics::LogEventWithProperty("velbo_invited_meeting_binding", "velbo_binding", Variant(bind ? "1" : "0"));
  if (!bind) return;
  const framework::module::Navigator navigator = framework::module::Navigator::Of(context(), vm::kPageStack);
  // The main page is pushed first, so leaving the bind page returns to it.
  navigator.Push(route::kMain);
  navigator.Push(route::kProfileBindVelbo);
}

std::string ScheduleMeetingViewModel::GetNickname() const {
  const std::string nickname = QueryProfile().Get("nickname").GetString();
  if (nickname.empty()) {
    TLOG(3) << "nickname is null!!";
  } else {
    TLOG(6) << "get_profile_nickname_suc";
  }
  return nickname;
}

// This applies a partial update: only keys that are present and of the right type change. Example:
// {"enable": false, "schedule_button_text": 5} sets enable, logs and skips the text, and publishes
// once.
void ScheduleMeetingViewModel::OnScheduleButtonStateChanged(const Variant& data) {
  if (!data.IsMap()) {
    TLOG(1) << "schedule button state is not a map: " << data.ToSafeString();
    return;
  }
  bool changed = false;
  for (const char* key : {"enable", "private_meeting_hidden"}) {
    const Variant* value = data.Find(key);
    if (!value) continue;
    if (!value->IsBool()) {
      TLOG(1) << "schedule button state: " << key << " is not a bool";
      continue;
    }
    button_.Set(key, *value);
    changed = true;
  }
  if (const Variant* text = data.Find("schedule_button_text")) {
    if (text->IsString()) {
      button_.Set("schedule_button_text", *text);
      changed = true;
    } else {
      TLOG(1) << "schedule button state: schedule_button_text is not a string";
    }
  }
  // Nothing is published when no key was accepted.
  if (changed) PublishButton();
}

void ScheduleMeetingViewModel::OnSetUIStyleCommand(const Variant& args) {
  if (!args.IsMap()) {
    TLOG(1) << "SetUIStyleCommand: params is not map.";
    return;
  }
  const std::string style = args.Get(vm::kUiStyleKey).GetString();
  // Any other style value, including a missing one, is refused and leaves the button unchanged.
  if (style != vm::kUiStyleNormal && style != vm::kUiStyleCompact && style != vm::kUiStyleWide) {
    TLOG(1) << "SetUIStyleCommand: style is not normal, compact or wide";
    return;
  }
  // The whole args map is stored under the style key, not just the style string.
  button_.Set(vm::kButtonUiStyle, args);
  PublishButton();
}

void ScheduleMeetingViewModel::PublishButton() { Publish(vm::kPropScheduleButton, button_); }

void ScheduleMeetingViewModel::WillEnterState(base::statemachine::StateId state_id) {
  TLOG(6) << "will enter state:" << state_id;
  TLOG(6) << "show loading...";
  // Each state the auth machine enters shows the indicator; WillExitState hides it again.
  ShowLoading();
}

void ScheduleMeetingViewModel::WillExitState(base::statemachine::StateId state_id) {
  TLOG(6) << "will exit state:" << state_id;
  TLOG(6) << "stop loading...";
  DisposeLoading();
}

void ScheduleMeetingViewModel::WillAbort(base::statemachine::StateId state_id) {
  TLOG(6) << "state machine will abort at state:" << state_id;
  // An aborted machine leaves no state, so nothing else hides the indicator.
  DisposeLoading();
}

}  // namespace schedule_meeting
