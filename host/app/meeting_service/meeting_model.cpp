/*
 * Routes numbered calls from the module to the shared MeetingService, answers each one
 * synchronously in output, and reports completion as events posted to the main looper. Schedule,
 * Modify and Cancel wrap the service call in BeginCall and EndCall. Any changes the service
 * reports through OnMeetingChanged in the meantime are held in deferred_ and announced only after
 * the completion event is queued. Changes that arrive outside a call become push events at once
 * through Announce and PushFor. Every event goes through Post, which does nothing if the model is
 * destroyed before the looper runs it.
 */
#include "meeting_service/meeting_model.h"

#include "base/log/log.h"
#include "base/threading/looper_thread.h"
#include "meeting_service/meeting_model_ids.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// Replaces *output with a fresh map holding "result" and adds "error_msg" only on failure. A null
// output means the caller wants no synchronous reply, and nothing is written.
void SetResult(Variant* output, int32_t result, const std::string& error_msg) {
  if (!output) return;
  Variant reply = Variant::MakeMap();
  reply.Set("result", result);
  if (result != meeting_result::kOk) reply.Set("error_msg", error_msg);
  *output = reply;
}

// Returns true so that Call reports the call as handled; callers return straight after it, before
// any event is posted.
bool Malformed(Variant* output, int call_id, const std::string& why) {
  TLOG(1) << "meeting model: call " << call_id << " refused: " << why;
  SetResult(output, meeting_result::kInvalidParams, why);
  return true;
}

// The caller's name for one schedule or modify request, handed back in that request's events.
constexpr char kRequestTokenKey[] = "request_token";

// Copies the request's bookkeeping keys into the event so the caller can match it.
void Echo(const Variant& input, Variant* event, std::initializer_list<const char*> keys) {
  // Keys absent from the request are left out of the event rather than set to null.
  for (const char* key : keys) {
    if (const Variant* v = input.Find(key)) event->Set(key, *v);
  }
}

// An optional non-negative integer member; false when present with another type or sign.
bool ReadCursor(const Variant& input, const char* key, int64_t* out) {
  const Variant* v = input.Find(key);
  // When the key is absent, *out keeps the value the caller set (0 in QueryListByTime).
  if (!v) return true;
  // Example: 5 is stored, while -5 or the string "5" makes the whole request malformed.
  if (!v->IsInteger() || v->GetInt64(-1) < 0) return false;
  *out = v->GetInt64();
  return true;
}

// The occurrence a call names: "current_period_id", else "period_id"; -1 for none.
int64_t RequestedPeriod(const Variant& input) {
  // A negative result from current_period_id (absent or unreadable) falls back to period_id, and
  // -1 comes out when neither reads.
  const int64_t current = MeetingRequest::ReadPeriodId(input.Get("current_period_id"));
  return current >= 0 ? current : MeetingRequest::ReadPeriodId(input.Get("period_id"));
}

}  // namespace

// Registers with the service so its changes reach OnMeetingChanged; the destructor unregisters
// from the same service_, which the shared_ptr keeps alive.
MeetingModel::MeetingModel(std::shared_ptr<MeetingService> service) : service_(std::move(service)) {
  service_->AddObserver(this);
}

MeetingModel::~MeetingModel() { service_->RemoveObserver(this); }

// Returns false only for an unknown call id; every handled call returns true, even when its result
// code is a failure.
bool MeetingModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case meeting_call::kSchedule:
      return Schedule(input, output);
    case meeting_call::kCancel:
      return Cancel(input, output);
    case meeting_call::kQueryById:
      return QueryById(input, output);
    case meeting_call::kQueryListByTime:
      return QueryListByTime(input, output);
    case meeting_call::kModify:
      return Modify(input, output);
    case meeting_call::kGetIcsFilePath:
      return GetIcsFilePath(input, output);
    case meeting_call::kGetShareContent:
      return GetShareContent(input, output);
    case meeting_call::kSetNextMeetingPrivate:
      return SetNextMeetingPrivate(input, output);
    case meeting_call::kIsPrivateMeetingAvailable:
      // Both settings queries answer synchronously and fire no event.
      if (output) *output = Variant(ServiceSettings::PrivateMeetingAvailable());
      return true;
    case meeting_call::kGetRecurringLimits:
      if (output) *output = ServiceSettings::RecurringLimits();
      return true;
    default:
      TLOG(1) << "meeting model: unknown call " << call_id;
      return false;
  }
}

// Starting from an empty deferred_ means EndCall announces only the changes reported during this
// call.
void MeetingModel::BeginCall() {
  in_call_ = true;
  deferred_.clear();
}

void MeetingModel::EndCall() {
  in_call_ = false;
  std::vector<MeetingChange> changes;
  // Swapping leaves deferred_ empty for the next call before the held changes are announced.
  changes.swap(deferred_);
  for (const MeetingChange& change : changes) {
    // A modification made through call 6 is announced by its own event 9 already.
    if (change.kind != MeetingChange::Kind::kModified) Announce(change);
  }
}

bool MeetingModel::Schedule(const Variant& input, Variant* output) {
  // BeginCall comes before the service call because the service may report the new meeting through
  // OnMeetingChanged while it runs; that push is held until event 1 has been posted.
  BeginCall();
  const MeetingService::Result result = service_->Schedule(input);
  // SetResult replaces output with a map, so meeting_id is added to that map afterwards.
  SetResult(output, result.result, result.error_msg);
  if (result.ok()) {
    if (output) output->Set("meeting_id", result.meeting_id);
    const std::optional<MeetingRecord> record = service_->Find(result.meeting_id);
    Variant event = Variant::MakeMap();
    Echo(input, &event, {kRequestTokenKey});
    event.Set("result", meeting_result::kOk);
    event.Set("meeting_id", result.meeting_id);
    // If the record cannot be read back, event 1 still goes out carrying only result, meeting_id
    // and any request_token.
    if (record) {
      const Variant item = service_->Item(*record, data_source::kQueryById);
      const InvitationTexts texts = service_->Texts(*record);
      Variant share = Variant::MakeMap();
      share.Set("general", texts.general);
      share.Set("simple", texts.simple);
      // share_info copies these fields from the item built for the query-by-id source.
      for (const char* key : {"meeting_id", "meeting_code", "formatted_meeting_code", "meeting_url", "subject"}) {
        share.Set(key, item.Get(key));
      }
      event.Set("meeting_item", item);
      event.Set("share_info", share);
    }
    Post(meeting_event::kScheduleComplete, event);
  }
  EndCall();
  return true;
}

bool MeetingModel::Modify(const Variant& input, Variant* output) {
  BeginCall();
  const MeetingService::Result result = service_->Modify(input);
  SetResult(output, result.result, result.error_msg);
  if (result.ok()) {
    const std::optional<MeetingRecord> record = service_->Find(result.meeting_id);
    // Reads only "period_id", unlike QueryById, which prefers "current_period_id". When it is
    // negative, -1 goes to Item and current_period_id is left out of the event.
    const int64_t period = MeetingRequest::ReadPeriodId(input.Get("period_id"));
    Variant event = Variant::MakeMap();
    Echo(input, &event, {kRequestTokenKey});
    event.Set("result", meeting_result::kOk);
    event.Set("meeting_id", result.meeting_id);
    if (record) event.Set("meeting_item", service_->Item(*record, data_source::kQueryById, period));
    if (period >= 0) event.Set("current_period_id", std::to_string(period));
    // The same map goes out as event 9 and then event 6. EndCall drops a kModified change reported
    // during this call, so event 9 is not fired a second time as a push.
    Post(meeting_event::kModifyComplete, event);
    Post(meeting_event::kModifyResult, event);
  }
  EndCall();
  return true;
}

bool MeetingModel::Cancel(const Variant& input, Variant* output) {
  const uint64_t id = MeetingRequest::ReadMeetingId(input.Get("meeting_id"));
  // The check runs before BeginCall, so a malformed request neither reaches the service nor posts
  // event 2.
  if (id == 0) return Malformed(output, meeting_call::kCancel, "meeting_id is missing or not a meeting id");
  int64_t period = -1;
  // The keys are read in this order, so a valid current_period_id overrides period_id. Null values
  // and empty strings are skipped, and period stays -1 when neither key is given.
  for (const char* key : {"period_id", "current_period_id"}) {
    const Variant v = input.Get(key);
    if (v.IsNull() || (v.IsString() && v.StringRef().empty())) continue;
    period = MeetingRequest::ReadPeriodId(v);
    // Example: period_id "abc" is refused here rather than treated as absent.
    if (period < 0) return Malformed(output, meeting_call::kCancel, std::string(key) + " is not a period id");
  }
  BeginCall();
  const MeetingService::Result result = service_->Cancel(id, period);
  SetResult(output, result.result, result.error_msg);
  // Event 2 is posted whether or not the service succeeded. meeting_state is set only on success,
  // and current_period_id is an empty string when no period was given.
  Variant event = Variant::MakeMap();
  event.Set("result", result.result);
  if (!result.ok()) event.Set("error_msg", result.error_msg);
  event.Set("meeting_id", id);
  event.Set("current_period_id", period >= 0 ? std::to_string(period) : std::string());
  if (result.ok()) event.Set("meeting_state", meeting_state::kCancelled);
  Post(meeting_event::kCancelComplete, event);
  EndCall();
  return true;
}

bool MeetingModel::SetNextMeetingPrivate(const Variant& input, Variant* output) {
  const Variant* is_private = input.Find("is_private");
  if (!is_private || !is_private->IsBool()) {
    return Malformed(output, meeting_call::kSetNextMeetingPrivate, "is_private is missing or not a bool");
  }
  // Only turning privacy on is checked against the setting; false is passed to the service
  // unchecked.
  if (is_private->GetBoolean() && !ServiceSettings::PrivateMeetingAvailable()) {
    TLOG(3) << "meeting model: private meetings are not offered; the next meeting stays as requested";
    SetResult(output, meeting_result::kNotPermitted, "private meetings are not offered");
    return true;
  }
  service_->SetNextMeetingPrivate(is_private->GetBoolean());
  TLOG(6) << "meeting model: next meeting private: " << is_private->GetBoolean();
  SetResult(output, meeting_result::kOk, std::string());
  return true;
}

bool MeetingModel::QueryById(const Variant& input, Variant* output) {
  const uint64_t id = MeetingRequest::ReadMeetingId(input.Get("meeting_id"));
  if (id == 0) return Malformed(output, meeting_call::kQueryById, "meeting_id is missing or not a meeting id");
  // period selects the occurrence the item shows, and after is the paging cursor for "periods".
  const int64_t period = RequestedPeriod(input);
  const int64_t after = MeetingRequest::ReadPeriodId(input.Get("last_period_id"));
  // The synchronous reply is kOk even for an unknown meeting; the real outcome arrives in event 3.
  SetResult(output, meeting_result::kOk, std::string());
  Variant event = Variant::MakeMap();
  Echo(input, &event, {"action", "purpose_type", "query_flags", "last_period_id"});
  event.Set("meeting_id", id);
  const std::optional<MeetingRecord> record = service_->Find(id);
  // A cancelled record is reported as not found, the same as a missing one.
  if (!record || record->cancelled) {
    event.Set("result", meeting_result::kNotFound);
    event.Set("error_msg", "no meeting " + std::to_string(id));
  } else {
    Variant item = service_->Item(*record, data_source::kQueryById, period);
    // Only a record with a rule gets a page of periods, which is set both inside the item and at
    // the event's top level.
    if (record->rule) {
      const MeetingService::PeriodPage page = service_->Periods(*record, after);
      item.Set("periods", page.periods);
      item.Set("has_more_periods", page.has_more);
      event.Set("periods", page.periods);
      event.Set("has_more_periods", page.has_more);
    }
    event.Set("result", meeting_result::kOk);
    event.Set("meeting_item", item);
  }
  Post(meeting_event::kQueryByIdComplete, event);
  return true;
}

bool MeetingModel::QueryListByTime(const Variant& input, Variant* output) {
  // A null input is accepted and queries with every cursor at 0.
  if (!input.IsMap() && !input.IsNull()) return Malformed(output, meeting_call::kQueryListByTime, "not a map");
  int64_t begin = 0, end = 0, last_modify = 0;
  if (!ReadCursor(input, "begin_time", &begin) || !ReadCursor(input, "end_time", &end) ||
      !ReadCursor(input, "last_modify_time", &last_modify)) {
    return Malformed(output, meeting_call::kQueryListByTime, "times must be non-negative integers");
  }
  // The argument order is begin, last_modify, end, which is not the order the request keys are
  // read in.
  const MeetingService::ListPage page = service_->ListByTime(begin, last_modify, end);
  SetResult(output, meeting_result::kOk, std::string());
  Variant event = Variant::MakeMap();
  Echo(input, &event, {"begin_time", "end_time", "last_modify_time"});
  event.Set("result", meeting_result::kOk);
  // clear_all is false when the request has none.
  event.Set("clear_all", input.Get("clear_all").GetBoolean(false));
  event.Set("meeting_list", page.items);
  event.Set("has_remaining_meetings", page.has_remaining);
  Post(meeting_event::kQueryListByTimeComplete, event);
  return true;
}

bool MeetingModel::GetIcsFilePath(const Variant& input, Variant* output) {
  // Accepts either a map holding meeting_id or the bare id as the whole input.
  const uint64_t id = MeetingRequest::ReadMeetingId(input.IsMap() ? input.Get("meeting_id") : input);
  if (id == 0) return Malformed(output, meeting_call::kGetIcsFilePath, "meeting_id is missing or not a meeting id");
  std::string error;
  const QString path = service_->MakeCalendarFile(id, &error);
  // An empty path means failure, and error carries the service's reason into error_msg.
  if (path.isEmpty()) {
    TLOG(3) << "meeting model: no calendar file for meeting " << id << ": " << error;
    SetResult(output, meeting_result::kNotFound, error);
    return true;
  }
  // On success output is the bare path string, not a result map.
  if (output) *output = Variant(path.toStdString());
  return true;
}

bool MeetingModel::GetShareContent(const Variant& input, Variant* output) {
  uint64_t id = MeetingRequest::ReadMeetingId(input.Get("meeting_id"));
  // Falls back to the join link only when meeting_id is absent; a meeting_id that is present but
  // unreadable is refused without trying meeting_url.
  if (id == 0 && input.Get("meeting_id").IsNull()) id = service_->FindIdByJoinUrl(input.Get("meeting_url").GetString());
  if (id == 0) {
    return Malformed(output, meeting_call::kGetShareContent, "neither a meeting id nor the join link of a meeting");
  }
  SetResult(output, meeting_result::kOk, std::string());
  Variant event = Variant::MakeMap();
  Echo(input, &event, {"share_type", "use_cache", "meeting_url", "current_period_id", "period_id"});
  event.Set("meeting_id", id);
  const std::optional<MeetingRecord> record = service_->Find(id);
  // This event uses the key "ret_code" where the others use "result".
  if (!record || record->cancelled) {
    event.Set("ret_code", meeting_result::kNotFound);
  } else {
    // An occurrence's share names its own subject and times.
    const InvitationTexts texts = service_->Texts(*record, RequestedPeriod(input));
    event.Set("ret_code", meeting_result::kOk);
    event.Set("general", texts.general);
    event.Set("simple", texts.simple);
    // One text by its name: "summary" (or "simple") is the short one, anything else the full one.
    const std::string type = input.Get("share_type").GetString();
    event.Set("msg", type == "summary" || type == "simple" ? texts.simple : texts.general);
    // Rebuilt from the record's meeting code, this overwrites the meeting_url echoed from the
    // request.
    event.Set("meeting_url", ServiceSettings::JoinUrl(record->meeting_code));
  }
  Post(meeting_event::kShareContent, event);
  return true;
}

void MeetingModel::OnMeetingChanged(const MeetingChange& change) {
  // Changes reported while one of this model's own calls is running are held, so their pushes
  // follow that call's completion event.
  if (in_call_) {
    deferred_.push_back(change);
    return;
  }
  Announce(change);
}

void MeetingModel::Announce(const MeetingChange& change) {
  int event_id = 0;
  // PushFor leaves event_id at 0 for a change that makes no push, and then nothing is posted.
  Variant push = PushFor(change, &event_id);
  if (event_id) Post(event_id, std::move(push));
}

Variant MeetingModel::PushFor(const MeetingChange& change, int* event_id) const {
  *event_id = 0;
  Variant push = Variant::MakeMap();
  push.Set("meeting_id", change.meeting_id);
  // A whole-meeting cancel needs no record lookup, so it is pushed even when Find no longer
  // returns the meeting.
  if (change.kind == MeetingChange::Kind::kCancelled) {
    *event_id = meeting_event::kMeetingGonePush;
    push.Set("state", meeting_state::kCancelled);
    push.Set("meeting_state", meeting_state::kCancelled);
    push.Set("reason", "cancelled");
    return push;
  }
  const std::optional<MeetingRecord> record = service_->Find(change.meeting_id);
  // For any other kind, a meeting that is gone or cancelled makes no push.
  if (!record || record->cancelled) return Variant();
  const Variant item = service_->Item(*record, data_source::kQueryById);
  push.Set("result", meeting_result::kOk);
  push.Set("meeting_item", item);
  push.Set("state", item.Get("state"));
  switch (change.kind) {
    case MeetingChange::Kind::kCreated:
      *event_id = meeting_event::kSchedulePush;
      push.Set("create_type", record->create_type);
      push.Set("is_schedule_it_meeting", 0);
      break;
    case MeetingChange::Kind::kInvited:
      *event_id = meeting_event::kInviteePush;
      break;
    case MeetingChange::Kind::kModified:
      *event_id = meeting_event::kModifyComplete;
      break;
    case MeetingChange::Kind::kOccurrenceCancelled:
      *event_id = meeting_event::kMeetingItemPush;
      push.Set("period_id", std::to_string(change.period));
      for (const char* key : {"subject", "meeting_type", "recurring_rule", "begin_time", "end_time",
                              "last_modify_time", "current_period_id"}) {
        push.Set(key, item.Get(key));
      }
      push.Set("meeting_state", item.Get("state"));
      break;
    case MeetingChange::Kind::kCancelled:
      break;
  }
  return push;
}

void MeetingModel::Post(int event_id, Variant data) {
  // A weak reference lets a queued event do nothing once the model is destroyed. This works only
  // if the model is owned by a shared_ptr; otherwise weak_from_this is empty and no event ever
  // fires.
  std::weak_ptr<framework::ModelImpl> weak = weak_from_this();
  base::threading::LooperThread::MainLooper()->PostTask([weak, event_id, data = std::move(data)] {
    if (std::shared_ptr<framework::ModelImpl> self = weak.lock()) self->FireEvent(event_id, data);
  });
}

}  // namespace tarvix::meeting_service
