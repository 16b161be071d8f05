/*
 * Turns a schedule or modify request, given as a variant map, into a MeetingDraft in which every
 * field the request carried is checked and every absent field stays unset. ParseCommon does the
 * checks both kinds share: value types, byte limits, the range of times, paired times and their
 * duration, the recurring rule and the kept settings. ParseSchedule then also requires a subject
 * and times, while ParseModify accepts any subset. ReadMeetingId and ReadPeriodId read ids sent
 * either as integers or as digit strings.
 */
#include "meeting_service/meeting_request.h"

#include <QString>

#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

// The list ends with nullptr because the settings loop in ParseCommon stops there, so a new key
// must go before it.
const char* const kKeptSettingKeys[] = {
    "mute_on_join",     "allowed_join_client_type", "media_set_type",      "enum_create_from",
    "calendar_switch",  "calendar_app_name",        "invite_list",         "appointed_host_list",
    "meeting_lock",     "need_auth",                "screenshot_state",    "enable_internal_meeting",
    "login_users_only", nullptr,
};

namespace {

constexpr int64_t kMaxDuration = 86400;
constexpr size_t kMaxTextBytes = 8192;
constexpr size_t kMaxPasswordBytes = 64;
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// An absent key succeeds and leaves *out untouched, which is how a modify request tells "not sent"
// apart from "set to empty". The limit counts bytes of the UTF-8 string, not characters.
bool ReadString(const Variant& request, const char* key, size_t max_bytes, std::optional<std::string>* out,
                std::string* error) {
  const Variant* v = request.Find(key);
  if (!v) return true;
  if (!v->IsString()) {
    *error = std::string(key) + " is not a string";
    return false;
  }
  if (v->StringRef().size() > max_bytes) {
    *error = std::string(key) + " is too long";
    return false;
  }
  *out = v->StringRef();
  return true;
}

bool ReadTime(const Variant& request, const char* key, std::optional<int64_t>* out, std::string* error) {
  const Variant* v = request.Find(key);
  if (!v) return true;
  // Non-integers are mapped to -1 so that they fail the same range check as negative times.
  const int64_t t = v->IsInteger() ? v->GetInt64(-1) : -1;
  if (t < 0 || t > kLastSecond) {
    *error = std::string(key) + " is not a time";
    return false;
  }
  *out = t;
  return true;
}

bool ReadInt32(const Variant& request, const char* key, int32_t min, int32_t max, std::optional<int32_t>* out,
               std::string* error) {
  const Variant* v = request.Find(key);
  if (!v) return true;
  // The fallback min - 1 lies below the range, so a non-integer (for example the string "3") fails
  // the range check like an integer that is too small.
  const int64_t n = v->IsInteger() ? v->GetInt64(int64_t(min) - 1) : int64_t(min) - 1;
  if (n < min || n > max) {
    *error = std::string(key) + " is not a valid number";
    return false;
  }
  *out = static_cast<int32_t>(n);
  return true;
}

bool ReadZone(const Variant& request, const char* key, std::optional<std::string>* out, std::string* error) {
  std::optional<std::string> zone;
  // A zone id is capped at 64 bytes before it is checked against the zones the system accepts.
  if (!ReadString(request, key, 64, &zone, error)) return false;
  if (zone && !IsAcceptedZoneId(*zone)) {
    *error = std::string(key) + " is not a time zone of this system";
    return false;
  }
  *out = zone;
  return true;
}

bool CheckSubject(const std::string& subject, const RequestLimits& limits, std::string* error) {
  // The trimmed text is used only to reject blank subjects such as "   ". The length check below
  // uses the untrimmed text, whose size counts UTF-16 units, so with a limit of 128 a subject of
  // 129 characters fails even when some of them are trailing spaces.
  const QString text = QString::fromStdString(subject).trimmed();
  if (text.isEmpty()) {
    *error = "subject is empty";
    return false;
  }
  if (QString::fromStdString(subject).size() > limits.subject_length) {
    *error = "subject is longer than " + std::to_string(limits.subject_length) + " characters";
    return false;
  }
  return true;
}

bool ParseCommon(const Variant& request, const RequestLimits& limits, MeetingDraft* d, std::string* error) {
  if (!request.IsMap()) {
    *error = "the request is not a map";
    return false;
  }
  if (!ReadString(request, "subject", kMaxTextBytes, &d->subject, error) ||
      !ReadString(request, "location", kMaxTextBytes, &d->location, error) ||
      !ReadString(request, "description", kMaxTextBytes, &d->description, error) ||
      !ReadString(request, "password", kMaxPasswordBytes, &d->password, error) ||
      !ReadTime(request, "begin_time", &d->begin_time, error) || !ReadTime(request, "end_time", &d->end_time, error) ||
      !ReadZone(request, "time_zone_id", &d->time_zone_id, error) ||
      !ReadZone(request, "creator_time_zone", &d->creator_time_zone, error) ||
      !ReadInt32(request, "meeting_type", meeting_kind::kOneTime, meeting_kind::kPrivate, &d->meeting_type, error) ||
      !ReadInt32(request, "create_type", 0, 1000, &d->create_type, error)) {
    return false;
  }
  if (d->subject && !CheckSubject(*d->subject, limits, error)) return false;
  // A request sends either both times or neither.
  if (d->begin_time.has_value() != d->end_time.has_value()) {
    *error = "begin_time and end_time go together";
    return false;
  }
  // For example, begin 1000 with end 1000 fails, end 87400 passes (exactly one day), and end 87401
  // fails.
  if (d->begin_time && (*d->end_time <= *d->begin_time || *d->end_time - *d->begin_time > kMaxDuration)) {
    *error = "end_time must be after begin_time and at most a day later";
    return false;
  }
  // A null recurring_rule is treated like an absent one.
  if (const Variant* rule = request.Find("recurring_rule"); rule && !rule->IsNull()) {
    RecurringRule r;
    if (!RecurringRule::FromVariant(*rule, &r, error)) return false;
    d->rule = r;
    // The form sends the first times inside the rule; the request's own times win.
    if (!d->begin_time) {
      if (!ReadTime(*rule, "first_start_time", &d->begin_time, error) ||
          !ReadTime(*rule, "first_end_time", &d->end_time, error)) {
        return false;
      }
    }
  }
  if (d->meeting_type == meeting_kind::kRecurring && !d->rule) {
    *error = "meeting_type 1 needs a recurring_rule";
    return false;
  }
  // The settings are always a map, even when empty, because MergeSettings iterates them as one.
  d->settings = Variant::MakeMap();
  // Only the listed keys are copied, with their values as sent, so any other key in the request is
  // ignored here.
  for (const char* const* key = kKeptSettingKeys; *key; ++key) {
    if (const Variant* v = request.Find(*key)) d->settings.Set(*key, *v);
  }
  // The limit applies to the serialized form of the collected settings, not to the request as a
  // whole.
  if (d->settings.ToString().size() > kMaxSettingsBytes) {
    *error = "the request's settings are too large";
    return false;
  }
  return true;
}

}  // namespace

// The parse goes into a local draft, so *draft is left untouched when parsing fails. begin_time
// may come from the request or from the rule's first_start_time.
bool MeetingRequest::ParseSchedule(const Variant& request, const RequestLimits& limits, MeetingDraft* draft,
                                   std::string* error) {
  MeetingDraft d;
  if (!ParseCommon(request, limits, &d, error)) return false;
  if (!d.subject) {
    *error = "subject is missing";
    return false;
  }
  if (!d.begin_time) {
    *error = "begin_time and end_time are missing";
    return false;
  }
  *draft = std::move(d);
  return true;
}

// No field is required here; the caller decides what an empty draft means.
bool MeetingRequest::ParseModify(const Variant& request, const RequestLimits& limits, MeetingDraft* draft,
                                 std::string* error) {
  MeetingDraft d;
  if (!ParseCommon(request, limits, &d, error)) return false;
  *draft = std::move(d);
  return true;
}

// An integer is read through GetUint64 with a fallback of 0. A string must be 1 to 19 digits,
// which cannot overflow uint64: "0042" gives 42, while "", "-1" and "12a" give 0. The string "0"
// also gives 0, so it reads the same as a failure.
uint64_t MeetingRequest::ReadMeetingId(const Variant& value) {
  if (value.IsInteger()) return value.GetUint64(0);
  if (!value.IsString()) return 0;
  const std::string& s = value.StringRef();
  if (s.empty() || s.size() > 19) return 0;
  uint64_t id = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + static_cast<uint64_t>(c - '0');
  }
  return id;
}

// 0 and values above INT64_MAX give -1, so a period id of 0 is refused.
int64_t MeetingRequest::ReadPeriodId(const Variant& value) {
  const uint64_t id = ReadMeetingId(value);
  return id == 0 || id > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(id);
}

}  // namespace tarvix::meeting_service
