#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/variant/variant.h"
#include "framework/feedback/feedback_presenter.h"
#include "framework/navigate/navigate_service.h"
#include "framework/tarvix/web_page.h"

namespace tarvix_test {

// The host as a view-model test sees it. While it lives, alerts, toasts and loading indicators
// are recorded instead of shown, navigations are recorded (controllers still run), and web pages
// are recorded instead of opened. Construction and destruction reset the host's registries
// (module service with its application models, extensions, extension views, controllers,
// navigation, module manifests), so create it before installing fake application models.
//
//   RecordingHost host;
//   auto account = FakeAppModel::Install(504);
//   view_model->Handle(42, args);
//   ASSERT_NE(host.LastAlert(), nullptr);
//   host.PressLastAlertButton(framework::kAlertButtonPositive);
//   EXPECT_EQ(host.LastPush()->route, "tarvix://page/main");
class RecordingHost {
 public:
  struct Toast {
    std::string text;
    int duration_ms = 0;
    int type = 0;
    uint64_t context_id = 0;
  };

  RecordingHost();
  ~RecordingHost();
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Alerts in the order they were shown.
  const std::vector<framework::AlertRequest>& alerts() const;
  const framework::AlertRequest* LastAlert() const;
  const std::vector<uint32_t>& disposed_alerts() const;
  // Answers a shown alert as the user would; false when it is unknown or already answered.
  bool PressAlertButton(uint32_t alert_id, int button, const base::variant::Variant& data = {});
  bool PressLastAlertButton(int button, const base::variant::Variant& data = {});

  const std::vector<Toast>& toasts() const;
  // Empty when none.
  std::string LastToastText() const;

  int loading_shown_count() const;
  int loading_hidden_count() const;
  // Context ids whose loading indicator is shown now.
  std::vector<uint64_t> visible_loadings() const;

  const std::vector<framework::NavigationEvent>& navigations() const;
  std::vector<framework::NavigationEvent> pushes() const;
  // Pops and PopOthers.
  std::vector<framework::NavigationEvent> pops() const;
  const framework::NavigationEvent* LastPush() const;

  const std::vector<tarvix::WebPageRequest>& opened_web_pages() const;

  // Forgets what was recorded so far (the registries stay).
  void ClearRecords();

  // Empties the host's registries; RecordingHost does this on construction and destruction.
  static void ResetHostState();

 private:
  class Presenter;
  std::shared_ptr<Presenter> presenter_;
  std::vector<framework::NavigationEvent> navigations_;
  int navigation_observer_ = 0;
};

}  // namespace tarvix_test
