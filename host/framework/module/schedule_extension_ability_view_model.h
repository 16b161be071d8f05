#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_impl.h"
#include "framework/tarvix/module_extension.h"

namespace framework::module {

// Base of the view models behind cells contributed into the schedule form. On the view's creation
// it subscribes to the form's extension events and hands each to a virtual operation (the defaults
// do nothing); it unsubscribes on destruction while the extension lives. T is an extension view
// model (tarvix::ExtensionViewModel).
//
// "FillExtensionUiParams" fills the request (the event's output slot) through OnFillScheduleParams
// or, once the form said it modifies a meeting ("ScheduleCommonEvent" "update_modify_meeting_flag"),
// OnFillModifyParams. "ScheduleCommonEvent" "check_params" answered false turns the output false.
template <typename T>
class ScheduleExtensionAbilityViewModelT : public T {
 public:
  template <typename... Args>
  explicit ScheduleExtensionAbilityViewModelT(Args&&... args) : T(std::forward<Args>(args)...) {}

  ~ScheduleExtensionAbilityViewModelT() override {
    if (auto extension = extension_.lock()) {
      for (const std::string& name : registered_) extension->UnRegisterEventHandler(name);
    }
  }

  void OnViewCreated() override {
    T::OnViewCreated();
    std::shared_ptr<tarvix::ModuleExtension> extension = this->GetExtension();
    extension_ = extension;
    if (!extension) return;
    RegisterAbilityEvent("FillExtensionUiParams", [this](const base::variant::Variant&, base::variant::Variant* output) {
      if (!output) return;
      if (is_modify_) {
        OnFillModifyParams(output);
      } else {
        OnFillScheduleParams(output);
      }
    });
    RegisterAbilityEvent("ScheduleCommonEvent", [this](const base::variant::Variant& input, base::variant::Variant* output) {
      OnScheduleCommonEventInput(input, output);
    });
    RegisterAbilityEvent("PreScheduleFinished", [this](const base::variant::Variant& input, base::variant::Variant*) {
      OnPreScheduleFinished(input);
    });
    RegisterAbilityEvent("PostScheduleFinished", [this](const base::variant::Variant& input, base::variant::Variant*) {
      OnPostScheduleFinished(input);
    });
    RegisterAbilityEvent("PreModifyFinished", [this](const base::variant::Variant& input, base::variant::Variant*) {
      OnPreModifyFinished(input);
    });
    RegisterAbilityEvent("PostModifyFinished", [this](const base::variant::Variant& input, base::variant::Variant*) {
      OnPostModifyFinished(input);
    });
    RegisterAbilityEvent("QueryScheduleSettingInfoEvent",
                         [this](const base::variant::Variant& input, base::variant::Variant* output) {
                           OnQueryScheduleSettingInfo(input, output);
                         });
    RegisterAbilityEvent("PeriodScheduleMeetingEvent", [this](const base::variant::Variant& input, base::variant::Variant*) {
      OnPeriodScheduleMeeting(input);
    });
  }

  // Forwards to the extension while it is alive.
  virtual void UpdateItemStatus(bool visible) {
    if (auto extension = extension_.lock()) extension->UpdateItemStatus(visible);
  }
  virtual void OnFillScheduleParams(base::variant::Variant*) {}
  virtual void OnFillModifyParams(base::variant::Variant*) {}
  virtual bool OnCheckParams(const base::variant::Variant&) { return true; }
  // "update_meeting_item": the meeting being modified.
  virtual void UpdateMeetingItem(const base::variant::Variant&) {}
  virtual void OnUpdateRouterParams(const base::variant::Variant&) {}
  // Every other "ScheduleCommonEvent" type.
  virtual void OnScheduleCommonEvent(const std::string&, const base::variant::Variant&, base::variant::Variant*) {}
  virtual void OnPreScheduleFinished(const base::variant::Variant&) {}
  virtual void OnPostScheduleFinished(const base::variant::Variant&) {}
  virtual void OnPreModifyFinished(const base::variant::Variant&) {}
  virtual void OnPostModifyFinished(const base::variant::Variant&) {}
  virtual void OnQueryScheduleSettingInfo(const base::variant::Variant&, base::variant::Variant*) {}
  virtual void OnPeriodScheduleMeeting(const base::variant::Variant&) {}

  bool IsModify() const { return is_modify_; }
  std::shared_ptr<tarvix::ModuleExtension> ability_extension() const { return extension_.lock(); }

 protected:
  // Registers a further event on the extension; it is unregistered with the others. Only after
  // OnViewCreated (before that there is no extension); false then.
  bool RegisterAbilityEvent(const std::string& name, framework::extension::ExtensionEventHandler handler) {
    std::shared_ptr<tarvix::ModuleExtension> extension = extension_.lock();
    if (!extension) return false;
    extension->RegisterEventHandler(name, std::move(handler));
    for (const std::string& known : registered_) {
      if (known == name) return true;
    }
    registered_.push_back(name);
    return true;
  }

 private:
  void OnScheduleCommonEventInput(const base::variant::Variant& input, base::variant::Variant* output) {
    if (!input.IsMap() || !input.Has("event_type")) {
      TLOG(1) << "ScheduleCommonEvent without an event_type ignored: " << input.ToSafeString();
      return;
    }
    const std::string event_type = input.Get("event_type").GetString();
    const base::variant::Variant param = input.Get("param");
    if (event_type == "check_params") {
      if (!OnCheckParams(param) && output) *output = base::variant::Variant(false);
    } else if (event_type == "update_modify_meeting_flag") {
      is_modify_ = param.GetBoolean(false);
    } else if (event_type == "update_meeting_item") {
      UpdateMeetingItem(param);
    } else if (event_type == "update_router_params") {
      OnUpdateRouterParams(param);
    } else {
      OnScheduleCommonEvent(event_type, param, output);
    }
  }

  std::weak_ptr<tarvix::ModuleExtension> extension_;
  std::vector<std::string> registered_;
  bool is_modify_ = false;
};

}  // namespace framework::module
