/*
 * Gives view models their UI services. Alerts are built field by field and registered with an
 * optional answer callback; toasts and a loading indicator go to the feedback presenter with the
 * view model's context. Localized strings come from the resource store, and navigation runs on the
 * context's page stack.
 */
#include "framework/viewmodel/ui_view_model.h"

#include "base/log/log.h"
#include "framework/module/navigator.h"
#include "framework/resource/resource.h"

namespace framework {

using base::variant::Variant;

UIViewModel::AlertBuilder::AlertBuilder(UIViewModel* owner) : owner_(owner) {
  // The context is copied now, so a route set on the view model after the builder is made does not
  // reach this alert.
  if (owner_) request_.context = owner_->context();
}
UIViewModel::AlertBuilder::~AlertBuilder() = default;

UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetTitle(const std::string& title) {
  request_.title = title;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetContent(const std::string& content) {
  request_.content = content;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetPositiveText(const std::string& text) {
  request_.positive_text = text;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetNegativeText(const std::string& text) {
  request_.negative_text = text;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetPositiveColor(const std::string& color) {
  request_.positive_color = color;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetType(int type) {
  request_.type = type;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetPriority(int priority) {
  request_.priority = priority;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetAutoDismiss(bool auto_dismiss) {
  request_.auto_dismiss = auto_dismiss;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetTopMost(bool top_most) {
  request_.top_most = top_most;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetParams(const Variant& params) {
  request_.params = params;
  return *this;
}
UIViewModel::AlertBuilder& UIViewModel::AlertBuilder::SetInteractiveFunc(AlertInteractiveFunc func) {
  func_ = std::move(func);
  return *this;
}

uint32_t UIViewModel::AlertBuilder::Create() {
  std::weak_ptr<void> owner;
  // Works on a copy, so the builder's callback stays intact and Create can be called again.
  AlertInteractiveFunc func = func_;
  if (owner_) {
    // weak_from_this is empty unless the view model is owned by a shared_ptr. With no owner_ at
    // all, the empty weak pointer and the callback are passed on as they are.
    owner = owner_->weak_from_this();
    // Without a shared owner nothing guards the callback against a dead view model: drop it.
    if (owner.expired() && func) {
      TLOG(1) << "alert built by a view model not held by shared_ptr; its answer is dropped";
      func = nullptr;
    }
  }
  return RegisterAlert(request_, owner, std::move(func));
}

uint32_t UIViewModel::AlertBuilder::Show() {
  const uint32_t id = Create();
  // The id is returned whether or not PresentAlert succeeds.
  PresentAlert(id);
  return id;
}

UIViewModel::UIViewModel() = default;

UIViewModel::~UIViewModel() {
  // A loading indicator that is still up when the view model is destroyed is taken down, so it
  // does not outlive the view model.
  if (loading_shown_) GetFeedbackPresenter().DisposeLoading(context());
}

bool UIViewModel::ShowAlert(uint32_t alert_id) { return PresentAlert(alert_id); }

void UIViewModel::DisposeAlert(uint32_t alert_id) { DisposeRegisteredAlert(alert_id); }

void UIViewModel::ShowToast(const std::string& text, int duration_ms, int type) {
  GetFeedbackPresenter().ShowToast(text, duration_ms, type, context());
}

void UIViewModel::ShowLoading(const std::string& text) {
  // Repeated calls set the same flag, so after one DisposeLoading any further DisposeLoading calls
  // do nothing until ShowLoading runs again.
  loading_shown_ = true;
  GetFeedbackPresenter().ShowLoading(text, context());
}

void UIViewModel::DisposeLoading() {
  if (!loading_shown_) return;
  loading_shown_ = false;
  GetFeedbackPresenter().DisposeLoading(context());
}

std::string UIViewModel::GetLocalizedString(uint32_t id) const { return Resource::GetInstance()->GetString(id); }

// Reads the same resource table, through the same call, as GetLocalizedString.
std::string UIViewModel::GetAssetLocalizedString(uint32_t id) const {
  return Resource::GetInstance()->GetString(id);
}

std::string UIViewModel::FormatString(uint32_t id, const std::vector<Variant>& args) const {
  return Resource::GetInstance()->FormatString(id, args);
}

bool UIViewModel::Navigate(const std::string& route, const Variant& params) {
  // Uses the navigator for this context and its page_stack, and returns whether the push
  // succeeded.
  return module::Navigator::Of(context(), context().page_stack).Push(route, params);
}

}  // namespace framework
