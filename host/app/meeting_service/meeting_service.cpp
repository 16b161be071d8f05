/*
 * Runs the meetings of one store. Requests are parsed through MeetingRequest, turned into or laid
 * over a MeetingRecord, checked against the series limits from ServiceSettings and written through
 * MeetingStore. Every successful insert or Save then ends in Notify, which tells the registered
 * observers about the change. The reading methods build list items, pages of occurrences,
 * invitation texts and iCalendar text or files from stored records, and pick the occurrence to
 * show with Shown. Changes committed by another process arrive through OnExternalChange and are
 * checked against the store before they are relayed to the observers.
 */
#include "meeting_service/meeting_service.h"

#include <algorithm>
#include <tuple>

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include "base/log/log.h"
#include "meeting_service/ics_writer.h"
#include "meeting_service/meeting_item_builder.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/occurrence_edit.h"
#include "meeting_service/zone_time.h"
#include "sdk/util/time_util.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// The generated owner uid is kept in the store under this key, so Owner() gives the same profile
// every time a file store is reopened.
constexpr char kOwnerUidMeta[] = "owner_uid";

// Malformed requests are logged at level 1 and refusals at level 3; a failed result never carries
// a meeting id.
MeetingService::Result Fail(int32_t code, std::string message) {
  if (code == meeting_result::kInvalidParams) {
    TLOG(1) << "meetings: malformed request: " << message;
  } else {
    TLOG(3) << "meetings: request refused (" << code << "): " << message;
  }
  return MeetingService::Result{code, std::move(message), 0};
}

// Maps each rule type to the config key for its maximum occurrence count; any type not listed
// falls through to the month-frequency key.
const char* TimesLimitKey(const RecurringRule& rule) {
  switch (rule.type) {
    case RecurringRule::kDaily: return tarvix_common::utils::kConfigDailyTimesLimit;
    case RecurringRule::kEveryWeekday: return tarvix_common::utils::kConfigEveryWeekdayTimesLimit;
    case RecurringRule::kWeekly: return tarvix_common::utils::kConfigWeeklyTimesLimit;
    case RecurringRule::kBiweekly: return tarvix_common::utils::kConfigBiweeklyTimesLimit;
    case RecurringRule::kMonthly: return tarvix_common::utils::kConfigMonthlyTimesLimit;
    case RecurringRule::kCustomDaily: return tarvix_common::utils::kConfigDayFrequencyTimesLimit;
    case RecurringRule::kCustomWeekly: return tarvix_common::utils::kConfigWeekFrequencyTimesLimit;
    default: return tarvix_common::utils::kConfigMonthFrequencyTimesLimit;
  }
}

// Chooses the key for the largest allowed interval: month rules, then week rules, and every other
// rule uses the day key.
const char* StepLimitKey(const RecurringRule& rule) {
  if (rule.IsMonthly()) return tarvix_common::utils::kConfigMonthStepLimit;
  if (rule.IsWeekly()) return tarvix_common::utils::kConfigWeekStepLimit;
  return tarvix_common::utils::kConfigDayStepLimit;
}

// The limits a request is checked against, as configured now.
RequestLimits CurrentLimits() {
  RequestLimits limits;
  limits.subject_length = ServiceSettings::SubjectLengthLimit();
  return limits;
}

std::string NewUid() {
  // Called only in Create; Modify never touches ical_uid, so calendar clients see one event for
  // the meeting's whole life.
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@meetings.tarvix";
}

// The record's settings with the request's kept settings laid over them.
std::string MergeSettings(const MeetingRecord& record, const Variant& update) {
  // Starts from the stored settings and overwrites the keys the update carries. Keys the update
  // lacks survive, so a modify can replace a kept setting but never remove one.
  Variant merged = record.Settings();
  for (const auto& [key, value] : update.AsMap()) merged.Set(key, value);
  return merged.ToString();
}

// Keeps only the cancelled and modified occurrences that the (possibly new) rule still gives.
void DropStaleOccurrences(MeetingRecord* record) {
  std::vector<Occurrence> all;
  // If there is no rule or the rule fails to expand, both sets are cleared, so a one-time meeting
  // keeps no occurrence state.
  if (!MeetingOccurrences::RuleOccurrences(*record, &all) || !record->rule) {
    record->cancelled_occurrences.clear();
    record->occurrence_overrides.clear();
    return;
  }
  std::set<int64_t> periods;
  for (const Occurrence& o : all) periods.insert(o.begin);
  // erase returns the next iterator. For example, when a weekly rule moves from Mondays to
  // Tuesdays, every Monday period is dropped here.
  for (auto it = record->cancelled_occurrences.begin(); it != record->cancelled_occurrences.end();) {
    it = periods.count(*it) ? std::next(it) : record->cancelled_occurrences.erase(it);
  }
  for (auto it = record->occurrence_overrides.begin(); it != record->occurrence_overrides.end();) {
    it = periods.count(it->first) ? std::next(it) : record->occurrence_overrides.erase(it);
  }
}

}  // namespace

MeetingServiceObserver::~MeetingServiceObserver() = default;

QString MeetingService::DefaultDataDir() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tarvix";
}

// An empty data_dir opens an in-memory store with its calendar files under the cache location.
// Otherwise the directory is created and holds both the database file and a calendar subdirectory,
// unless options.calendar_dir is given.
std::unique_ptr<MeetingService> MeetingService::Open(const MeetingServiceOptions& options, std::string* error) {
  std::unique_ptr<MeetingStore> store;
  QString calendar_dir = options.calendar_dir;
  if (options.data_dir.isEmpty()) {
    store = MeetingStore::OpenInMemory(error);
    if (calendar_dir.isEmpty()) {
      calendar_dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/tarvix/calendar";
    }
  } else {
    if (!QDir().mkpath(options.data_dir)) {
      *error = "cannot create the data directory " + options.data_dir.toStdString();
      return nullptr;
    }
    store = MeetingStore::OpenFile(QDir(options.data_dir).filePath(kDatabaseFileName), error);
    if (calendar_dir.isEmpty()) calendar_dir = QDir(options.data_dir).filePath("calendar");
  }
  if (!store) return nullptr;
  // data_dir_ is kept as an absolute path, or as empty for an in-memory store.
  const QString data_dir = options.data_dir.isEmpty() ? QString() : QDir(options.data_dir).absolutePath();
  std::unique_ptr<MeetingService> service(new MeetingService(std::move(store), data_dir, calendar_dir));
  // On the first opening of a store the owner uid is generated and saved. An in-memory store
  // starts empty, so it gets a new uid every time it is opened.
  service->owner_uid_ = service->store_->GetMeta(kOwnerUidMeta);
  if (service->owner_uid_.empty()) {
    service->owner_uid_ = QUuid::createUuid().toString(QUuid::Id128).toStdString();
    service->store_->SetMeta(kOwnerUidMeta, service->owner_uid_);
  }
  return service;
}

MeetingService::MeetingService(std::unique_ptr<MeetingStore> store, QString data_dir, QString calendar_dir)
    : store_(std::move(store)), data_dir_(std::move(data_dir)), calendar_dir_(std::move(calendar_dir)) {}

MeetingService::~MeetingService() = default;

int64_t MeetingService::Now() { return util::time::GetServerTimestamp(util::time::kClockSeconds); }

OwnerProfile MeetingService::Owner() const { return ServiceSettings::Profile(owner_uid_); }

std::string MeetingService::NewMeetingCode() const {
  for (int attempt = 0; attempt < 50; ++attempt) {
    // bounded() excludes its upper end, so every code has exactly nine digits and no leading zero.
    // After 50 codes that are all taken, the empty result makes Create fail with kStorageFailed.
    const std::string code = std::to_string(QRandomGenerator::system()->bounded(100000000, 1000000000));
    if (!store_->CodeExists(code)) return code;
  }
  return std::string();
}

// Does nothing without a rule. A custom rule's interval is checked against the step limit, and a
// count-ended rule is checked against its times limit. The count check is skipped when the stored
// rule had the same count under the same limit key, so a series saved before a limit was lowered
// can still be edited. Finally begin and end become those of the first occurrence of the
// expansion.
bool MeetingService::PrepareSeries(MeetingRecord* record, const std::optional<RecurringRule>& stored,
                                   std::string* error) const {
  if (!record->rule) return true;
  const RecurringRule& rule = *record->rule;
  if (rule.IsCustom()) {
    const int32_t step_limit = ServiceSettings::RecurringLimit(StepLimitKey(rule));
    if (rule.Interval() > step_limit) {
      *error = "recurring_step is above the limit of " + std::to_string(step_limit);
      return false;
    }
  }
  if (rule.until_type == RecurringRule::kUntilCount) {
    const int32_t limit = ServiceSettings::RecurringLimit(TimesLimitKey(rule));
    const bool stored_count = stored && stored->until_type == RecurringRule::kUntilCount &&
                              stored->until_times == rule.until_times &&
                              std::string(TimesLimitKey(*stored)) == TimesLimitKey(rule);
    if (rule.until_times > limit && !stored_count) {
      *error = "until_times is above the limit of " + std::to_string(limit);
      return false;
    }
  }
  std::vector<Occurrence> occurrences;
  if (!RecurrenceExpander::Expand(rule, ZoneFor(record->time_zone_id), record->begin_time,
                                  record->end_time - record->begin_time, &occurrences, error)) {
    return false;
  }
  // This relies on a successful Expand yielding at least one occurrence.
  record->begin_time = occurrences.front().begin;
  record->end_time = occurrences.front().end;
  return true;
}

// An own meeting: Create takes the host from the owner profile.
MeetingService::Result MeetingService::Schedule(const Variant& request) { return Create(request, std::string(), false); }

MeetingService::Result MeetingService::AddInvitation(const Variant& request, const std::string& host_nickname) {
  // An invitation without a host nickname is refused before anything is parsed.
  if (host_nickname.empty()) return Fail(meeting_result::kInvalidParams, "an invitation needs its host");
  return Create(request, host_nickname, true);
}

MeetingService::Result MeetingService::Create(const Variant& request, const std::string& host_nickname,
                                              bool invitation) {
  MeetingDraft draft;
  std::string error;
  // The limits are read anew for each request, so a changed subject limit applies to the very next
  // one.
  if (!MeetingRequest::ParseSchedule(request, CurrentLimits(), &draft, &error)) {
    return Fail(meeting_result::kInvalidParams, error);
  }
  const OwnerProfile owner = Owner();
  const int64_t now = Now();
  MeetingRecord r;
  r.subject = *draft.subject;
  r.location = draft.location.value_or("");
  r.description = draft.description.value_or("");
  r.password = draft.password.value_or("");
  r.begin_time = *draft.begin_time;
  r.end_time = *draft.end_time;
  // The meeting zone falls back to the creator zone and then to the user's zone, and the creator
  // zone falls back to the meeting zone. So a request that carries only creator_time_zone
  // "Europe/Berlin" gets Berlin for both.
  r.time_zone_id = draft.time_zone_id.value_or(draft.creator_time_zone.value_or(ServiceSettings::UserTimeZone()));
  r.creator_time_zone = draft.creator_time_zone.value_or(r.time_zone_id);
  r.rule = draft.rule;
  // The one-shot private flag applies only to own meetings and is cleared only after the insert
  // succeeds, so a failed create leaves it set.
  const bool make_private = !invitation && next_meeting_private_;
  const int32_t type = make_private ? meeting_kind::kPrivate : draft.meeting_type.value_or(meeting_kind::kOneTime);
  // Apart from private, the type follows the rule and not the request: a request marked one-time
  // that carries a rule is stored as recurring.
  r.meeting_type = type == meeting_kind::kPrivate ? type : (r.rule ? meeting_kind::kRecurring : meeting_kind::kOneTime);
  r.create_type = draft.create_type.value_or(0);
  r.is_invitation = invitation;
  r.host_nickname = invitation ? host_nickname : owner.nickname;
  // Each invitation gets a fresh uid under the "invited:" prefix, never the owner's uid.
  r.host_uid = invitation ? "invited:" + QUuid::createUuid().toString(QUuid::Id128).toStdString() : owner.uid;
  r.host_app_id = owner.app_id;
  r.created_time = now;
  r.last_modify_time = now;
  // A new record still has settings "{}", so the merge yields just the request's kept settings.
  r.settings_json = MergeSettings(r, draft.settings);
  r.ical_uid = NewUid();
  r.meeting_code = NewMeetingCode();
  if (r.meeting_code.empty()) return Fail(meeting_result::kStorageFailed, "no free meeting code");
  // Runs after the code and uid are set, and may move begin_time and end_time to the first
  // occurrence.
  if (!PrepareSeries(&r, std::nullopt, &error)) return Fail(meeting_result::kInvalidParams, error);
  if (!store_->Insert(&r, &error)) {
    TLOG(3) << "meetings: " << error;
    return Result{meeting_result::kStorageFailed, "the meeting could not be saved", 0};
  }
  if (make_private) next_meeting_private_ = false;
  TLOG(6) << "meetings: created meeting " << r.meeting_id << (r.rule ? " (series)" : "")
          << (r.meeting_type == meeting_kind::kPrivate ? " (private)" : "");
  // Period -1 marks a change that concerns the whole meeting.
  Notify(MeetingChange{invitation ? MeetingChange::Kind::kInvited : MeetingChange::Kind::kCreated, r.meeting_id, -1});
  return Result{meeting_result::kOk, std::string(), r.meeting_id};
}

// A missing or cancelled meeting gives kNotFound, and an invitation cannot be modified. A present
// period_id sends the request to ModifyOccurrence. Otherwise the draft is laid over the series or
// the one-time meeting and checked again by PrepareSeries before it is saved.
MeetingService::Result MeetingService::Modify(const Variant& request) {
  const uint64_t id = MeetingRequest::ReadMeetingId(request.Get("meeting_id"));
  if (id == 0) return Fail(meeting_result::kInvalidParams, "meeting_id is missing or not a meeting id");
  std::optional<MeetingRecord> found = store_->Find(id);
  if (!found || found->cancelled) return Fail(meeting_result::kNotFound, "no meeting " + std::to_string(id));
  if (found->is_invitation) return Fail(meeting_result::kNotPermitted, "only the host modifies a meeting");
  MeetingDraft draft;
  std::string error;
  if (!MeetingRequest::ParseModify(request, CurrentLimits(), &draft, &error)) return Fail(meeting_result::kInvalidParams, error);

  const Variant period_value = request.Get("period_id");
  // A null or empty-string period_id counts as absent.
  if (!period_value.IsNull() && !(period_value.IsString() && period_value.StringRef().empty())) {
    const int64_t period = MeetingRequest::ReadPeriodId(period_value);
    if (period < 0) return Fail(meeting_result::kInvalidParams, "period_id is not a period id");
    return ModifyOccurrence(std::move(*found), period, draft);
  }

  MeetingRecord r = std::move(*found);
  const std::optional<RecurringRule> stored_rule = r.rule;
  // A series has begun when its stored first start is at or before now; the comparison uses the
  // times stored before this edit.
  const bool series_has_begun = r.rule && r.begin_time <= Now();
  const int64_t first_begin = r.begin_time;
  const int64_t first_end = r.end_time;
  // The form edits a series through the occurrence it shows: that occurrence's times (moved or
  // not) mean the series keeps its own, and so do that occurrence's own texts.
  bool series_times_kept = false;
  // When the draft's times equal an active occurrence exactly, the form only re-sent what it
  // showed, so the series keeps its stored first times (restored below).
  if (r.rule && draft.begin_time) {
    const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(r);
    const auto shown = std::find_if(active.begin(), active.end(), [&](const ActiveOccurrence& a) {
      return a.begin == *draft.begin_time && a.end == *draft.end_time;
    });
    series_times_kept = shown != active.end();
    if (series_times_kept) OccurrenceEdit::DropShownTexts(r, shown->period, &draft);
  }
  if (draft.subject) r.subject = *draft.subject;
  if (draft.location) r.location = *draft.location;
  if (draft.description) r.description = *draft.description;
  if (draft.password) r.password = *draft.password;
  if (draft.time_zone_id) r.time_zone_id = *draft.time_zone_id;
  if (draft.creator_time_zone) r.creator_time_zone = *draft.creator_time_zone;
  if (draft.create_type) r.create_type = *draft.create_type;
  if (draft.begin_time) {
    r.begin_time = *draft.begin_time;
    r.end_time = *draft.end_time;
  }
  // meeting_type says whether a series stays one: without a rule the meeting becomes one-time.
  if (draft.meeting_type) {
    // Because meeting_type was sent, the rule is replaced even by an absent one, while a private
    // meeting stays private with whatever rule came along.
    r.rule = draft.rule;
    r.meeting_type = *draft.meeting_type == meeting_kind::kPrivate
                         ? meeting_kind::kPrivate
                         : (r.rule ? meeting_kind::kRecurring : meeting_kind::kOneTime);
  } else if (draft.rule) {
    r.rule = draft.rule;
    // A rule alone turns a one-time meeting into a series, and a private meeting keeps its type.
    if (r.meeting_type == meeting_kind::kOneTime) r.meeting_type = meeting_kind::kRecurring;
  }
  if (draft.begin_time && series_times_kept && r.rule) {
    r.begin_time = first_begin;
    r.end_time = first_end;
  } else if (draft.begin_time && series_has_begun && r.rule) {
    // A series that has begun keeps its first day, so its past occurrences and its count stay; it
    // takes the new time of day and length.
    const QTimeZone zone = ZoneFor(r.time_zone_id);
    // For example, a series first held on a Monday from 09:00 that is edited to 10:30–11:00 on a
    // Thursday now starts on that Monday at 10:30 local time and ends 30 minutes later.
    const WallTime clock = UtcToWallTime(zone, *draft.begin_time);
    r.begin_time = WallTimeToUtc(zone, WallTime{UtcToWallTime(zone, first_begin).date, clock.time});
    r.end_time = r.begin_time + (*draft.end_time - *draft.begin_time);
  }
  // The stored rule is passed along so that an unchanged count may stay above a lowered limit.
  if (!PrepareSeries(&r, stored_rule, &error)) return Fail(meeting_result::kInvalidParams, error);
  // Runs after PrepareSeries, so the periods come from the final rule and first start.
  DropStaleOccurrences(&r);
  r.settings_json = MergeSettings(r, draft.settings);
  const Result saved = Save(&r, MeetingChange{MeetingChange::Kind::kModified, id, -1});
  if (saved.ok()) TLOG(6) << "meetings: modified meeting " << id;
  return saved;
}

// The period must be an original start the rule gives and must not be cancelled. Keys that belong
// to the whole series are refused, and at least one occurrence field must be given.
// OccurrenceEdit::Apply records the change on the record, and Save reports it with the period set.
MeetingService::Result MeetingService::ModifyOccurrence(MeetingRecord r, int64_t period, const MeetingDraft& draft) {
  if (!r.rule) return Fail(meeting_result::kInvalidParams, "period_id given for a one-time meeting");
  std::vector<Occurrence> all;
  MeetingOccurrences::RuleOccurrences(r, &all);
  const auto original = std::find_if(all.begin(), all.end(), [&](const Occurrence& o) { return o.begin == period; });
  if (original == all.end() || r.cancelled_occurrences.count(period)) {
    return Fail(meeting_result::kNotFound, "the series has no occurrence " + std::to_string(period));
  }
  const std::vector<std::string> series_wide = OccurrenceEdit::SeriesWideChanges(r, draft);
  if (!series_wide.empty()) {
    std::string keys;
    // The keys are joined with ", " and the verb follows their count: one key gives "a belongs",
    // two give "a, b belong".
    for (const std::string& key : series_wide) keys += (keys.empty() ? "" : ", ") + key;
    return Fail(meeting_result::kNotPermitted,
                keys + (series_wide.size() == 1 ? " belongs" : " belong") +
                    " to the whole series and cannot change for one occurrence; modify the series instead");
  }
  if (!OccurrenceEdit::HasOccurrenceFields(draft)) {
    return Fail(meeting_result::kInvalidParams,
                "an occurrence is changed by its times, subject, location or description, and none was given");
  }
  OccurrenceEdit::Apply(draft, *original, &r);
  const Result saved = Save(&r, MeetingChange{MeetingChange::Kind::kModified, r.meeting_id, period});
  if (saved.ok()) TLOG(6) << "meetings: modified occurrence " << period << " of meeting " << r.meeting_id;
  return saved;
}

// A meeting_id of 0 is never looked up. A negative period cancels the whole meeting. Otherwise the
// period must be an uncancelled start of the rule, and it is added to the cancelled set while any
// override it had is dropped.
MeetingService::Result MeetingService::Cancel(uint64_t meeting_id, int64_t period) {
  std::optional<MeetingRecord> found = meeting_id ? store_->Find(meeting_id) : std::nullopt;
  if (!found || found->cancelled) return Fail(meeting_result::kNotFound, "no meeting " + std::to_string(meeting_id));
  MeetingRecord r = std::move(*found);
  MeetingChange change{MeetingChange::Kind::kCancelled, meeting_id, -1};
  if (period >= 0) {
    std::vector<Occurrence> all;
    if (!r.rule || !MeetingOccurrences::RuleOccurrences(r, &all) ||
        std::none_of(all.begin(), all.end(), [&](const Occurrence& o) { return o.begin == period; }) ||
        r.cancelled_occurrences.count(period)) {
      return Fail(meeting_result::kNotFound, "meeting " + std::to_string(meeting_id) + " has no occurrence " +
                                                 std::to_string(period));
    }
    r.cancelled_occurrences.insert(period);
    r.occurrence_overrides.erase(period);
    // A series whose every occurrence is cancelled is gone as a whole.
    if (!MeetingOccurrences::Active(r).empty()) change = MeetingChange{MeetingChange::Kind::kOccurrenceCancelled, meeting_id, period};
  }
  if (change.kind == MeetingChange::Kind::kCancelled) r.cancelled = true;
  const Result saved = Save(&r, change);
  if (saved.ok()) {
    TLOG(6) << "meetings: cancelled meeting " << meeting_id << (period >= 0 ? " occurrence " + std::to_string(period) : "");
  }
  return saved;
}

// The modification time and sequence are bumped before the write, and CalendarText turns the
// sequence into the event's sequence. A failed write notifies nobody, though the caller's record
// keeps the bumped values.
MeetingService::Result MeetingService::Save(MeetingRecord* record, const MeetingChange& change) {
  record->last_modify_time = Now();
  ++record->sequence;
  std::string error;
  if (!store_->Update(*record, &error)) {
    TLOG(3) << "meetings: " << error;
    return Result{meeting_result::kStorageFailed, "the meeting could not be saved", record->meeting_id};
  }
  Notify(change);
  return Result{meeting_result::kOk, std::string(), record->meeting_id};
}

std::optional<MeetingRecord> MeetingService::Find(uint64_t meeting_id) const { return store_->Find(meeting_id); }

// The last path segment must be exactly nine digits and belong to a stored meeting. The whole URL
// must also equal JoinUrl of that code as configured now, so a URL that ends in /123456789 on
// another host gives 0.
uint64_t MeetingService::FindIdByJoinUrl(const std::string& url) const {
  const size_t slash = url.rfind('/');
  if (url.empty() || slash == std::string::npos) return 0;
  const std::string code = url.substr(slash + 1);
  if (code.size() != 9 || code.find_first_not_of("0123456789") != std::string::npos) return 0;
  const uint64_t id = store_->FindIdByCode(code);
  // Only this meeting's own link, on the portal host configured now.
  return id != 0 && ServiceSettings::JoinUrl(code) == url ? id : 0;
}

// Returns the requested period if it is active. Otherwise it returns the occurrence
// MeetingOccurrences::Next picks for now, then the last active one, and nullptr when none is
// active.
const ActiveOccurrence* MeetingService::Shown(const std::vector<ActiveOccurrence>& active, int64_t period) {
  if (period >= 0) {
    for (const ActiveOccurrence& a : active) {
      if (a.period == period) return &a;
    }
  }
  if (const ActiveOccurrence* next = MeetingOccurrences::Next(active, Now())) return next;
  return active.empty() ? nullptr : &active.back();
}

Variant MeetingService::Item(const MeetingRecord& record, int32_t data_source, int64_t period) const {
  const int64_t now = Now();
  const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(record);
  const ActiveOccurrence* shown = Shown(active, period);
  MeetingItemBuilder::Context context{now, Owner(), data_source};
  Variant item = MeetingItemBuilder::Build(record, active, shown, context);
  // The flag is set only when the requested period was found, not when Shown fell back to another
  // occurrence.
  if (period >= 0 && shown && shown->period == period) item.Set("is_recurring_single", true);
  return item;
}

MeetingService::PeriodPage MeetingService::Periods(const MeetingRecord& record, int64_t after_period) const {
  const int64_t now = Now();
  const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(record);
  size_t start = 0;
  // If after_period is no longer active (for example, it was cancelled meanwhile), the page skips
  // as many occurrences as begin at or before it.
  if (after_period >= 0) {
    auto it = std::find_if(active.begin(), active.end(), [&](const ActiveOccurrence& a) { return a.period == after_period; });
    start = it != active.end() ? static_cast<size_t>(it - active.begin()) + 1
                               : static_cast<size_t>(std::count_if(active.begin(), active.end(), [&](const ActiveOccurrence& a) {
                                   return a.begin <= after_period;
                                 }));
  }
  PeriodPage page{Variant::MakeArray(), false};
  size_t i = start;
  // Only unfinished occurrences (end after now) are listed, at most kPeriodPageSize of them;
  // has_more reports whether any unfinished one lies beyond the page.
  for (; i < active.size() && page.periods.Size() < kPeriodPageSize; ++i) {
    if (active[i].end <= now) continue;
    page.periods.Add(MeetingItemBuilder::Period(record, active[i], now));
  }
  for (; i < active.size(); ++i) {
    if (active[i].end > now) page.has_more = true;
  }
  return page;
}

MeetingService::ListPage MeetingService::ListByTime(int64_t cursor_begin, int64_t cursor_last_modify,
                                                    int64_t end_bound) const {
  struct Entry {
    int64_t begin;
    int64_t last_modify;
    uint64_t id;
    Variant item;
  };
  const int64_t now = Now();
  const OwnerProfile owner = Owner();
  std::vector<Entry> entries;
  for (const MeetingRecord& record : store_->LoadActive()) {
    const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(record);
    // Each meeting is placed by the occurrence Next picks at end_bound, with negative bounds
    // clamped to 0; a meeting with none is left out.
    const ActiveOccurrence* shown = MeetingOccurrences::Next(active, std::max(end_bound, int64_t(0)));
    if (!shown) continue;
    // The (begin, last modification) pair is compared lexicographically, so entries equal to the
    // cursor are skipped, which is why a page must not split a run of equal pairs.
    if (std::tie(shown->begin, record.last_modify_time) <= std::tie(cursor_begin, cursor_last_modify)) continue;
    MeetingItemBuilder::Context context{now, owner, data_source::kListByTime};
    entries.push_back(Entry{shown->begin, record.last_modify_time, record.meeting_id,
                            MeetingItemBuilder::Build(record, active, shown, context)});
  }
  // The id only makes the order total; the cursor does not include it.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.begin, a.last_modify, a.id) < std::tie(b.begin, b.last_modify, b.id);
  });
  ListPage page{Variant::MakeArray(), false};
  size_t taken = 0;
  // A page never ends inside a run of equal (begin, last modification): the next page starts
  // strictly after its last item, so splitting such a run would lose meetings.
  while (taken < entries.size() &&
         (taken < kListPageSize || (entries[taken].begin == entries[taken - 1].begin &&
                                    entries[taken].last_modify == entries[taken - 1].last_modify))) {
    page.items.Add(entries[taken].item);
    ++taken;
  }
  page.has_remaining = taken < entries.size();
  return page;
}

// Uses the shown occurrence's own subject and times; when none is active, the series' subject and
// stored times are used.
InvitationTexts MeetingService::Texts(const MeetingRecord& record, int64_t period) const {
  const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(record);
  const ActiveOccurrence* shown = Shown(active, period);
  if (!shown) return TextsAt(record, record.subject, record.begin_time, record.end_time);
  return TextsAt(record, record.TextsOf(shown->period).subject, shown->begin, shown->end);
}

InvitationTexts MeetingService::TextsAt(const MeetingRecord& record, const std::string& subject, int64_t begin,
                                        int64_t end) const {
  // The inviter is the host of an invitation, otherwise the owner.
  const std::string inviter = record.is_invitation ? record.host_nickname : Owner().nickname;
  return InvitationText::Build(record, subject, begin, end, ServiceSettings::JoinUrl(record.meeting_code), inviter);
}

// Builds an IcsEvent from the stored record and writes it with IcsWriter; a missing or cancelled
// meeting fails.
bool MeetingService::CalendarText(uint64_t meeting_id, std::string* ics, std::string* error) const {
  std::optional<MeetingRecord> found = store_->Find(meeting_id);
  if (!found || found->cancelled) {
    *error = "no meeting " + std::to_string(meeting_id);
    return false;
  }
  const MeetingRecord& r = *found;
  IcsEvent event;
  event.uid = r.ical_uid;
  event.sequence = r.sequence;
  event.zone_id = r.time_zone_id;
  event.begin = r.begin_time;
  event.end = r.end_time;
  event.created = r.created_time;
  event.last_modified = r.last_modify_time;
  event.subject = r.subject;
  event.url = ServiceSettings::JoinUrl(r.meeting_code);
  // Without a link the code is what invitees join with, so the location names it.
  const std::string where = event.url.empty() ? "Meeting code " + InvitationText::FormatCode(r.meeting_code) : event.url;
  // For example, location "Room 4" becomes "Room 4 - " followed by the link or code, and an empty
  // location becomes the link or code alone.
  const auto location = [&](const std::string& own) { return own.empty() ? where : own + " - " + where; };
  // The general invitation text is followed by the own description on a new line, and trailing
  // newlines are stripped, so a general text of "A\n" with no description gives "A".
  const auto description = [](const InvitationTexts& texts, const std::string& own) {
    std::string text = texts.general + (own.empty() ? "" : "\n" + own);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  };
  event.location = location(r.location);
  // The series' texts with the times of the occurrence the meeting shows now.
  const std::vector<ActiveOccurrence> active = MeetingOccurrences::Active(r);
  const ActiveOccurrence* shown = Shown(active, -1);
  event.description = description(shown ? TextsAt(r, r.subject, shown->begin, shown->end)
                                        : TextsAt(r, r.subject, r.begin_time, r.end_time),
                                  r.description);
  if (r.rule) {
    event.rule = r.rule;
    if (!MeetingOccurrences::RuleOccurrences(r, &event.occurrences)) {
      *error = "the series of meeting " + std::to_string(meeting_id) + " does not expand";
      return false;
    }
    // The cancelled set is ordered, so the periods reach the writer in ascending order.
    event.cancelled.assign(r.cancelled_occurrences.begin(), r.cancelled_occurrences.end());
    // Each modified occurrence announces its own times and texts.
    for (const auto& [original, o] : r.occurrence_overrides) {
      const MeetingTexts own = r.TextsOf(original);
      event.overrides.push_back(IcsEvent::Override{original, o.begin, o.end, own.subject, location(own.location),
                                                   description(TextsAt(r, own.subject, o.begin, o.end), own.description)});
    }
  }
  // Now() becomes the stamp of the written calendar text.
  return IcsWriter::Write(event, Now(), ics, error);
}

bool MeetingService::WriteCalendarFile(uint64_t meeting_id, const QString& path, std::string* error) const {
  std::string ics;
  if (!CalendarText(meeting_id, &ics, error)) return false;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any previous file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
    return false;
  }
  file.write(ics.data(), static_cast<qint64>(ics.size()));
  if (!file.commit()) {
    *error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

// Returns an empty QString on failure; for example, meeting 42 is written to 42.ics in
// calendar_dir_.
QString MeetingService::MakeCalendarFile(uint64_t meeting_id, std::string* error) const {
  if (!QDir().mkpath(calendar_dir_)) {
    *error = "cannot create " + calendar_dir_.toStdString();
    return QString();
  }
  // Named by the numeric id only: nothing a user typed becomes part of the path.
  const QString path = QDir(calendar_dir_).absoluteFilePath(QString::number(meeting_id) + ".ics");
  return WriteCalendarFile(meeting_id, path, error) ? path : QString();
}

// The store is read again, and a notice is relayed only if the meeting exists and its cancelled
// flag agrees with the notice. A kModified notice for a cancelled meeting, or a kCancelled notice
// for a live one, is dropped.
void MeetingService::OnExternalChange(const MeetingChange& change) {
  std::optional<MeetingRecord> found = store_->Find(change.meeting_id);
  const bool cancelled_kind = change.kind == MeetingChange::Kind::kCancelled;
  if (!found || found->cancelled != cancelled_kind) {
    TLOG(1) << "meetings: a change notice for meeting " << change.meeting_id << " does not match the store";
    return;
  }
  TLOG(6) << "meetings: meeting " << change.meeting_id << " was changed by another process";
  Notify(change);
}

void MeetingService::AddObserver(MeetingServiceObserver* observer) {
  // Null and already registered observers are ignored, so each observer is told once per change.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void MeetingService::RemoveObserver(MeetingServiceObserver* observer) {
  // Removing an observer that is not registered does nothing.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void MeetingService::Notify(const MeetingChange& change) {
  // A copy: an observer may remove itself while being told.
  const std::vector<MeetingServiceObserver*> observers = observers_;
  for (MeetingServiceObserver* o : observers) {
    // An observer removed by an earlier one during this round is skipped, and one added during the
    // round is not told this change.
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->OnMeetingChanged(change);
  }
}

}  // namespace tarvix::meeting_service
