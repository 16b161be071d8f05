#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace tarvixsdk {

struct HOST_API AnalyticsEvent {
  std::string name;
  base::variant::Variant properties;  // a map, possibly empty
  int64_t timestamp_ms = 0;           // host server clock
};

// Records analytics events: each one goes to the observers and, as one JSON object per line
// ({"name", "properties", "timestamp"}), to the event file. Values of secret-looking property keys
// are written as "***" (observers see them as given). UI thread only.
class HOST_API AnalyticsService {
 public:
  using Observer = std::function<void(const AnalyticsEvent&)>;

  AnalyticsService();
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // <XDG_DATA_HOME or ~/.local/share>/tarvix/analytics/events.jsonl
  static std::string DefaultFilePath();

  // An empty name or a non-map, non-null properties value is logged and dropped.
  void Log(const std::string& name, const base::variant::Variant& properties = base::variant::Variant());

  // Where events are appended; an empty path stops writing to a file.
  void SetOutputFile(const std::string& path);
  std::string OutputFile() const;

  // Returns an id for RemoveObserver. Observers may add or remove observers while called.
  int AddObserver(Observer observer);
  void RemoveObserver(int id);

 private:
  void Append(const AnalyticsEvent& event);

  std::string path_;
  std::map<int, Observer> observers_;
  int next_id_ = 1;
};

namespace utils::service {
// The process-wide analytics service (created on first call, writing to DefaultFilePath()).
HOST_API AnalyticsService* GetAnalyticsService();
}  // namespace utils::service

}  // namespace tarvixsdk
