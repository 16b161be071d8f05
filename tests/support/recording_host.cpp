/*
 * Stands in for the host's feedback UI, navigation observer and web-page opener while a
 * RecordingHost lives. The nested Presenter is installed as the feedback presenter and keeps
 * alerts, toasts and loading state; navigation events reach navigations_ through an observer, and
 * opened pages are read back from tarvix::GetOpenedWebPages. Construction and destruction both
 * call ResetHostState, so each test starts and ends with empty registries.
 */
#include "support/recording_host.h"

#include <algorithm>

#include "framework/extension/extension_service.h"
#include "framework/extension/extension_view_service.h"
#include "framework/module/module_service.h"
#include "framework/navigate/controller_manager.h"
#include "framework/tarvix/module_config.h"

namespace tarvix_test {

using base::variant::Variant;

class RecordingHost::Presenter : public framework::IFeedbackPresenter {
 public:
  void ShowAlert(const framework::AlertRequest& alert) override { alerts.push_back(alert); }
  void DisposeAlert(uint32_t alert_id) override { disposed.push_back(alert_id); }
  void ShowToast(const std::string& text, int duration_ms, int type, const framework::Context& context) override {
    toasts.push_back(Toast{text, duration_ms, type, context.id});
  }
  // loading holds each context id at most once however often ShowLoading is called, while
  // loading_shown counts every call.
  void ShowLoading(const std::string&, const framework::Context& context) override {
    ++loading_shown;
    if (std::find(loading.begin(), loading.end(), context.id) == loading.end()) loading.push_back(context.id);
  }
  void DisposeLoading(const framework::Context& context) override {
    ++loading_hidden;
    // Hiding removes the id entirely, so two shows and one hide leave it not visible;
    // loading_hidden counts calls even for ids never shown.
    loading.erase(std::remove(loading.begin(), loading.end(), context.id), loading.end());
  }

  std::vector<framework::AlertRequest> alerts;
  std::vector<uint32_t> disposed;
  std::vector<Toast> toasts;
  std::vector<uint64_t> loading;
  int loading_shown = 0;
  int loading_hidden = 0;
};

RecordingHost::RecordingHost() : presenter_(std::make_shared<Presenter>()) {
  // Runs first so state left by an earlier test is gone before recording starts.
  ResetHostState();
  framework::SetFeedbackPresenter(presenter_);
  navigation_observer_ = framework::GetNavigateService()->AddObserver(
      [this](const framework::NavigationEvent& event) { navigations_.push_back(event); });
  // The opener answers true for every request and does nothing else.
  tarvix::SetWebPageOpener([](const tarvix::WebPageRequest&) { return true; });
}

RecordingHost::~RecordingHost() {
  // Undoes the constructor's hooks, then empties the registries again so the next test starts
  // clean.
  framework::GetNavigateService()->RemoveObserver(navigation_observer_);
  framework::SetFeedbackPresenter(nullptr);
  tarvix::SetWebPageOpener(nullptr);
  ResetHostState();
}

void RecordingHost::ResetHostState() {
  framework::module::GetModuleService()->Clear();
  framework::extension::GetExtensionService()->Clear();
  framework::GetExtensionViewService()->Clear();
  framework::ControllerManager::Instance().container().Clear();
  framework::GetNavigateService()->Clear();
  tarvix::ClearModuleConfigs();
  tarvix::ClearWebPageRecords();
}

const std::vector<framework::AlertRequest>& RecordingHost::alerts() const { return presenter_->alerts; }

const framework::AlertRequest* RecordingHost::LastAlert() const {
  return presenter_->alerts.empty() ? nullptr : &presenter_->alerts.back();
}

const std::vector<uint32_t>& RecordingHost::disposed_alerts() const { return presenter_->disposed; }

bool RecordingHost::PressAlertButton(uint32_t alert_id, int button, const Variant& data) {
  return framework::AnswerAlert(alert_id, button, data);
}

bool RecordingHost::PressLastAlertButton(int button, const Variant& data) {
  const framework::AlertRequest* alert = LastAlert();
  // False when no alert was shown; otherwise the result of answering the newest alert, even one
  // already answered.
  return alert && PressAlertButton(alert->alert_id, button, data);
}

const std::vector<RecordingHost::Toast>& RecordingHost::toasts() const { return presenter_->toasts; }

std::string RecordingHost::LastToastText() const {
  return presenter_->toasts.empty() ? std::string() : presenter_->toasts.back().text;
}

int RecordingHost::loading_shown_count() const { return presenter_->loading_shown; }
int RecordingHost::loading_hidden_count() const { return presenter_->loading_hidden; }
std::vector<uint64_t> RecordingHost::visible_loadings() const { return presenter_->loading; }

const std::vector<framework::NavigationEvent>& RecordingHost::navigations() const { return navigations_; }

std::vector<framework::NavigationEvent> RecordingHost::pushes() const {
  std::vector<framework::NavigationEvent> found;
  for (const auto& event : navigations_) {
    if (event.kind == framework::NavigationEvent::Kind::kPush) found.push_back(event);
  }
  return found;
}

std::vector<framework::NavigationEvent> RecordingHost::pops() const {
  std::vector<framework::NavigationEvent> found;
  for (const auto& event : navigations_) {
    // Every kind other than kPush counts as a pop.
    if (event.kind != framework::NavigationEvent::Kind::kPush) found.push_back(event);
  }
  return found;
}

// The pointer refers into navigations_ and is invalidated by ClearRecords or by a later navigation
// that grows the vector.
const framework::NavigationEvent* RecordingHost::LastPush() const {
  for (auto it = navigations_.rbegin(); it != navigations_.rend(); ++it) {
    if (it->kind == framework::NavigationEvent::Kind::kPush) return &*it;
  }
  return nullptr;
}

const std::vector<tarvix::WebPageRequest>& RecordingHost::opened_web_pages() const {
  return tarvix::GetOpenedWebPages();
}

// Visible loading ids are kept, so an indicator still shown stays in visible_loadings; the
// registries are untouched.
void RecordingHost::ClearRecords() {
  presenter_->alerts.clear();
  presenter_->disposed.clear();
  presenter_->toasts.clear();
  presenter_->loading_shown = 0;
  presenter_->loading_hidden = 0;
  navigations_.clear();
  tarvix::ClearWebPageRecords();
}

}  // namespace tarvix_test
