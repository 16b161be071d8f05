/*
 * A class template over an extension view model T. When the view is created, it registers handlers
 * for each name in kEvents on the module extension and turns each event into a virtual operation
 * whose default does nothing. Nine events map one-to-one onto operations through RegisterForward.
 * "MeetingInfoCommonEvent" fans out by its "event_type" string to the remaining operations.
 * "FillExtensionUiParams" exposes the event's output slot through fill_request only while it sets
 * the fill property. The extension is held weakly, and the destructor unregisters the same names
 * while the extension is still alive.
 */
#pragma once

#include <memory>
#include <string>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "framework/tarvix/module_extension.h"

namespace framework::module {

// Base of the view models behind the meeting-info window's contributed cells. It subscribes to
// the window's extension events on the view's creation and hands each to a virtual operation;
// the defaults do nothing. T is an extension view model (tarvix::ExtensionViewModel).
template <typename T>
class MeetingInfoExtensionAbilityViewModelT : public T {
 public:
  // fill_request_prop_id: set to null when the window asks the cells to fill its request;
  // second_prop_id: kept for subclasses. -1 for none.
  MeetingInfoExtensionAbilityViewModelT(int fill_request_prop_id, int second_prop_id)
      : fill_request_prop_id_(fill_request_prop_id), second_prop_id_(second_prop_id) {}

  // The handlers capture this, so they are removed by name here as long as the extension is still
  // alive to receive the request.
  ~MeetingInfoExtensionAbilityViewModelT() override {
    if (auto extension = extension_.lock()) {
      for (const char* name : kEvents) extension->UnRegisterEventHandler(name);
    }
  }

  void OnViewCreated() override {
    // The base's view-creation step runs before the extension is fetched and the handlers are
    // registered.
    T::OnViewCreated();
    std::shared_ptr<tarvix::ModuleExtension> extension = this->GetExtension();
    // Stored even when null. UpdateItemStatus and the destructor then do nothing, and no handler
    // is registered.
    extension_ = extension;
    if (!extension) return;
    // The first two events need the output slot, so they get their own lambdas; RegisterForward
    // discards output.
    extension->RegisterEventHandler(kEvents[0], [this](const base::variant::Variant& input, base::variant::Variant* output) {
      OnFillExtensionUiParams(input, output);
    });
    extension->RegisterEventHandler(kEvents[1], [this](const base::variant::Variant& input, base::variant::Variant* output) {
      OnMeetingInfoCommonEvent(input, output);
    });
    // Each kEvents index is paired with its operation only by these lines, so reordering kEvents
    // reroutes events to other operations.
    RegisterForward(*extension, kEvents[2], &MeetingInfoExtensionAbilityViewModelT::OnSetSpecificPeriodInfo);
    RegisterForward(*extension, kEvents[3], &MeetingInfoExtensionAbilityViewModelT::OnUpdateInviteSettingVisible);
    RegisterForward(*extension, kEvents[4], &MeetingInfoExtensionAbilityViewModelT::OnUpdateAllInviteMember);
    RegisterForward(*extension, kEvents[5], &MeetingInfoExtensionAbilityViewModelT::OnUpdateInviteHostInfo);
    RegisterForward(*extension, kEvents[6], &MeetingInfoExtensionAbilityViewModelT::OnUpdateInviteMember);
    RegisterForward(*extension, kEvents[7], &MeetingInfoExtensionAbilityViewModelT::OnUpdateInviteCrewlyCount);
    RegisterForward(*extension, kEvents[8], &MeetingInfoExtensionAbilityViewModelT::OnUpdateInviteCommonParams);
    RegisterForward(*extension, kEvents[9], &MeetingInfoExtensionAbilityViewModelT::OnSetCreateDetailsInfo);
    RegisterForward(*extension, kEvents[10], &MeetingInfoExtensionAbilityViewModelT::OnSetupEnrollStatus);
  }

  // Forwards to the extension while it is alive.
  virtual void UpdateItemStatus(bool visible) {
    // Once the extension is released this does nothing and no error is reported.
    if (auto extension = extension_.lock()) extension->UpdateItemStatus(visible);
  }
  virtual void OnUpdateMeetingItem(const base::variant::Variant&) {}
  virtual void OnUpdateInternalMeetingInfo(const base::variant::Variant&) {}
  virtual void OnUpdateMeetingRoomData(const base::variant::Variant&) {}
  // Returning false makes "check_params" write false into the event's output; returning true
  // leaves output as the sender set it.
  virtual bool OnCheckParams(const base::variant::Variant&) { return true; }
  virtual void OnSetSpecificPeriodInfo(const base::variant::Variant&) {}
  virtual void OnUpdateRouterParams(const base::variant::Variant&) {}
  virtual void OnSetCreateDetailsInfo(const base::variant::Variant&) {}
  virtual void OnQueryEnrollStatus(const base::variant::Variant&) {}
  virtual void OnSetupVisibleItems(const base::variant::Variant&) {}
  virtual void OnSetupEnrollStatus(const base::variant::Variant&) {}
  virtual void OnUpdateInviteHostInfo(const base::variant::Variant&) {}
  virtual void OnUpdateInviteCommonParams(const base::variant::Variant&) {}
  virtual void OnUpdateInviteMember(const base::variant::Variant&) {}
  virtual void OnUpdateInviteCrewlyCount(const base::variant::Variant&) {}
  virtual void OnUpdateInviteSettingVisible(const base::variant::Variant&) {}
  virtual void OnUpdateAllInviteMember(const base::variant::Variant&) {}
  virtual void OnUpdateWebinarSettingVisibility(const base::variant::Variant&) {}
  virtual void OnUpdateEnrollQuestion(const base::variant::Variant&) {}
  virtual void OnQueryMemberCountLimit(const base::variant::Variant&) {}

  // The request being filled while "FillExtensionUiParams" is delivered (the event's output
  // slot); null otherwise. The bound view writes into it when the fill property changes.
  base::variant::Variant* fill_request() const { return fill_request_; }
  // The input of the last "FillExtensionUiParams".
  const base::variant::Variant& last_fill_input() const { return last_fill_input_; }
  int fill_request_prop_id() const { return fill_request_prop_id_; }
  int second_prop_id() const { return second_prop_id_; }
  // Null before OnViewCreated has found an extension, and again once the extension is released.
  std::shared_ptr<tarvix::ModuleExtension> ability_extension() const { return extension_.lock(); }

  // Positions matter: OnViewCreated binds handlers by index, with 0 and 1 special and 2 to 10
  // forwarded.
  static constexpr const char* kEvents[] = {
      "FillExtensionUiParams",          "MeetingInfoCommonEvent",        "SetSpecificPeriodInfoEvent",
      "UpdateInviteSettingVisibleEvent", "UpdateAllInviteMemberEvent",    "UpdateInviteHostInfoEvent",
      "UpdateInviteMemberEvent",        "UpdateInviteCrewlyCountEvent",  "UpdateInviteCommonParamsEvent",
      "SetCreateDetailsInfoEvent",      "SetupEnrollStatusEvent"};

 private:
  using Operation = void (MeetingInfoExtensionAbilityViewModelT::*)(const base::variant::Variant&);

  // A pointer to a virtual member still dispatches virtually, so subclass overrides are reached.
  // The event's output is ignored.
  void RegisterForward(tarvix::ModuleExtension& extension, const char* name, Operation operation) {
    extension.RegisterEventHandler(name, [this, operation](const base::variant::Variant& input, base::variant::Variant*) {
      (this->*operation)(input);
    });
  }

  void OnFillExtensionUiParams(const base::variant::Variant& input, base::variant::Variant* output) {
    // Saved before the property change so that anything reacting to it can already read
    // last_fill_input.
    last_fill_input_ = input;
    // The output slot is only valid during this handler, and it may be null if the sender gave
    // none.
    fill_request_ = output;
    // Setting an empty Variant is the signal. Anything that writes the request must do so within
    // this call, because fill_request is reset to null right after.
    this->SetPropValue(fill_request_prop_id_, base::variant::Variant());
    fill_request_ = nullptr;
  }

  void OnMeetingInfoCommonEvent(const base::variant::Variant& input, base::variant::Variant* output) {
    // Anything other than a map carrying "event_type" is logged at level 1 and dispatched nowhere.
    if (!input.IsMap() || !input.Has("event_type")) {
      TLOG(1) << "MeetingInfoCommonEvent without an event_type ignored: " << input.ToSafeString();
      return;
    }
    const std::string event_type = input.Get("event_type").GetString();
    // param is copied once and handed to whichever operation matches event_type.
    const base::variant::Variant param = input.Get("param");
    if (event_type == "update_meeting_item") {
      OnUpdateMeetingItem(param);
    } else if (event_type == "update_internal_meeting_info") {
      OnUpdateInternalMeetingInfo(param);
    } else if (event_type == "update_meeting_room_data") {
      OnUpdateMeetingRoomData(param);
    } else if (event_type == "check_params") {
      // Only a failed check writes output. A passing check leaves output untouched, and with a
      // null output a failure goes unreported.
      if (!OnCheckParams(param) && output) *output = base::variant::Variant(false);
    } else if (event_type == "update_router_params") {
      OnUpdateRouterParams(param);
    } else if (event_type == "query_enroll_status") {
      OnQueryEnrollStatus(param);
    } else if (event_type == "setup_visible_items") {
      OnSetupVisibleItems(param);
    } else if (event_type == "update_webinar_setting_visibility") {
      OnUpdateWebinarSettingVisibility(param);
    } else if (event_type == "update_enroll_question") {
      OnUpdateEnrollQuestion(param);
    } else if (event_type == "query_member_count_limit") {
      OnQueryMemberCountLimit(param);
    } else {
      // Unknown types are logged at level 6 and dropped.
      TLOG(6) << "MeetingInfoCommonEvent \"" << event_type << "\" has no operation";
    }
  }

  std::weak_ptr<tarvix::ModuleExtension> extension_;
  int fill_request_prop_id_;
  int second_prop_id_;
  // Non-null only while OnFillExtensionUiParams is running.
  base::variant::Variant* fill_request_ = nullptr;
  base::variant::Variant last_fill_input_;
};

}  // namespace framework::module
