/*
 * Reads the meeting service's settings from the host configuration service on each call. Each
 * setting falls back to a default when it is missing or unusable. The recurrence limits come from
 * a fixed table of eleven keys; RecurringLimits walks that table and asks RecurringLimit for each,
 * so both report the same values.
 */
#include "meeting_service/service_settings.h"

#include <QTimeZone>
#include <QtGlobal>

#include "meeting_service/recurring_rule.h"
#include "meeting_service/zone_time.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/configure/configure_service.h"

namespace tarvix::meeting_service {

namespace {

constexpr int32_t kDefaultTimesLimit = 50;
constexpr int32_t kDefaultStepLimit = 12;
constexpr int32_t kDefaultSubjectLength = 128;

struct LimitDefault {
  const char* key;
  int32_t value;
};
// Eight times limits default to 50 and three step limits default to 12.
const LimitDefault kLimitDefaults[] = {
    {tarvix_common::utils::kConfigDailyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigEveryWeekdayTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigWeeklyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigBiweeklyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigMonthlyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigDayFrequencyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigWeekFrequencyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigMonthFrequencyTimesLimit, kDefaultTimesLimit},
    {tarvix_common::utils::kConfigDayStepLimit, kDefaultStepLimit},
    {tarvix_common::utils::kConfigWeekStepLimit, kDefaultStepLimit},
    {tarvix_common::utils::kConfigMonthStepLimit, kDefaultStepLimit},
};

tarvixsdk::ConfigureService* Config() { return tarvixsdk::QueryConfigureService(); }

}  // namespace

std::string ServiceSettings::JoinUrl(const std::string& meeting_code) {
  // Without a configured portal host, no link is built.
  if (Config()->GetString(tarvixsdk::kWebPortalHostKey).empty()) return std::string();
  return tarvixsdk::utils::cgi::MakeCgiCommonUrlPath("/j/" + meeting_code);
}

// Probes with a sample code; only whether a link comes back matters.
bool ServiceSettings::HasJoinUrls() { return !JoinUrl("000000000").empty(); }

int32_t ServiceSettings::SubjectLengthLimit() {
  const int32_t limit = Config()->GetInt32(setting_key::kSubjectLengthLimit, kDefaultSubjectLength);
  // A zero or negative setting falls back to 128.
  return limit > 0 ? limit : kDefaultSubjectLength;
}

bool ServiceSettings::PrivateMeetingAvailable() {
  return Config()->GetBool(setting_key::kPrivateMeetingAvailable, true);
}

int32_t ServiceSettings::RecurringLimit(const char* key) {
  for (const LimitDefault& d : kLimitDefaults) {
    if (std::string(d.key) != key) continue;
    // The setting read is the prefix plus the limit key, and a value below 1 keeps the table
    // default.
    const int32_t v = Config()->GetInt32(std::string(setting_key::kRecurringLimitPrefix) + key, d.value);
    return v >= 1 ? v : d.value;
  }
  // Keys outside the table are never looked up and get 50.
  return kDefaultTimesLimit;
}

base::variant::Variant ServiceSettings::RecurringLimits() {
  base::variant::Variant out = base::variant::Variant::MakeMap();
  for (const LimitDefault& d : kLimitDefaults) out.Set(d.key, RecurringLimit(d.key));
  return out;
}

OwnerProfile ServiceSettings::Profile(const std::string& fallback_uid) {
  OwnerProfile p;
  // The nickname defaults to the USER login name, or to "Me" when that variable is empty or unset.
  std::string login = qEnvironmentVariable("USER").toStdString();
  if (login.empty()) login = "Me";
  p.nickname = Config()->GetString(setting_key::kNickname, login);
  p.uid = Config()->GetString(setting_key::kUid, fallback_uid);
  p.app_id = Config()->GetString(setting_key::kAppId, "tarvix");
  p.pay_type = Config()->GetInt32(setting_key::kPayType, 0);
  p.is_bind_velbo = Config()->GetBool(setting_key::kIsBindVelbo, false);
  return p;
}

std::string ServiceSettings::UserTimeZone() {
  const std::string configured = Config()->GetString(setting_key::kTimeZone);
  // The configured zone wins only when its id passes IsAcceptedZoneId. Otherwise the system zone
  // is used, and UTC when neither is accepted.
  if (IsAcceptedZoneId(configured)) return configured;
  const std::string system = QTimeZone::systemTimeZoneId().toStdString();
  return IsAcceptedZoneId(system) ? system : std::string("UTC");
}

}  // namespace tarvix::meeting_service
