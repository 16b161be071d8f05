/*
 * Convenience wrappers that build a properties map from one or two key and value pairs and log it
 * through the process-wide analytics service; an event with no properties is logged with a null
 * value, which the service stores as an empty map.
 */
#include "sdk/analytics/analytics_util.h"

#include "sdk/analytics/analytics_service.h"

namespace tarvix_common::utils::analytics {

using base::variant::Variant;

void LogEvent(const std::string& name) { tarvixsdk::utils::service::GetAnalyticsService()->Log(name); }

// Setting the same key twice in the two-property form leaves only the value that Map::Set keeps.
void LogEventWithProperty(const std::string& name, const std::string& key, const Variant& value) {
  Variant properties = Variant::MakeMap();
  properties.Set(key, value);
  LogEventWithProperties(name, properties);
}

void LogEventWith2Properties(const std::string& name, const std::string& key1, const Variant& value1,
                             const std::string& key2, const Variant& value2) {
  Variant properties = Variant::MakeMap();
  properties.Set(key1, value1);
  properties.Set(key2, value2);
  LogEventWithProperties(name, properties);
}

void LogEventWithProperties(const std::string& name, const Variant& properties) {
  tarvixsdk::utils::service::GetAnalyticsService()->Log(name, properties);
}

}  // namespace tarvix_common::utils::analytics
