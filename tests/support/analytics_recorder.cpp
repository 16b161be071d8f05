/*
 * Subscribes an observer to the analytics service for the recorder's lifetime and keeps every
 * delivered event in arrival order; each query method scans that list.
 */
#include "support/analytics_recorder.h"

namespace tarvix_test {

AnalyticsRecorder::AnalyticsRecorder() {
  // The lambda captures this, so the destructor must remove the observer before events_ is
  // destroyed.
  observer_id_ = tarvixsdk::utils::service::GetAnalyticsService()->AddObserver(
      [this](const tarvixsdk::AnalyticsEvent& event) { events_.push_back(event); });
}

AnalyticsRecorder::~AnalyticsRecorder() {
  tarvixsdk::utils::service::GetAnalyticsService()->RemoveObserver(observer_id_);
}

std::vector<std::string> AnalyticsRecorder::Names() const {
  std::vector<std::string> names;
  for (const auto& event : events_) names.push_back(event.name);
  return names;
}

int AnalyticsRecorder::Count(const std::string& name) const {
  int n = 0;
  for (const auto& event : events_) n += event.name == name ? 1 : 0;
  return n;
}

base::variant::Variant AnalyticsRecorder::LastProperties(const std::string& name) const {
  // Walks backwards so the newest matching event wins; no match gives a default Variant.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->name == name) return it->properties;
  }
  return base::variant::Variant();
}

}  // namespace tarvix_test
