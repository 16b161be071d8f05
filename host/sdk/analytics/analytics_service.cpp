/*
 * Checks each analytics event, stamps it with the host server time, appends it as one line to the
 * event file when a path is set, and then hands it to every registered observer. Observers are
 * kept in a map keyed by increasing ids. The process-wide instance is created once and writes to
 * the default path.
 */
#include "sdk/analytics/analytics_service.h"

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/log/log.h"
#include "sdk/environment/environment.h"
#include "sdk/util/time_util.h"

namespace tarvixsdk {

using base::variant::Variant;

AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

// Example: with XDG_DATA_HOME set to /d the path is /d/tarvix/analytics/events.jsonl.
std::string AnalyticsService::DefaultFilePath() {
  return utils::environment::GetXdgBaseDirectory("XDG_DATA_HOME", ".local/share") + "/tarvix/analytics/events.jsonl";
}

void AnalyticsService::SetOutputFile(const std::string& path) { path_ = path; }
std::string AnalyticsService::OutputFile() const { return path_; }

// The file is written before observers are called, so an observer that fails or removes observers
// does not keep the event out of the file.
void AnalyticsService::Log(const std::string& name, const Variant& properties) {
  if (name.empty()) {
    TLOG(1) << "analytics: event without a name dropped";
    return;
  }
  // A null properties value is stored as an empty map, so every stored event carries a map.
  if (!properties.IsNull() && !properties.IsMap()) {
    TLOG(1) << "analytics: properties of " << name << " are not a map: " << properties.ToSafeString();
    return;
  }
  AnalyticsEvent event{name, properties.IsNull() ? Variant::MakeMap() : properties,
                       util::time::GetServerTimestamp(util::time::kClockMilliseconds)};
  TLOG(6) << "analytics: " << name << " " << event.properties.ToSafeString();
  Append(event);

  // Ids are collected first: an observer added during this pass is not called for this event, and
  // one removed by an earlier observer is skipped by the lookup.
  std::vector<int> ids;
  for (const auto& entry : observers_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    Observer observer = it->second;  // a copy: the observer may remove itself
    observer(event);
  }
}

// Opens, appends and closes the file for each event; the directory is created on each call if
// missing. Open or write failures are only logged, and the event still reaches the observers.
void AnalyticsService::Append(const AnalyticsEvent& event) {
  if (path_.empty()) return;
  const QString path = QString::fromStdString(path_);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    TLOG(3) << "analytics: cannot open " << path_ << ": " << file.errorString().toStdString();
    return;
  }
  // Owner read and write only, applied on every append.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Variant line = Variant::MakeMap();
  line.Set("name", event.name);
  line.Set("properties", event.properties);
  line.Set("timestamp", event.timestamp_ms);
  // ToSafeString keeps credentials that slipped into properties out of the file.
  const std::string text = line.ToSafeString() + "\n";
  // A short write is logged but nothing is retried, so a partial line may remain in the file.
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    TLOG(3) << "analytics: writing " << path_ << " failed: " << file.errorString().toStdString();
  }
}

// A null observer gets 0; ids start at 1.
int AnalyticsService::AddObserver(Observer observer) {
  if (!observer) return 0;
  const int id = next_id_++;
  observers_[id] = std::move(observer);
  return id;
}

void AnalyticsService::RemoveObserver(int id) { observers_.erase(id); }

namespace utils::service {

// The static initializer runs once, also under concurrent first calls; the object is never
// deleted.
AnalyticsService* GetAnalyticsService() {
  static AnalyticsService* service = [] {
    auto* s = new AnalyticsService();  // lives until exit so late events are still recorded
    s->SetOutputFile(AnalyticsService::DefaultFilePath());
    return s;
  }();
  return service;
}

}  // namespace utils::service
}  // namespace tarvixsdk
