#pragma once

#include <string>
#include <vector>

#include "sdk/analytics/analytics_service.h"

namespace tarvix_test {

// Records every analytics event logged while it lives.
class AnalyticsRecorder {
 public:
  AnalyticsRecorder();
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  const std::vector<tarvixsdk::AnalyticsEvent>& Events() const { return events_; }
  std::vector<std::string> Names() const;
  int Count(const std::string& name) const;
  bool Has(const std::string& name) const { return Count(name) > 0; }
  // The properties of the last event of that name; null when there was none.
  base::variant::Variant LastProperties(const std::string& name) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<tarvixsdk::AnalyticsEvent> events_;
  int observer_id_ = 0;
};

}  // namespace tarvix_test
