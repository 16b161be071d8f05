// The form's time window, its start-time and end-time lists and its time zone.
#include <algorithm>
#include <limits>

#include "base/log/log.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/viewmodel/schedule_view_model.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace vm = schedule_vm;

namespace {

// Step in seconds that the default start and the earliest allowed start are floored to in the
// form's local zone.
constexpr int64_t kHalfHour = 1800;
// Durations offered by the end-time list: 15 min up to 23 h 45 min.
constexpr int kEndTimeChoices = 95;

// Seconds on the server clock. The default window and the past-start check of a loaded meeting are
// both taken from it.
int64_t ServerNow() { return util::time::GetServerTimestamp(util::time::kClockSeconds); }

// Zone offsets leave the form in minutes, the unit of the host's zone list.
int32_t ToMinutes(int32_t offset_seconds) { return offset_seconds / 60; }

}  // namespace

// ---------------------------------------------------------------- window

void ScheduleViewModel::InitDefaultDateInfo() {
  const int64_t now = ServerNow();
  // Floors now to the half hour in the form's zone. For example, at 10:17 local this gives 10:00.
  // That becomes the earliest start, the start becomes 10:30, and the end becomes 10:30 plus the
  // default duration.
  const int64_t half_hour = ScheduleTimeListBuilder::FloorToLocalStep(time_zone_rule_, now, kHalfHour);
  begin_min_time_ = half_hour;
  begin_time_ = half_hour + kHalfHour;
  end_time_ = begin_time_ + vm::kDefaultDuration;
  duration_ = end_time_ - begin_time_;
  // The end range is measured from the new start: one grid step after it up to
  // kEndMaxAfterNewStart after it.
  end_min_time_ = begin_time_ + vm::kGridStep;
  end_max_time_ = begin_time_ + vm::kEndMaxAfterNewStart;
  TLOG(6) << "default window: begin " << begin_time_ << ", end " << end_time_ << ", server time " << now;
  // Publishes the window, then rebuilds both time lists from the new values.
  PublishNewWindow();
}

// Applies a start and end chosen by the user, returning false on refusal. A refused change leaves
// every window field as it was and only publishes the error texts with the old window. An accepted
// change commits start, end, duration and end range, and clears the errors. The earliest start is
// never changed here.
bool ScheduleViewModel::UpdateDateInfo(int64_t begin, int64_t end, bool date_changed, bool time_changed) {
  // The start is checked before any sum with it, so every instant below stays within the year 9999.
  const std::string begin_error = ValidateBegin(begin);
  // The end is only checked once the start is valid, so a bad start leaves end_error empty and the
  // end range at zero.
  std::string end_error;
  int64_t end_min = 0;
  int64_t end_max = 0;
  if (begin_error.empty()) {
    end_min = begin + vm::kGridStep;
    end_max = begin + vm::kEndMaxAfterNewStart;
    // The end is replaced by start plus the default duration when neither date nor time is
    // flagged, or when it falls outside one step to kEndMaxAfterNewStart after the start. For
    // example, start 10:00 and end 09:30 gives an end of 10:00 plus the default duration.
    if ((!date_changed && !time_changed) || end < end_min || end > end_max) end = begin + vm::kDefaultDuration;
    // At or past the latest start, or past the latest end, the end is pinned to kLatestEnd.
    // ValidateEnd then refuses it if it is not after the start.
    if (!(begin < vm::kLatestBegin && end <= vm::kLatestEnd)) end = vm::kLatestEnd;
    end_error = ValidateEnd(begin, end, end_max);
  }
  if (!begin_error.empty() || !end_error.empty()) {
    TLOG(3) << "time window refused: begin " << begin << ", end " << end << ", begin min " << EffectiveBeginMin()
            << ", begin max " << EffectiveBeginMax() << ", end max " << EffectiveEndMax();
    begin_date_err_tips_ = begin_error;
    // The type is empty when only the end failed. Otherwise it is "date_error" when this call
    // changed the date and "time_error" when it did not.
    begin_date_err_type_ = begin_error.empty() ? "" : date_changed ? "date_error" : "time_error";
    end_date_err_tips_ = end_error;
    // The begin error wins the toast when both fail.
    ShowToast(begin_error.empty() ? end_error : begin_error);
    PublishTimeWindow();
    return false;
  }

  begin_time_ = begin;
  end_time_ = end;
  duration_ = end - begin;
  end_min_time_ = end_min;
  end_max_time_ = end_max;
  ClearWindowErrors();
  PublishNewWindow();
  return true;
}

// Loads the window of a meeting being modified from its stored start and end. Out-of-range values
// are logged and the call changes nothing.
void ScheduleViewModel::UpdateOldDateInfo(int64_t old_begin, int64_t old_end) {
  if (old_begin <= 0 || old_begin > vm::kLatestBegin || old_end <= 0 || old_end > vm::kLatestEnd) {
    TLOG(1) << "meeting_item is illegal! begin_time " << old_begin << ", end_time " << old_end;
    return;
  }
  const int64_t now = ServerNow();
  // An end before the start gives a zero duration rather than a negative one.
  const int64_t old_duration = std::max<int64_t>(0, old_end - old_begin);
  const int64_t previous_duration = duration_;
  int64_t begin = old_begin;
  int64_t begin_min = old_begin;
  // A start already past moves to today, keeping its local time of day. For example, a start of
  // yesterday 14:00 with now at today 09:10 becomes today 14:00, with the earliest start at today
  // 09:00.
  if (old_begin < now) {
    // Same wall-clock time of day, today in the form's zone.
    begin = ScheduleTimeListBuilder::FromLocalTime(time_zone_rule_,
                                                   ScheduleTimeListBuilder::LocalDate(time_zone_rule_, now),
                                                   ScheduleTimeListBuilder::SecondsOfDay(time_zone_rule_, old_begin));
    begin_min = ScheduleTimeListBuilder::FloorToLocalStep(time_zone_rule_, now, kHalfHour);
  }
  begin_time_ = begin;
  end_time_ = begin + old_duration;
  duration_ = old_duration;
  begin_min_time_ = begin_min;
  // Unlike a new start, the end range here counts from the earliest start, with the wider
  // kEndMaxAfterModifyLoad limit.
  end_min_time_ = begin_min + vm::kGridStep;
  end_max_time_ = begin_min + vm::kEndMaxAfterModifyLoad;
  modify_window_loaded_ = true;
  ClearWindowErrors();
  if (previous_duration != duration_) TLOG(6) << "duration changed : " << previous_duration << " -> " << duration_;
  PublishNewWindow();
}

void ScheduleViewModel::ClearWindowErrors() {
  begin_date_err_type_.clear();
  begin_date_err_tips_.clear();
  end_date_err_tips_.clear();
}

// The end list is rebuilt last, through UpdateDurationTip, after the start list and the recurring
// defaults.
void ScheduleViewModel::PublishNewWindow() {
  PublishTimeWindow();
  MakeBeginTimeDropList();
  UpdateRecurringCustomDefaultCheckedInfo();
  UpdateDurationTip();
}

// Returns the localized error text, or an empty string when the start lies within the effective
// bounds, which include the paid-meeting limits.
std::string ScheduleViewModel::ValidateBegin(int64_t begin) const {
  if (begin < EffectiveBeginMin()) return GetLocalizedString(vm::kStringBeginTimeTooEarly);
  if (begin > EffectiveBeginMax()) return GetLocalizedString(vm::kStringBeginTimeTooLate);
  return std::string();
}

std::string ScheduleViewModel::ValidateEnd(int64_t begin, int64_t end, int64_t end_max) const {
  // A positive paid limit narrows the end maximum, and kLatestEnd caps it below. An end that is
  // not after the start gets the same "too late" text.
  if (pay_max_time_ > 0) end_max = std::min(end_max, pay_max_time_);
  if (end > std::min(end_max, vm::kLatestEnd) || end <= begin) {
    return GetLocalizedString(vm::kStringEndTimeTooLate);
  }
  return std::string();
}

// pay_begin_min_time_ is never negative, so it only raises the minimum when the meeting's pay
// configuration set one.
int64_t ScheduleViewModel::EffectiveBeginMin() const { return std::max(begin_min_time_, pay_begin_min_time_); }

// A begin_max_time_ or pay_max_time_ of zero means no limit of its own; kLatestBegin always caps
// the result.
int64_t ScheduleViewModel::EffectiveBeginMax() const {
  int64_t max = vm::kLatestBegin;
  if (begin_max_time_ > 0) max = std::min(max, begin_max_time_);
  if (pay_max_time_ > 0) max = std::min(max, pay_max_time_);
  return max;
}

int64_t ScheduleViewModel::EffectiveEndMax() const {
  // A zero end_max_time_, as before any window is set, falls back to the latest allowed end.
  int64_t max = end_max_time_ > 0 ? end_max_time_ : vm::kLatestEnd;
  if (pay_max_time_ > 0) max = std::min(max, pay_max_time_);
  return std::min(max, vm::kLatestEnd);
}

// Start and end bounds go out as effective values, but the end minimum goes out raw. "err_tips"
// carries the begin error in preference to the end error. "duration_time" is clamped at zero,
// while the formatted "duration" is not.
Variant ScheduleViewModel::MakeTimeWindow() const {
  Variant window = Variant::MakeMap();
  window.Set("begin_time", begin_time_);
  window.Set("end_time", end_time_);
  window.Set("begin_min_time", EffectiveBeginMin());
  window.Set("begin_max_time", EffectiveBeginMax());
  window.Set("end_min_time", end_min_time_);
  window.Set("end_max_time", EffectiveEndMax());
  window.Set("begin_week_day", ScheduleTimeListBuilder::FormatWeekDay(time_zone_rule_, begin_time_));
  window.Set("end_week_day", ScheduleTimeListBuilder::FormatWeekDay(time_zone_rule_, end_time_));
  window.Set("begin_date_err_tips", begin_date_err_tips_);
  window.Set("begin_date_err_type", begin_date_err_type_);
  window.Set("end_date_err_tips", end_date_err_tips_);
  window.Set("err_tips", begin_date_err_tips_.empty() ? end_date_err_tips_ : begin_date_err_tips_);
  window.Set("duration", ScheduleTimeListBuilder::FormatDuration(end_time_ - begin_time_));
  window.Set("duration_time", std::max<int64_t>(0, end_time_ - begin_time_));
  return window;
}

void ScheduleViewModel::PublishTimeWindow() {
  const Variant window = MakeTimeWindow();
  SetPropValue(vm::kPropTimeWindow, window);
  // The zone property repeats the whole window and adds the zone offset in effect at the start, in
  // minutes, together with the zone id.
  Variant zone = window;
  zone.Set("time_zone_offset", ToMinutes(OffsetAt(begin_time_)));
  zone.Set("time_zone_id", time_zone_id_);
  SetPropValue(vm::kPropTimeZone, zone);
}

// ---------------------------------------------------------------- commands

void ScheduleViewModel::OnTimeChanged(int64_t begin, int64_t end, bool set_date, bool set_time) {
  // This change alone: an earlier date change must not tag a refused time as a date error.
  if (!UpdateDateInfo(begin, end, set_date, set_time)) return;
  // Only a change that was accepted reaches the extension, with the committed start and end.
  // "update_all" follows whether the date was set.
  Variant event = Variant::MakeMap();
  event.Set("event_type", "meeting_time_change");
  event.Set("set_date", set_date);
  event.Set("set_time", set_time);
  event.Set("update_all", set_date);
  event.Set("new_begin_time", begin_time_);
  event.Set("new_end_time", end_time_);
  FireExtensionEvent(vm::kEventCheckMeetingRoomSelected, event);
}

// Maps the entrance onto the date/time flag. "calendar" and "date_picker" count as a date change;
// "time_picker" and "time_list" count as a time change. Any other entrance, or a missing integer
// "time_stamp", is logged and ignored.
void ScheduleViewModel::HandleSelectBeginDateAction(const Variant& args) {
  const Variant* time_stamp = args.Find("time_stamp");
  if (!time_stamp || !time_stamp->IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'time_stamp'";
    return;
  }
  const std::string entrance = args.Get("entrance").GetString();
  bool set_date = false;
  if (entrance == "calendar") {
    analytics::LogEvent("schedule_meeting_start_time_calendar");
    set_date = true;
  } else if (entrance == "date_picker" || entrance == "time_picker") {
    analytics::LogEvent("schedule_meeting_edit_start_time");
    set_date = entrance == "date_picker";
  } else if (entrance == "time_list") {
    analytics::LogEvent("schedule_meeting_start_time_list_select");
  } else {
    TLOG(1) << "invalid entrance: " << entrance;
    return;
  }
  // An unsigned value past int64 is past every allowed start.
  const int64_t begin = time_stamp->GetInt64(std::numeric_limits<int64_t>::max());
  // The end moves with the start; the range rule of the update decides whether it stays.
  OnTimeChanged(begin, ScheduleTimeListBuilder::AddSeconds(begin, duration_), set_date, !set_date);
}

// Here "time_stamp" carries a duration in seconds. The end becomes the current start plus that
// duration, handled as a time change.
void ScheduleViewModel::HandleSelectDurationAction(const Variant& args) {
  const Variant* time_stamp = args.Find("time_stamp");
  if (!time_stamp || !time_stamp->IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'time_stamp'";
    return;
  }
  const int64_t duration = time_stamp->GetInt64(std::numeric_limits<int64_t>::max());
  OnTimeChanged(begin_time_, ScheduleTimeListBuilder::AddSeconds(begin_time_, duration), false, true);
}

void ScheduleViewModel::HandleShowBeginTimeListAction(const Variant& args) {
  // A bool argument sets the visibility; any other argument toggles it.
  begin_time_list_shown_ = args.IsBool() ? args.GetBoolean() : !begin_time_list_shown_;
  MakeBeginTimeDropList();
}

void ScheduleViewModel::HandleShowEndTimeListAction(const Variant& args) {
  end_time_list_shown_ = args.IsBool() ? args.GetBoolean() : !end_time_list_shown_;
  MakeEndTimeDropList();
}

// The index points into begin_time_choices_, which holds the starts last published by
// MakeBeginTimeDropList. The current duration is kept.
void ScheduleViewModel::HandleClickBeginTimeListItemAction(const Variant& args) {
  const int64_t index = ReadIndex(args);
  if (index < 0 || index >= static_cast<int64_t>(begin_time_choices_.size())) {
    TLOG(1) << "invalid index " << args.ToSafeString() << " of " << begin_time_choices_.size();
    return;
  }
  analytics::LogEvent("schedule_meeting_start_time_list_select");
  // The flag is cleared before the update, so the start list rebuilt by an accepted change is
  // published hidden.
  begin_time_list_shown_ = false;
  const int64_t begin = begin_time_choices_[static_cast<size_t>(index)];
  OnTimeChanged(begin, begin + duration_, false, true);
}

// The index points into the ends published by MakeEndTimeDropList. An accepted change rebuilds
// that list through PublishNewWindow.
void ScheduleViewModel::HandleClickEndTimeListItemAction(const Variant& args) {
  const int64_t index = ReadIndex(args);
  if (index < 0 || index >= static_cast<int64_t>(end_time_choices_.size())) {
    TLOG(1) << "invalid index " << args.ToSafeString() << " of " << end_time_choices_.size();
    return;
  }
  end_time_list_shown_ = false;
  OnTimeChanged(begin_time_, end_time_choices_[static_cast<size_t>(index)], false, true);
}

void ScheduleViewModel::HandleShowEndTimeSelectorAction(const Variant&) {
  Variant data = Variant::MakeMap();
  data.Set("begin_time", begin_time_);
  data.Set("end_time", end_time_);
  // The offset goes out as a decimal string of minutes. The zone id is sent only when the rule
  // follows a named zone, and is empty for a fixed offset.
  data.Set("time_zone_offset", std::to_string(ToMinutes(OffsetAt(begin_time_))));
  data.Set("time_zone_id", time_zone_rule_.follows_zone() ? time_zone_id_ : std::string());
  SetPropValue(vm::kPropEndTimeSelectorData, data);
  analytics::LogEvent("e#schedule_meeting#endtime#exposure");
}

void ScheduleViewModel::HandleSetEndTimeFromSelector(const Variant& args) {
  // The selector answers with an end in the range it offers; anything else is not its answer.
  const Variant* time = args.Find("time");
  int64_t end = 0;
  // Only an integer the framework can read as int64 passes, and it must lie one grid step to
  // kEndMaxAfterNewStart after the current start.
  if (!time || !time->IsInteger() || !ReadInteger(*time, &end) || end < begin_time_ + vm::kGridStep ||
      end > begin_time_ + vm::kEndMaxAfterNewStart) {
    TLOG(1) << "invalid param. " << args.ToSafeString();
    return;
  }
  if (!UpdateDateInfo(begin_time_, end, false, true)) return;
  // The selector gets back the committed end as local hour:minute text, plus the duration in
  // seconds and as text.
  Variant shown = Variant::MakeMap();
  shown.Set("time_text", ScheduleTimeListBuilder::FormatHourMinute(time_zone_rule_, end_time_));
  shown.Set("duration", duration_);
  shown.Set("duration_text", ScheduleTimeListBuilder::FormatDuration(duration_));
  SetPropValue(vm::kPropEndTimeFromSelector, shown);
}

// Resolves the zone in three steps. First a list entry whose id matches is used. Failing that, the
// first entry with the same minute offset is used, also matching "desc" when one is given. Failing
// that, the bare offset is applied with no id and index -1. The start instant stays the same; only
// its local presentation and the lists change.
void ScheduleViewModel::HandleSelectTimeZoneAction(const Variant& args) {
  if (!args.IsMap()) {
    TLOG(1) << "invalid params: " << args.ToSafeString();
    return;
  }
  int32_t index = -1;
  if (args.Has("time_zone_id")) index = FindTimeZoneIndex(args.Get("time_zone_id").GetString());
  // "offset" is in minutes, like the list's "time_zone_offset".
  int32_t offset = 0;
  const bool has_offset = args.Has("offset") && ReadZoneOffset(args.Get("offset"), &offset);
  if (index < 0 && has_offset) {
    const std::string desc = args.Get("desc").GetString();
    const Variant::Array empty;
    const Variant::Array& list = time_zone_list_.IsArray() ? time_zone_list_.AsArray() : empty;
    for (size_t i = 0; i < list.size(); ++i) {
      int32_t entry_offset = 0;
      if (ReadZoneOffset(list[i].Get("time_zone_offset"), &entry_offset) && entry_offset == offset &&
          (desc.empty() || list[i].Get("desc").GetString() == desc)) {
        index = static_cast<int32_t>(i);
        break;
      }
    }
  }
  if (index >= 0) {
    ApplyTimeZoneEntry(index);
  } else if (has_offset) {
    // A zone the host list does not know: its offset alone.
    ApplyTimeZone(std::string(), offset, -1);
  } else {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need a known 'time_zone_id' or 'offset'";
    return;
  }
  PublishTimeZoneRow();
  PublishTimeWindow();
  MakeBeginTimeDropList();
  UpdateDurationTip();
}

// ---------------------------------------------------------------- lists

void ScheduleViewModel::MakeBeginTimeDropList() {
  // Without a start there is nothing to build. begin_time_choices_ keeps its previous contents and
  // the property is not republished.
  if (begin_time_ <= 0) {
    TLOG(1) << "invalid param: begin time " << begin_time_;
    return;
  }
  // The builder refills begin_time_choices_, which the click handler indexes.
  Variant data = ScheduleTimeListBuilder::MakeStartTimeList(time_zone_rule_, begin_time_, &begin_time_choices_);
  data.Set("show", begin_time_list_shown_);
  SetPropValue(vm::kPropBeginTimeList, data);
}

void ScheduleViewModel::MakeEndTimeDropList() {
  end_time_choices_.clear();
  end_time_choices_.reserve(kEndTimeChoices);
  Variant list = Variant::MakeArray();
  int32_t select_index = -1;
  // The list holds 95 ends, at k grid steps after the start for k = 1..95. An end equal to the
  // current end becomes the selection; for example, an end three steps after the start gives
  // select_index 2.
  for (int k = 1; k <= kEndTimeChoices; ++k) {
    const int64_t offset = k * vm::kGridStep;
    const int64_t end = begin_time_ + offset;
    if (end == end_time_) select_index = k - 1;
    end_time_choices_.push_back(end);
    const std::string time_text = ScheduleTimeListBuilder::FormatHourMinute(time_zone_rule_, end);
    const std::string duration_text = ScheduleTimeListBuilder::FormatDuration(offset);
    Variant item = Variant::MakeMap();
    item.Set("text", time_text + " (" + duration_text + ")");
    item.Set("time_text", time_text);
    item.Set("duration_text", duration_text);
    item.Set("offset", offset);
    item.Set("time_stamp", end);
    list.Add(std::move(item));
  }
  Variant data = Variant::MakeMap();
  data.Set("list", std::move(list));
  data.Set("select_index", select_index);
  data.Set("show", end_time_list_shown_);
  // An end the list does not offer is shown as its own text.
  data.Set("custom_duration_text",
           select_index >= 0 ? std::string()
                             : ScheduleTimeListBuilder::FormatHourMinute(time_zone_rule_, end_time_) + " (" +
                                   ScheduleTimeListBuilder::FormatDuration(duration_) + ")");
  SetPropValue(vm::kPropEndTimeList, data);
}

// The duration tip is carried by the end list, so rebuilding that list is all it takes.
void ScheduleViewModel::UpdateDurationTip() { MakeEndTimeDropList(); }

// ---------------------------------------------------------------- time zone

int32_t ScheduleViewModel::OffsetAt(int64_t utc_seconds) const { return time_zone_rule_.OffsetAt(utc_seconds); }

// Returns the first entry whose "time_zone_id" equals the given id. An empty id, or a list that is
// not an array, gives -1.
int32_t ScheduleViewModel::FindTimeZoneIndex(const std::string& zone_id) const {
  if (zone_id.empty() || !time_zone_list_.IsArray()) return -1;
  const Variant::Array& list = time_zone_list_.AsArray();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].Get("time_zone_id").GetString() == zone_id) return static_cast<int32_t>(i);
  }
  return -1;
}

// The id, the offset, the list index and the rule are set together, so the published row and the
// computed times agree. An empty id stands for a fixed offset.
void ScheduleViewModel::ApplyTimeZone(const std::string& zone_id, int32_t offset, int32_t select_index) {
  time_zone_id_ = zone_id;
  time_zone_offset_ = offset;
  time_zone_select_index_ = select_index;
  time_zone_rule_ = ScheduleTimeZoneRule(zone_id, offset);
  TLOG(6) << "time zone: " << (zone_id.empty() ? std::string("(fixed)") : zone_id) << ", offset " << offset;
}

// The caller must pass an index inside time_zone_list_. A missing "time_zone_offset" silently uses
// the default offset; an unreadable one is logged and also uses the default.
void ScheduleViewModel::ApplyTimeZoneEntry(int32_t index) {
  const Variant entry = time_zone_list_.At(static_cast<size_t>(index));
  int32_t offset = vm::kDefaultTimeZoneOffset;
  const Variant* minutes = entry.Find("time_zone_offset");
  if (minutes && !ReadZoneOffset(*minutes, &offset)) {
    TLOG(1) << "invalid time_zone_offset " << minutes->ToSafeString() << " of zone '"
            << entry.Get("time_zone_id").GetString() << "', using UTC+8";
  }
  ApplyTimeZone(entry.Get("time_zone_id").GetString(), offset, index);
}

void ScheduleViewModel::PublishTimeZoneRow() {
  Variant row = Variant::MakeMap();
  row.Set("show", true);
  row.Set("list", time_zone_list_);
  row.Set("select_index", time_zone_select_index_);
  row.Set("time_zone_id", time_zone_id_);
  SetPropValue(vm::kPropTimeZoneRow, row);
}

// Asks the time zone model synchronously for its list. A failed call or a missing list leaves an
// empty array. The zone comes from the answer's "select_index" when that is in range, otherwise
// from its "time_zone_id", otherwise from the default fixed offset. Only the zone row is
// republished here.
void ScheduleViewModel::MakeTimeZoneDropList() {
  Variant params;
  const bool answered =
      framework::ModelImpl::P2PCall(vm::app_model::kTimeZone, vm::time_zone_call::kGetTimeZoneList, Variant(), &params);
  const Variant list = params.Get("time_zone_list");
  if (!answered || !params.IsMap()) {
    TLOG(3) << "no timezone_params";
  } else if (!list.IsArray() || list.Size() == 0) {
    TLOG(3) << "timezone_param is null";
  }
  time_zone_list_ = list.IsArray() ? list : Variant::MakeArray();

  int32_t index = params.Get("select_index").GetInt32(-1);
  if (index < 0 || index >= static_cast<int32_t>(time_zone_list_.Size())) {
    index = FindTimeZoneIndex(params.Get("time_zone_id").GetString());
  }
  if (index >= 0) {
    ApplyTimeZoneEntry(index);
  } else {
    ApplyTimeZone(std::string(), vm::kDefaultTimeZoneOffset, -1);
  }

  PublishTimeZoneRow();
}

void ScheduleViewModel::OnEventGetMeetingPayConfig(const Variant& data) {
  if (!data.IsMap()) {
    TLOG(1) << "params is nullptr";
    return;
  }
  const std::string item_id = IdText(modify_meeting_item_.Get("meeting_id"));
  // A config naming another meeting than the one being modified is ignored. When either side has
  // no id, it is applied.
  if (data.Has("meeting_id") && !item_id.empty() && IdText(data.Get("meeting_id")) != item_id) return;
  TLOG(6) << "meeting had pay, update begin max time";
  // Negative limits become zero, which the Effective* bounds treat as no limit. Only the window is
  // republished; the lists keep their old ranges.
  pay_begin_min_time_ = std::max<int64_t>(0, data.Get("begin_min_time").GetInt64(0));
  pay_max_time_ = std::max<int64_t>(0, data.Get("max_time").GetInt64(0));
  PublishTimeWindow();
}

}  // namespace schedule_meeting
