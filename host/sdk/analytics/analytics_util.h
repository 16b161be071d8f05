#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

// Shorthands that log through tarvixsdk::utils::service::GetAnalyticsService().
namespace tarvix_common::utils::analytics {

HOST_API void LogEvent(const std::string& name);
HOST_API void LogEventWithProperty(const std::string& name, const std::string& key,
                                   const base::variant::Variant& value);
HOST_API void LogEventWith2Properties(const std::string& name, const std::string& key1,
                                      const base::variant::Variant& value1, const std::string& key2,
                                      const base::variant::Variant& value2);
// properties: a map (a null value counts as empty).
HOST_API void LogEventWithProperties(const std::string& name, const base::variant::Variant& properties);

}  // namespace tarvix_common::utils::analytics
