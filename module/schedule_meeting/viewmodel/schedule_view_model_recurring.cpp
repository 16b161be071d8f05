/*
 * Edits and shows the recurrence rule of the schedule form. UI commands, route params, loaded
 * meetings and answers from pop-up pages all write to recurring_state_: the repeat type, the
 * custom step, frequency, month type and checked lists, and the series end as a date or a count.
 * Most paths check their input, change the state, set the rule_touched, until_rule_touched or
 * until_changed flags, and then call PublishRecurringInfo, which rebuilds every recurrence prop
 * from the state. SetRecurringType is the shared path. It refreshes the count limit, sends the
 * period flag and its events, and recomputes the end date before publishing. MakeRecurringRule
 * turns the state back into the rule map.
 */
#include <algorithm>

#include <QDate>

#include "base/log/log.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"
#include "schedule_meeting/viewmodel/schedule_recurring_calendar.h"
#include "schedule_meeting/viewmodel/schedule_recurring_texts.h"
#include "schedule_meeting/viewmodel/schedule_view_model.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/common/meeting_util.h"
#include "sdk/localization/localized_string.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace analytics = tarvix_common::utils::analytics;
namespace utils = tarvix_common::utils;
namespace text = recurring_text;
namespace vm = schedule_vm;

namespace {

// These two bounds set the range of repeat types that commands accept. MakeRecurringRuleList walks
// the same range, so it builds one list item for each type in it.
constexpr int32_t kTypeMin = utils::kRecurringNone;
constexpr int32_t kTypeMax = utils::kRecurringCustom;
// "action" of the until-count command.
constexpr int32_t kUntilTimesSet = 0;
// Add and sub move the count by one. Set takes a typed "value" instead.
constexpr int32_t kUntilTimesAdd = 1;
constexpr int32_t kUntilTimesSub = 2;

// An integer argument, given as a number or as {key: number}.
bool ReadKeyedInteger(const Variant& args, const char* key, int64_t* out) {
  // A map is read by key, and anything else is taken as the number itself, so both {weekday: 3}
  // and 3 are accepted.
  const Variant& value = args.IsMap() ? args.Get(key) : args;
  // Bools and other non-integers are rejected. On failure *out is left as it was.
  if (!value.IsInteger()) return false;
  *out = value.GetInt64();
  return true;
}

// The ordinal week of the month of a day (1..4, 5 for days 29..31), as the day mask counts it.
uint32_t WeekOfMonth(const QDate& day) { return static_cast<uint32_t>((day.day() - 1) / 7 + 1); }

}  // namespace

// ---------------------------------------------------------------- commands

void ScheduleViewModel::HandleSetPeriodMeetingAction(const Variant& args) {
  // Either a bool or an integer is accepted, and both are read through GetBoolean.
  if (!args.IsBool() && !args.IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need a bool";
    return;
  }
  const bool on = args.GetBoolean();
  // The rule is marked as touched even when the switch already matches the type.
  recurring_state_.rule_touched = true;
  // Turning the switch on from no repeat picks daily. SetRecurringType publishes by itself, which
  // is why this branch returns early.
  if (on && recurring_state_.recurring_type == utils::kRecurringNone) {
    SetRecurringType(utils::kRecurringDaily);
    return;
  }
  // Turning the switch off from any type resets the type to none.
  if (!on && recurring_state_.recurring_type != utils::kRecurringNone) {
    SetRecurringType(utils::kRecurringNone);
    return;
  }
  // Only reached when the switch already agrees with the type, so only the period flag and its
  // events are sent again before the form republishes.
  SetPeriodMeeting(on);
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectRecurringTypeAction(const Variant& args) {
  int64_t type = 0;
  // A type outside kTypeMin..kTypeMax is rejected before any state changes.
  if (!ReadKeyedInteger(args, "recurring_type", &type) || type < kTypeMin || type > kTypeMax) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need a recurring type from -1 to 5";
    return;
  }
  recurring_state_.rule_touched = true;
  SetRecurringType(static_cast<int32_t>(type));
  // The event is logged for every accepted selection, including those passed on by
  // OnSelectRecurringCustom and OnMeetingRoomPeriodSelectCommand.
  analytics::LogEvent("mainpage_schedulemeetingpage_periodicmeeting_repetitionfrequencyselect_null_null_schedule");
}

void ScheduleViewModel::HandleSelectPeriodRecurringStepAction(const Variant& args) {
  uint32_t step = 0;
  if (!ReadUint32(args, &step)) {
    TLOG(1) << "illegal step params: " << args.ToSafeString();
    return;
  }
  // The step is held between 1 and the current frequency's limit. For example, with a limit of 12,
  // a step of 20 becomes 12 and a step of 0 becomes 1.
  const uint32_t limit = GetRecurringStepLimit(recurring_state_.custom_frequency);
  recurring_state_.custom_step = std::clamp<uint32_t>(step, 1, limit);
  recurring_state_.rule_touched = true;
  PublishRecurringStepList();
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectPeriodRecurringFrequencyAction(const Variant& args) {
  uint32_t frequency = 0;
  // Since the value is unsigned, only the upper bound kRecurringCustomMonth needs a check.
  if (!ReadUint32(args, &frequency) || frequency > static_cast<uint32_t>(utils::kRecurringCustomMonth)) {
    TLOG(1) << "illegal frequency params: " << args.ToSafeString();
    return;
  }
  recurring_state_.custom_frequency = static_cast<int32_t>(frequency);
  recurring_state_.rule_touched = true;
  const uint32_t limit = GetRecurringStepLimit(recurring_state_.custom_frequency);
  // The stored step is clamped again because the new frequency may allow fewer steps than the old
  // one.
  recurring_state_.custom_step = std::clamp<uint32_t>(recurring_state_.custom_step, 1, limit);
  // The count limit depends on the frequency, so it is refreshed before anything is published.
  RefreshUntilTimesLimit();
  PublishRecurringStepList();
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectPeriodRecurringCustomMonthTypeAction(const Variant& args) {
  uint32_t month_type = 0;
  // Month types above kRecurringCustomMonthByWeekday are rejected.
  if (!ReadUint32(args, &month_type) || month_type > utils::kRecurringCustomMonthByWeekday) {
    TLOG(1) << "illegal month type params: " << args.ToSafeString();
    return;
  }
  recurring_state_.custom_month_type = month_type;
  recurring_state_.rule_touched = true;
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectPeriodRecurringCheckedAction(const Variant& args) {
  const int32_t frequency = recurring_state_.custom_frequency;
  // The frequency is read here only to choose the log message.
  const char* illegal =
      frequency == utils::kRecurringCustomMonth ? "illegal month checked params: " : "illegal week checked params: ";
  const Variant* index = args.Find("index");
  const Variant* checked = args.Find("checked");
  // Both "index" and "checked" are required. "checked" may be a bool or an integer.
  if (!index || !index->IsInteger() || !checked || (!checked->IsBool() && !checked->IsInteger())) {
    TLOG(1) << illegal << args.ToSafeString();
    return;
  }
  // A non-integer index reads as -1, which the range check in SetRecurringChecked rejects.
  SetRecurringChecked(index->GetInt32(-1), checked->GetBoolean());
}

void ScheduleViewModel::HandleSelectRecurringWeekdayAction(const Variant& args) {
  int64_t index = 0;
  if (!ReadKeyedInteger(args, "weekday", &index)) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'weekday'";
    return;
  }
  const int32_t frequency = recurring_state_.custom_frequency;
  const int i = static_cast<int>(index);
  // Flips the entry for the current frequency. SetRecurringChecked then checks the range and the
  // start-day rule.
  SetRecurringChecked(i, !recurring_state_.IsChecked(frequency, i));
}

void ScheduleViewModel::HandleShowRecurringRuleList(const Variant&) {
  Variant list = Variant::MakeMap();
  // The current type is sent along so the view can mark it in the list.
  list.Set("selected_rule_type", recurring_state_.recurring_type);
  list.Set("rule_list", MakeRecurringRuleList());
  SetPropValue(vm::kPropRecurringRuleList, list);
}

void ScheduleViewModel::HandleShowUntilRuleList(const Variant&) {
  // The end date is derived first so the list subtitles and the published bounds use a current
  // date.
  EnsureUntilDate();
  Variant list = Variant::MakeMap();
  list.Set("selected_rule_type", recurring_state_.until_type);
  list.Set("rule_list", MakeUntilRuleList());
  SetPropValue(vm::kPropUntilRuleList, list);
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectUntilDateAction(const Variant& args) {
  int64_t date = 0;
  // The date must be a positive integer timestamp.
  if (!ReadKeyedInteger(args, "until_date", &date) || date <= 0) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need an until date";
    return;
  }
  QDate min_day;
  QDate max_day;
  // The bounds run from the start day to the day of the last occurrence the count limit allows.
  UntilDateBounds(&min_day, &max_day);
  const QDate day = ScheduleTimeListBuilder::LocalDate(time_zone_rule_, date);
  // A day out of range leaves the state unchanged. The form still republishes so the picker shows
  // the stored date again.
  if (day < min_day || day > max_day) {
    TLOG(1) << "until date " << date << " outside " << text::DateText(min_day) << " .. " << text::DateText(max_day);
    PublishRecurringInfo();
    return;
  }
  recurring_state_.until_date = date;
  // until_rule_touched stops EnsureUntilDate from replacing this pick with a date derived from the
  // count.
  recurring_state_.until_rule_touched = true;
  recurring_state_.until_changed = true;
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleSelectUntilTypeAction(const Variant& args) {
  int64_t type = 0;
  // Only the date type or the count type is accepted.
  if (!ReadKeyedInteger(args, "until_type", &type) || (type != kUntilTypeDate && type != kUntilTypeTimes)) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need until type 0 or 1";
    return;
  }
  recurring_state_.until_type = static_cast<int32_t>(type);
  // Only choosing the date marks the date as the user's own. Choosing the count leaves the date
  // derived from the count.
  if (type == kUntilTypeDate) recurring_state_.until_rule_touched = true;
  recurring_state_.until_changed = true;
  // The end date is recomputed for the new end type before the form publishes.
  EnsureUntilDate();
  PublishRecurringInfo();
}

void ScheduleViewModel::HandleUntilTimesAction(const Variant& args) {
  const Variant* action = args.Find("action");
  if (!action || !action->IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'action'";
    return;
  }
  // A limit that is not positive falls back to kDefaultUntilTimesLimit. UntilDateBounds and
  // PublishRecurringInfo use the same fallback.
  const int32_t limit = recurring_state_.until_times_limit > 0 ? recurring_state_.until_times_limit
                                                                 : kDefaultUntilTimesLimit;
  int32_t times = recurring_state_.until_times;
  switch (action->GetInt32(-1)) {
    case kUntilTimesAdd:
      // Add stops at the limit, so the count never grows past it by stepping.
      if (times < limit) ++times;
      break;
    // A count of 1 is left as it is. For example, a stored count of 150 with a limit of 100 goes
    // to 100 on the first sub.
    case kUntilTimesSub:
      // A stored count above today's limit comes down to it once the user edits it.
      if (times >= 2) times = std::min(times - 1, limit);
      break;
    case kUntilTimesSet: {
      const Variant* value = args.Find("value");
      int64_t typed = 0;
      if (!value || !ReadInteger(*value, &typed)) {
        TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'value'";
        return;
      }
      // The typed value is clamped as a 64-bit number before narrowing. For example, 0 gives 1 and
      // 500 with a limit of 100 gives 100.
      times = static_cast<int32_t>(std::clamp<int64_t>(typed, 1, limit));
      break;
    }
    // An unknown action leaves the count and all flags untouched.
    default:
      TLOG(1) << "invalid params: " << args.ToSafeString() << "; unknown action";
      return;
  }
  recurring_state_.until_times = times;
  // until_changed marks the end as edited, so EnsureUntilDate stops keeping a loaded series'
  // stored date.
  recurring_state_.until_changed = true;
  PublishRecurringInfo();
}

void ScheduleViewModel::OnSelectRecurringCustom(const Variant& args) {
  // The answer is applied only when the custom type was selected. Otherwise nothing changes.
  if (args.Get("selected_rule_type").GetInt32(-1) != utils::kRecurringCustom) {
    TLOG(6) << "custom rule not applied, selected_rule_type: " << args.Get("selected_rule_type").ToSafeString();
    return;
  }
  SetPropValue(vm::kPropRecurringCustomApplied, Variant());
  // The frequency first: the step is held to the limit of the frequency it comes with.
  if (args.Has("recurring_frequency")) HandleSelectPeriodRecurringFrequencyAction(args.Get("recurring_frequency"));
  if (args.Has("recurring_step")) HandleSelectPeriodRecurringStepAction(args.Get("recurring_step"));
  if (args.Has("recurring_month_type")) HandleSelectPeriodRecurringCustomMonthTypeAction(args.Get("recurring_month_type"));
  if (args.Has("recurring_checked_states")) ApplyRecurringCheckedStates(args.Get("recurring_checked_states"));
  // The type is set last so that it is published with all the custom settings already in place.
  // The plain integer matches the number form that ReadKeyedInteger accepts.
  HandleSelectRecurringTypeAction(Variant(utils::kRecurringCustom));
}

void ScheduleViewModel::OnMeetingRoomPeriodSelectCommand(const Variant& args) {
  // The whole map is passed on, and ReadKeyedInteger reads "recurring_type" from it.
  if (!args.Has("recurring_type")) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'recurring_type'";
    return;
  }
  HandleSelectRecurringTypeAction(args);
}

// Limits that come from the config can change at run time, so the count limit, the step list and
// the texts are rebuilt.
void ScheduleViewModel::OnEventPeriodMeetingConfigChanged(const Variant&) {
  TLOG(6) << "period meeting config changed, limits read again";
  RefreshUntilTimesLimit();
  PublishRecurringStepList();
  PublishRecurringInfo();
}

// ---------------------------------------------------------------- loading

void ScheduleViewModel::ApplyRecurringRouteParams(const Variant& params) {
  // Each param is optional. An invalid one is logged and skipped while the others are still
  // applied.
  int64_t value = 0;
  if (params.Has("recurring_type")) {
    if (ReadInteger(params.Get("recurring_type"), &value) && value >= kTypeMin && value <= kTypeMax) {
      // The type goes through SetRecurringType so that the limit, the period flag and the events
      // follow it.
      SetRecurringType(static_cast<int32_t>(value));
    } else {
      TLOG(1) << "invalid params: recurring_type " << params.Get("recurring_type").ToSafeString();
    }
  }
  if (params.Has("until_type")) {
    if (ReadInteger(params.Get("until_type"), &value) && (value == kUntilTypeDate || value == kUntilTypeTimes)) {
      recurring_state_.until_type = static_cast<int32_t>(value);
    } else {
      TLOG(1) << "invalid params: until_type " << params.Get("until_type").ToSafeString();
    }
  }
  if (params.Has("until_date")) {
    if (ReadInteger(params.Get("until_date"), &value) && value > 0) {
      recurring_state_.until_date = value;
      // A date from the route counts as chosen, so EnsureUntilDate keeps it, only clamping it to
      // the bounds.
      recurring_state_.until_rule_touched = true;
    } else {
      TLOG(1) << "invalid params: until_date " << params.Get("until_date").ToSafeString();
    }
  }
  if (params.Has("until_times")) {
    if (ReadInteger(params.Get("until_times"), &value) && value >= 1) {
      // Counts above INT32_MAX are capped before narrowing to 32 bits.
      recurring_state_.until_times = static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
      // The current limit is applied again now that the count has changed.
      recurring_state_.SetUntilTimesLimit(recurring_state_.until_times_limit);
    } else {
      TLOG(1) << "invalid params: until_times " << params.Get("until_times").ToSafeString();
    }
  }
  // The end date is derived only after all params are in, since it depends on the type and the
  // count.
  EnsureUntilDate();
  PublishRecurringInfo();
}

void ScheduleViewModel::LoadRecurringRule(const Variant& meeting_item, const Variant& recurring_rule) {
  // The flag is reset on every load, so only the latest rule decides it.
  recurring_state_.stored_rule_unreadable = false;
  // A null rule or an empty map means no recurrence. If the meeting's type says recurring anyway,
  // the rule is flagged as unreadable, but the form still opens without recurrence.
  if (recurring_rule.IsNull() || (recurring_rule.IsMap() && recurring_rule.Size() == 0)) {
    if (meeting_item.Get("meeting_type").GetInt32(-1) == utils::kMeetingTypeRecurring) {
      TLOG(1) << "meeting recurring_rule is illegal: a series without one";
      recurring_state_.stored_rule_unreadable = true;
    }
    recurring_state_.loaded_from_meeting = false;
    SetRecurringType(utils::kRecurringNone);
    return;
  }
  std::string error;
  // On failure the code returns without setting the type or publishing, leaving the state as
  // LoadStoredRule left it.
  if (!recurring_state_.LoadStoredRule(recurring_rule, &error)) {
    TLOG(1) << "meeting recurring_rule is illegal: " << error;
    recurring_state_.stored_rule_unreadable = true;
    return;
  }
  recurring_state_.stored_creator_time_zone = meeting_item.Get("creator_time_zone").GetString();
  // The default checked indexes move to begin_time_'s weekday and day before the type is applied,
  // so the checked lists hold the start day.
  UpdateRecurringCustomDefaultCheckedInfo();
  // The loaded type is applied again to refresh the limit, the period flag and the end date.
  SetRecurringType(recurring_state_.recurring_type);
  // The form may be opened on any occurrence of the series: the stored days hold from its day on.
  recurring_state_.RememberLoadedDays(begin_time_);
  PublishRecurringStepList();
  PublishRecurringInfo();
}

// The new defaults are begin_time_'s weekday index and its zero-based day of the month, so the
// 15th gives 14. An invalid date gives 0.
void ScheduleViewModel::UpdateRecurringCustomDefaultCheckedInfo() {
  const int old_week = default_recurring_custom_week_checked_index_;
  const int old_month = default_recurring_custom_month_checked_index_;
  const QDate day = ScheduleTimeListBuilder::LocalDate(time_zone_rule_, begin_time_);
  const int new_week = ScheduleTimeListBuilder::WeekDay(time_zone_rule_, begin_time_);
  const int new_month = day.isValid() ? day.day() - 1 : 0;
  TLOG(6) << "old_default_week_checked_index:" << old_week << ", old_default_month_checked_index:" << old_month
          << ", new_default_week_checked_index:" << new_week << ", new_default_month_checked_index:" << new_month;
  // FollowStartDay gets both the old and the new indexes so the checked lists can move along with
  // the start day.
  recurring_state_.FollowStartDay(old_week, new_week, old_month, new_month);
  default_recurring_custom_week_checked_index_ = new_week;
  default_recurring_custom_month_checked_index_ = new_month;
  // The derived end date depends on the start day, so it is recomputed here.
  EnsureUntilDate();
  PublishRecurringInfo();
}

// ---------------------------------------------------------------- state changes

void ScheduleViewModel::SetRecurringType(int32_t type) {
  // The limit is refreshed first because EnsureUntilDate and UntilDateBounds read
  // until_times_limit.
  recurring_state_.recurring_type = type;
  RefreshUntilTimesLimit();
  SetPeriodMeeting(type != utils::kRecurringNone);
  EnsureUntilDate();
  PublishRecurringStepList();
  PublishRecurringInfo();
}

void ScheduleViewModel::SetPeriodMeeting(bool on) {
  // Both extension events are fired on every call, even when the flag does not change.
  is_period_meeting_ = on;
  // Turning the series on makes the view ask for the series-end list (command 612775466).
  SetPropValue(vm::kPropShowUntilRuleTrigger, Variant(on));
  Variant room = Variant::MakeMap();
  room.Set("event_type", "period_meeting_change");
  room.Set("is_period", on);
  FireExtensionEvent(vm::kEventCheckMeetingRoomSelected, room);
  Variant period = Variant::MakeMap();
  period.Set("is_period", on);
  FireExtensionEvent(vm::kEventPeriodScheduleMeeting, period);
}

// The count limit depends on both the repeat type and the custom frequency.
void ScheduleViewModel::RefreshUntilTimesLimit() {
  recurring_state_.SetUntilTimesLimit(
      GetRecurringUntilTimesLimit(recurring_state_.recurring_type, recurring_state_.custom_frequency));
}

// Returns true only when a checked state actually changed.
bool ScheduleViewModel::SetRecurringChecked(int index, bool checked) {
  const int32_t frequency = recurring_state_.custom_frequency;
  const bool week = frequency == utils::kRecurringCustomWeek;
  const size_t count = week ? kWeekDayCount : kMonthDayCount;
  // The day frequency has no checked list. The index must fall within the weekday count or the
  // month-day count.
  if (frequency == utils::kRecurringCustomDay || index < 0 || static_cast<size_t>(index) >= count) {
    TLOG(1) << (week ? "illegal week checked params: " : "illegal month checked params: ") << index;
    return false;
  }
  const int start_index = week ? default_recurring_custom_week_checked_index_ : default_recurring_custom_month_checked_index_;
  // The start day cannot be unchecked. The toast names the weekday, or the 1-based day (index 14
  // gives 15), and the form republishes so the view shows the day checked again.
  if (!checked && index == start_index) {
    const std::string toast =
        week ? utils::FormatString(text::kStartDayWeekToast, {Variant(utils::GetFullWeakdayText(index))})
             : utils::FormatString(text::kStartDayMonthToast, {Variant(index + 1)});
    ShowToast(toast);
    PublishRecurringInfo();
    return false;
  }
  // SetChecked returns false when the entry already holds this state.
  if (!recurring_state_.SetChecked(frequency, index, checked)) {
    TLOG(6) << "no need set checked states";
    return false;
  }
  recurring_state_.rule_touched = true;
  PublishRecurringInfo();
  return true;
}

void ScheduleViewModel::ApplyRecurringCheckedStates(const Variant& states) {
  const int32_t frequency = recurring_state_.custom_frequency;
  const bool week = frequency == utils::kRecurringCustomWeek;
  const size_t count = week ? kWeekDayCount : kMonthDayCount;
  const char* illegal = week ? "illegal week checked params: " : "illegal month checked params: ";
  if (frequency == utils::kRecurringCustomDay) {
    TLOG(6) << "no need set checked states";
    return;
  }
  // The list must have exactly one entry for each weekday, or for each month day.
  if (!states.IsArray() || states.Size() != count) {
    TLOG(1) << illegal << states.ToSafeString();
    return;
  }
  // Every entry is checked before any is applied, so one bad entry leaves all the states
  // unchanged.
  for (const Variant& entry : states.AsArray()) {
    if (!entry.IsBool() && !entry.IsInteger()) {
      TLOG(1) << illegal << states.ToSafeString();
      return;
    }
  }
  const int start_index = week ? default_recurring_custom_week_checked_index_ : default_recurring_custom_month_checked_index_;
  bool changed = false;
  for (size_t i = 0; i < count; ++i) {
    // The start day's entry is forced on, whatever the list says.
    const bool checked = states.At(i).GetBoolean() || static_cast<int>(i) == start_index;
    // SetChecked runs before the ||, so every index is applied even after a change has been found.
    changed = recurring_state_.SetChecked(frequency, static_cast<int>(i), checked) || changed;
  }
  if (!changed) {
    TLOG(6) << "no need set checked states";
    return;
  }
  recurring_state_.rule_touched = true;
  PublishRecurringInfo();
}

void ScheduleViewModel::EnsureUntilDate() {
  // Nothing is done when there is no repeat or no start time.
  if (recurring_state_.recurring_type == utils::kRecurringNone || begin_time_ <= 0) return;
  // A stored series keeps its end until the user changes it.
  if (recurring_state_.loaded_from_meeting && !recurring_state_.until_changed && recurring_state_.until_date > 0) return;
  QDate min_day;
  QDate max_day;
  UntilDateBounds(&min_day, &max_day);
  const QDate current = recurring_state_.until_date > 0
                            ? ScheduleTimeListBuilder::LocalDate(time_zone_rule_, recurring_state_.until_date)
                            : QDate();
  QDate day = current;
  // A date that is missing or not chosen by the user is replaced by the day on which the chosen
  // count of occurrences ends.
  if (!day.isValid() || !recurring_state_.until_rule_touched) {
    // Until the user picks a date or the date rule, it is the day the chosen count ends on.
    const RecurringDayRule rule =
        MakeRecurringDayRule(recurring_state_.WireType(), recurring_state_.custom_step, EffectiveRecurringDays());
    // The count is raised to at least 1, so a zero count still yields the first occurrence.
    day = NthRecurringDay(rule, min_day, std::max(recurring_state_.until_times, 1));
  }
  // Whether picked or derived, the day is pulled into min_day..max_day. For example, a count past
  // the limit lands on max_day.
  if (!day.isValid() || day < min_day) day = min_day;
  if (day > max_day) day = max_day;
  // The state is written only when the day changed, and it is stored as the start of that day.
  if (day != current) recurring_state_.until_date = DayStartOf(day);
}

// Only two answer types are handled, custom and until. Any other type is logged and dropped.
void ScheduleViewModel::OnRecurringSettingAnswer(const Variant& answer) {
  const std::string type = answer.Get(recurring_answer::kAnswerTypeKey).GetString();
  if (type == recurring_answer::kAnswerCustom) {
    OnSelectRecurringCustom(answer);
    return;
  }
  if (type != recurring_answer::kAnswerUntil) {
    TLOG(1) << "unknown recurrence answer: " << answer.ToSafeString();
    return;
  }
  // The end type is applied first so the two checks below see the new type.
  if (answer.Has("until_type")) HandleSelectUntilTypeAction(answer.Get("until_type"));
  // Only the field that matches the current end type is applied.
  if (recurring_state_.until_type == kUntilTypeDate && answer.Has("until_date")) {
    HandleSelectUntilDateAction(answer.Get("until_date"));
  }
  if (recurring_state_.until_type == kUntilTypeTimes && answer.Has("until_times")) {
    // The count goes through the set action so that clamping, flags and publishing match the
    // stepper's.
    Variant set = Variant::MakeMap();
    set.Set("action", kUntilTimesSet);
    set.Set("value", answer.Get("until_times"));
    HandleUntilTimesAction(set);
  }
}

// ---------------------------------------------------------------- what the form shows

QDate ScheduleViewModel::RecurringStartDay() const {
  // The start is taken as a calendar day in the form's zone or offset.
  return ScheduleTimeListBuilder::LocalDate(time_zone_rule_, begin_time_);
}

// Counts the days from the start day, steps on from the start of the start day by whole days plus
// noon, and takes the start of that day. For example, two days on gives StartOfDay(base + 172800 +
// 43200).
int64_t ScheduleViewModel::DayStartOf(const QDate& day) const {
  const int64_t start_day_begin = ScheduleTimeListBuilder::StartOfDay(time_zone_rule_, begin_time_);
  const qint64 days = RecurringStartDay().daysTo(day);
  // Noon of the day is inside it whatever the zone's changes that day.
  return ScheduleTimeListBuilder::StartOfDay(time_zone_rule_, start_day_begin + days * 86400 + 43200);
}

// With no repeat, both bounds stay at the start day. If the last occurrence is invalid, max_day
// stays equal to min_day.
void ScheduleViewModel::UntilDateBounds(QDate* min_day, QDate* max_day) const {
  *min_day = RecurringStartDay();
  *max_day = *min_day;
  if (recurring_state_.recurring_type == utils::kRecurringNone) return;
  const RecurringDayRule rule =
      MakeRecurringDayRule(recurring_state_.WireType(), recurring_state_.custom_step, EffectiveRecurringDays());
  const int32_t limit =
      recurring_state_.until_times_limit > 0 ? recurring_state_.until_times_limit : kDefaultUntilTimesLimit;
  const QDate last = NthRecurringDay(rule, *min_day, limit);
  if (last.isValid()) *max_day = last;
}

// Returns a mask of 0 when there is no repeat.
uint32_t ScheduleViewModel::EffectiveRecurringDays() const {
  if (recurring_state_.recurring_type == utils::kRecurringNone) return 0;
  // The day mask is computed in the form's zone; a fixed offset is read as UTC of the shifted instant.
  const bool zone = time_zone_rule_.follows_zone();
  // For a fixed offset, the instant is shifted by it and then read as UTC, which gives the same
  // wall-clock day.
  const int64_t first = zone ? begin_time_ : begin_time_ + time_zone_rule_.fixed_offset();
  const uint32_t computed =
      utils::GetRecurringDays(recurring_state_.MakeTimeParams(first, zone ? time_zone_rule_.zone_id() : "UTC"));
  // The computed mask is used unless the whole series is being edited and the state keeps its
  // loaded days.
  if (!IsModifyingWholeSeries() || !recurring_state_.KeepsLoadedDays()) return computed;
  // The stored mask is the series' own ("the last Friday" cannot be told from a later
  // occurrence's date); a start moved to another day takes the mask of the form.
  const QDate shown_day = ScheduleTimeListBuilder::LocalDate(time_zone_rule_, recurring_state_.loaded_start_time);
  return shown_day == RecurringStartDay() ? recurring_state_.stored_recurring_days : computed;
}

bool ScheduleViewModel::IsModifyingOneOccurrence() const {
  return is_modify_ && modify_scene_ == vm::kModifySceneOneOccurrence;
}

bool ScheduleViewModel::IsModifyingWholeSeries() const {
  // Editing the whole series means modifying a meeting that was loaded, in any scene except the
  // single-occurrence one.
  return is_modify_ && recurring_state_.loaded_from_meeting && !IsModifyingOneOccurrence();
}

Variant ScheduleViewModel::MakeRecurringRule() const {
  const ScheduleRecurringState& s = recurring_state_;
  const bool series = IsModifyingWholeSeries();
  // The stored first times are used only for a whole-series edit, and only when the stored end
  // comes after the stored start.
  const bool stored_times = series && s.stored_first_start_time > 0 && s.stored_first_end_time > s.stored_first_start_time;
  Variant rule = Variant::MakeMap();
  rule.Set("first_start_time", stored_times ? s.stored_first_start_time : begin_time_);
  rule.Set("first_end_time", stored_times ? s.stored_first_end_time : end_time_);
  // The step is sent only for the custom type. Every other type sends 0.
  rule.Set("recurring_step", static_cast<int32_t>(s.IsCustom() ? s.custom_step : 0));
  rule.Set("recurring_type", s.WireType());
  rule.Set("recurring_days", EffectiveRecurringDays());
  rule.Set("until_type", s.until_type);
  // The end the form shows: the stored one until the user or a new type's limit changed it.
  rule.Set("until_date", s.until_date);
  rule.Set("until_times", s.until_times);
  return rule;
}

Variant ScheduleViewModel::MakeRecurringRuleList() const {
  // The titles are built with a mask of 0, and only the subtitle of the custom item uses the real
  // mask.
  const text::RuleContext context{RecurringStartDay(), 0};
  Variant list = Variant::MakeArray();
  for (int32_t type = kTypeMin; type <= kTypeMax; ++type) {
    Variant item = Variant::MakeMap();
    item.Set("rule_type", type);
    item.Set("rule_title", text::RuleTitle(type, context));
    // The custom item gets a subtitle only while the custom type is in use. The other items get an
    // empty one.
    const bool custom_set = type == utils::kRecurringCustom && recurring_state_.IsCustom();
    item.Set("rule_subtitle",
             custom_set ? text::RuleDescription(recurring_state_, {RecurringStartDay(), EffectiveRecurringDays()})
                        : std::string());
    list.Add(item);
  }
  return list;
}

Variant ScheduleViewModel::MakeUntilRuleList() const {
  // Both items get their subtitle from the same count and end day, whichever type is selected.
  const QDate until_day = ScheduleTimeListBuilder::LocalDate(time_zone_rule_, recurring_state_.until_date);
  Variant list = Variant::MakeArray();
  for (int32_t type : {kUntilTypeDate, kUntilTypeTimes}) {
    Variant item = Variant::MakeMap();
    item.Set("rule_type", type);
    item.Set("rule_title", text::UntilTypeTitle(type));
    item.Set("rule_subtitle", text::UntilPhrase(type, recurring_state_.until_times, until_day));
    list.Add(item);
  }
  return list;
}

Variant ScheduleViewModel::MakeRecurringCustomData() {
  const QDate start = RecurringStartDay();
  const uint32_t step_limit = GetRecurringStepLimit(recurring_state_.custom_frequency);
  const std::string weekday = utils::GetFullWeakdayText(default_recurring_custom_week_checked_index_);
  // A series kept on its stored weekday of the month names that week, not the start's.
  const uint32_t days = EffectiveRecurringDays();
  // If the mask has the by-weekday flag, bits 8..10 hold the week number. Otherwise the week is
  // taken from the start day, so the 15th gives (14 / 7) + 1 = 3.
  const uint32_t week = (days & utils::kMonthByWeekdayFlag) ? (days >> 8) & 0x7u : WeekOfMonth(start);
  const std::string by_weekday =
      utils::FormatString(text::kMonthTypeByWeekday, {Variant(text::WeekOfMonthText(week)), Variant(weekday)});

  Variant frequencies = Variant::MakeArray();
  for (uint32_t id : {text::kFrequencyDay, text::kFrequencyWeek, text::kFrequencyMonth}) {
    frequencies.Add(Variant(GetLocalizedString(id)));
  }
  Variant month_types = Variant::MakeArray();
  // The day text is 1-based, so the default index 14 shows as day 15.
  month_types.Add(Variant(utils::FormatString(text::kMonthTypeByDay, {Variant(default_recurring_custom_month_checked_index_ + 1)})));
  month_types.Add(Variant(by_weekday));
  Variant week_texts = Variant::MakeArray();
  // The seven weekday texts follow indexes 0..6, the same indexes the week checked list uses.
  for (int i = 0; i < 7; ++i) week_texts.Add(Variant(utils::GetWeekDayText(i)));

  Variant data = Variant::MakeMap();
  data.Set("frequency_title", GetLocalizedString(text::kFrequencyTitle));
  data.Set("occurs_in_title", GetLocalizedString(text::kOccursInTitle));
  data.Set("custom_title", GetLocalizedString(text::kCustom));
  data.Set("step_list", MakeStepList(step_limit));
  data.Set("frequency_list", frequencies);
  data.Set("custom_month_type_list", month_types);
  data.Set("recurring_step", recurring_state_.custom_step);
  data.Set("recurring_frequency", recurring_state_.custom_frequency);
  data.Set("recurring_custom_month_type", recurring_state_.custom_month_type);
  data.Set("selected_rule_type", recurring_state_.recurring_type);
  data.Set("recurring_custom_week_checked_text_list", week_texts);
  data.Set("recurring_custom_week_checked_list", recurring_state_.week_checked_states);
  data.Set("recurring_custom_month_checked_list", recurring_state_.month_checked_states);
  data.Set("recurring_custom_month_week_checked_list", MakeCheckedList(kWeekDayCount, default_recurring_custom_week_checked_index_));
  data.Set("recurring_custom_month_week_checked_text", by_weekday);
  data.Set("default_recurring_custom_week_checked_index", default_recurring_custom_week_checked_index_);
  data.Set("default_recurring_custom_month_checked_index", default_recurring_custom_month_checked_index_);
  data.Set(recurring_answer::kFormIdKey, context().id);

  // The pop-up pages opened with this data answer here.
  std::weak_ptr<ScheduleViewModel> weak = WeakSelf(this);
  recurring_answer::Listen(context().id, weak, [weak](const Variant& answer) {
    if (std::shared_ptr<ScheduleViewModel> self = weak.lock()) self->OnRecurringSettingAnswer(answer);
  });
  return data;
}

// The step list is built for the current frequency's limit and is sent along with the selected
// step.
void ScheduleViewModel::PublishRecurringStepList() {
  Variant steps = Variant::MakeMap();
  steps.Set("step_list", MakeStepList(GetRecurringStepLimit(recurring_state_.custom_frequency)));
  steps.Set("recurring_step", recurring_state_.custom_step);
  SetPropValue(vm::kPropRecurringStepList, steps);
}

// Rebuilds every recurrence prop from recurring_state_. Most handlers in this file call it after a
// change.
void ScheduleViewModel::PublishRecurringInfo() {
  const ScheduleRecurringState& s = recurring_state_;
  // The repeat-rule list names the start's weekday and day: it follows every change.
  HandleShowRecurringRuleList(Variant());
  const text::RuleContext context{RecurringStartDay(), EffectiveRecurringDays()};
  // until_day is the same day that the end descriptions and the repeat description show.
  const QDate until_day = ScheduleTimeListBuilder::LocalDate(time_zone_rule_, s.until_date);

  Variant desc = Variant::MakeMap();
  desc.Set("recurring_rule_desc", text::RuleDescription(s, context));
  desc.Set("until_rule_desc", text::UntilDescription(s, until_day));
  desc.Set("recurring_repeat_desc", text::RepeatDescription(s, context, until_day));
  SetPropValue(vm::kPropRecurringDesc, desc);

  Variant selected = Variant::MakeMap();
  selected.Set("selected_rule_desc", text::RuleDescription(s, context));
  selected.Set("selected_rule_type", s.recurring_type);
  SetPropValue(vm::kPropRecurringSelectedRule, selected);

  Variant until = Variant::MakeMap();
  until.Set("selected_rule_desc", text::UntilTypeTitle(s.until_type));
  until.Set("show_date_picker", s.until_type == kUntilTypeDate);
  until.Set("show_times_picker", s.until_type == kUntilTypeTimes);
  SetPropValue(vm::kPropUntilSelectedRule, until);

  // The bounds are sent as the start of the first and last allowed days.
  QDate min_day;
  QDate max_day;
  UntilDateBounds(&min_day, &max_day);
  Variant limits = Variant::MakeMap();
  limits.Set("rule_limit_min_date", DayStartOf(min_day));
  limits.Set("rule_limit_max_date", DayStartOf(max_day));
  SetPropValue(vm::kPropUntilDateLimit, limits);

  // At or above the limit, add is disabled and the error shows the prefix, then the limit, then
  // the suffix. Sub is disabled once the count is down to 1.
  const int32_t limit = s.until_times_limit > 0 ? s.until_times_limit : kDefaultUntilTimesLimit;
  const bool at_limit = s.until_times >= limit;
  Variant stepper = Variant::MakeMap();
  stepper.Set("add_button_enabled", s.until_times < limit);
  stepper.Set("sub_button_enabled", s.until_times >= 2);
  stepper.Set("shows_error", at_limit);
  stepper.Set("error_tips", at_limit ? GetAssetLocalizedString(text::kTimesLimitPrefix) + std::to_string(limit) +
                                           GetLocalizedString(text::kTimesLimitSuffix)
                                     : std::string());
  SetPropValue(vm::kPropUntilTimesStepper, stepper);

  // The custom-rule data is rebuilt on every publish, and each rebuild registers its answer
  // listener again.
  SetPropValue(vm::kPropRecurringDefaultChecked, MakeRecurringCustomData());

  Variant lock = Variant::MakeMap();
  // The pay lock applies only when modifying a meeting whose pay_meeting_type_ is not 0.
  const bool pay_lock = is_modify_ && pay_meeting_type_ != 0;
  lock.Set("is_period_meeting_pay_lock", pay_lock);
  lock.Set("text_period_meeting_pay_lock_tips", pay_lock ? GetLocalizedString(text::kPeriodMeetingPayLockTips) : std::string());
  SetPropValue(vm::kPropPeriodMeetingPayLock, lock);
}

}  // namespace schedule_meeting
