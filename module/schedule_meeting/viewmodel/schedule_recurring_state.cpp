/*
 * Holds the schedule form's recurrence settings and the helpers around them. These cover
 * repeat-count and custom-step limits read from the meeting model, the checked lists of weekdays
 * and month days, and loading a stored "recurring_rule". A rule loaded from a meeting is kept in
 * the stored_* fields and loaded_day_rule, so HoldsStoredCount and KeepsLoadedDays can tell
 * whether the user changed it. MakeTimeParams hands the current state to the recurring utilities.
 */
#include "schedule_meeting/viewmodel/schedule_recurring_state.h"

#include <string>

#include "base/log/log.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace utils = tarvix_common::utils;

namespace {

// The value of one limit key from the meeting model; null when the host has none.
Variant ReadRecurringLimit(const char* key) {
  Variant keys = Variant::MakeArray();
  keys.Add(Variant(key));
  Variant limits;
  // The meeting model is asked for just this key; a failed call gives null, as does a reply
  // without the key.
  if (!framework::ModelImpl::P2PCall(schedule_vm::app_model::kMeeting, schedule_vm::meeting_call::kGetRecurringLimits, keys, &limits)) return Variant();
  return limits.Get(key);
}

// Maps the type, and for custom rules the frequency, to the config key of its repeat-count limit.
// Any other pair logs and gives null, which GetRecurringUntilTimesLimit turns into
// kDefaultUntilTimesLimit.
const char* TimesLimitKey(int32_t type, int32_t frequency) {
  switch (type) {
    case utils::kRecurringDaily: return utils::kConfigDailyTimesLimit;
    case utils::kRecurringEveryWeekday: return utils::kConfigEveryWeekdayTimesLimit;
    case utils::kRecurringWeekly: return utils::kConfigWeeklyTimesLimit;
    case utils::kRecurringBiweekly: return utils::kConfigBiweeklyTimesLimit;
    case utils::kRecurringMonthly: return utils::kConfigMonthlyTimesLimit;
    case utils::kRecurringCustom:
      switch (frequency) {
        case utils::kRecurringCustomDay: return utils::kConfigDayFrequencyTimesLimit;
        case utils::kRecurringCustomWeek: return utils::kConfigWeekFrequencyTimesLimit;
        case utils::kRecurringCustomMonth: return utils::kConfigMonthFrequencyTimesLimit;
        default: break;
      }
      break;
    default:
      break;
  }
  TLOG(1) << "nonsupport recurring frequency, type: " << type << ", frequency: " << frequency;
  return nullptr;
}

const Variant& CheckedList(const ScheduleRecurringState& state, int32_t frequency) {
  // A static empty value, so the returned reference stays valid for frequencies that have no list.
  static const Variant kNone{};
  if (frequency == utils::kRecurringCustomWeek) return state.week_checked_states;
  if (frequency == utils::kRecurringCustomMonth) return state.month_checked_states;
  return kNone;
}

size_t CheckedListSize(int32_t frequency) {
  if (frequency == utils::kRecurringCustomWeek) return kWeekDayCount;
  if (frequency == utils::kRecurringCustomMonth) return kMonthDayCount;
  return 0;
}

// Moves a list that holds only the old start's day to the new one, then checks the new day.
Variant FollowStart(const Variant& list, size_t count, int old_index, int new_index) {
  // A list of the wrong shape is replaced by count unchecked entries (index -1 checks none).
  Variant out = list.IsArray() && list.Size() == count ? list : MakeCheckedList(count, -1);
  // An out-of-range new index returns the list as is, or rebuilt if its shape was wrong.
  if (new_index < 0 || static_cast<size_t>(new_index) >= count) return out;
  int checked = 0;
  for (const Variant& v : out.AsArray()) checked += v.GetBoolean() ? 1 : 0;
  Variant::Array& entries = out.MutableArray();
  // The old day is cleared only when it is the single check. With only index 2 checked and the
  // start moving to 4, index 2 is cleared and 4 set. With 2 and 5 checked, both stay and 4 is
  // added.
  const bool only_old = old_index >= 0 && static_cast<size_t>(old_index) < count && checked == 1 &&
                        entries[old_index].GetBoolean();
  if (only_old) entries[old_index] = Variant(false);
  entries[new_index] = Variant(true);
  return out;
}

// The checked list of a stored mask: bit i is entry i.
Variant ListFromMask(uint32_t mask, size_t count) {
  Variant list = MakeCheckedList(count, -1);
  Variant::Array& entries = list.MutableArray();
  // Mask 0b101 with count 7 gives true, false, true, then four false entries.
  for (size_t i = 0; i < count; ++i) entries[i] = Variant((mask & (1u << i)) != 0);
  return list;
}

}  // namespace

Variant MakeCheckedList(size_t count, int checked_index) {
  Variant list = Variant::MakeArray();
  // A negative checked_index checks nothing.
  for (size_t i = 0; i < count; ++i) list.Add(Variant(checked_index >= 0 && static_cast<size_t>(checked_index) == i));
  return list;
}

Variant MakeStepList(uint32_t limit) {
  Variant list = Variant::MakeArray();
  // Labels run "1" to "limit"; a limit of 0 gives an empty list.
  for (uint32_t step = 1; step <= limit; ++step) list.Add(Variant(std::to_string(step)));
  return list;
}

int32_t GetRecurringUntilTimesLimit(int32_t recurring_type, int32_t custom_frequency) {
  // A series that does not repeat has no count limit, reported as 0.
  if (recurring_type == utils::kRecurringNone) return 0;
  const char* key = TimesLimitKey(recurring_type, custom_frequency);
  if (!key) return kDefaultUntilTimesLimit;
  const Variant value = ReadRecurringLimit(key);
  // Non-integer values and values below 1 fall back to kDefaultUntilTimesLimit.
  const int32_t limit = value.IsInteger() ? value.GetInt32(0) : 0;
  return limit >= 1 ? limit : kDefaultUntilTimesLimit;
}

uint32_t GetRecurringStepLimit(int32_t custom_frequency) {
  const char* key = nullptr;
  switch (custom_frequency) {
    case utils::kRecurringCustomDay: key = utils::kConfigDayStepLimit; break;
    case utils::kRecurringCustomWeek: key = utils::kConfigWeekStepLimit; break;
    case utils::kRecurringCustomMonth: key = utils::kConfigMonthStepLimit; break;
    default: TLOG(1) << "nonsupport recurring frequency: " << custom_frequency; break;
  }
  // An unknown frequency, or a missing or non-positive config value, keeps kDefaultStepLimit.
  uint32_t limit = kDefaultStepLimit;
  if (key) {
    const Variant value = ReadRecurringLimit(key);
    const uint32_t configured = value.IsInteger() ? value.GetUint32(0) : 0;
    if (configured >= 1) limit = configured;
  }
  TLOG(6) << "frequency:" << custom_frequency << ", step limit:" << limit;
  return limit;
}

int32_t ScheduleRecurringState::WireType() const {
  // No repeat gives -1. Otherwise the utilities map the type and custom frequency to the wire
  // "recurring_type".
  if (recurring_type == utils::kRecurringNone) return -1;
  return utils::GetMappingRecurringType(recurring_type, custom_frequency);
}

void ScheduleRecurringState::SetUntilTimesLimit(int32_t limit) {
  until_times_limit = limit;
  // The limit is always recorded. A limit of 0 or less, or a count already within it, changes
  // nothing else.
  if (limit <= 0 || until_times <= limit) return;
  // An unchanged count loaded from the meeting is kept even above the limit, so an existing series
  // keeps its stored count.
  if (HoldsStoredCount()) {
    TLOG(6) << "stored until times " << until_times << " kept above the limit " << limit;
    return;
  }
  TLOG(6) << "until times " << until_times << " lowered to the limit " << limit;
  until_times = limit;
}

bool ScheduleRecurringState::HoldsStoredCount() const {
  // All four must hold: the rule was loaded from a meeting, the until part was not edited, the
  // stored count is positive, and the current count still equals it.
  if (!loaded_from_meeting || until_changed || stored_until_times <= 0 || until_times != stored_until_times) {
    return false;
  }
  // Another type (or custom frequency) has a limit of its own.
  const int32_t loaded_type = loaded_day_rule.Get("recurring_type").GetInt32(utils::kRecurringNone);
  if (recurring_type != loaded_type) return false;
  // Custom rules must also keep the loaded frequency. A rule loaded as custom weekly and switched
  // to custom monthly loses the hold, and SetUntilTimesLimit then lowers the count.
  return !IsCustom() || custom_frequency == loaded_day_rule.Get("custom_frequency").GetInt32(-1);
}

// Only the day-choosing fields go in; until fields and the step are left out, so KeepsLoadedDays
// compares days alone.
Variant ScheduleRecurringState::DayRule() const {
  Variant rule = Variant::MakeMap();
  rule.Set("recurring_type", recurring_type);
  rule.Set("custom_frequency", custom_frequency);
  rule.Set("custom_month_type", custom_month_type);
  rule.Set("week_checked_states", week_checked_states);
  rule.Set("month_checked_states", month_checked_states);
  return rule;
}

void ScheduleRecurringState::RememberLoadedDays(int64_t shown_start) {
  loaded_day_rule = DayRule();
  // loaded_start_time is kept beside the snapshot and takes no part in DayRule comparisons;
  // LoadStoredRule passes 0.
  loaded_start_time = shown_start;
}

bool ScheduleRecurringState::KeepsLoadedDays() const {
  // True only while a loaded rule with a nonzero stored mask is unchanged in every DayRule field.
  // Any edit to the type, frequency, month type or either checked list makes it false.
  return loaded_from_meeting && stored_recurring_days != 0 && DayRule() == loaded_day_rule;
}

bool ScheduleRecurringState::IsChecked(int32_t frequency, int index) const {
  // A negative index is false, and frequencies without a list read the static empty value.
  return index >= 0 && CheckedList(*this, frequency).At(static_cast<size_t>(index)).GetBoolean();
}

bool ScheduleRecurringState::SetChecked(int32_t frequency, int index, bool checked) {
  const size_t count = CheckedListSize(frequency);
  // False for a frequency without a list, an out-of-range index, or a value that is already as
  // asked. True only when the entry changed.
  if (count == 0 || index < 0 || static_cast<size_t>(index) >= count) return false;
  // Only week and month pass the count check, so anything not week here is month.
  Variant& list = frequency == utils::kRecurringCustomWeek ? week_checked_states : month_checked_states;
  // A malformed list is rebuilt unchecked before the write.
  if (!list.IsArray() || list.Size() != count) list = MakeCheckedList(count, -1);
  if (list.At(static_cast<size_t>(index)).GetBoolean() == checked) return false;
  list.MutableArray()[static_cast<size_t>(index)] = Variant(checked);
  return true;
}

void ScheduleRecurringState::FollowStartDay(int old_week_index, int new_week_index, int old_month_index,
                                            int new_month_index) {
  // Both lists follow the start day, whichever frequency is active.
  week_checked_states = FollowStart(week_checked_states, kWeekDayCount, old_week_index, new_week_index);
  month_checked_states = FollowStart(month_checked_states, kMonthDayCount, old_month_index, new_month_index);
}

utils::RecurringTimeParams ScheduleRecurringState::MakeTimeParams(int64_t first_start,
                                                                  const std::string& zone_id) const {
  utils::RecurringTimeParams params;
  params.type = recurring_type;
  params.first_start = first_start;
  params.is_custom = IsCustom();
  // The step goes out only for custom rules; other types send 0.
  params.step = IsCustom() ? custom_step : 0;
  params.custom_frequency = custom_frequency;
  params.custom_month_type = custom_month_type;
  // The week frequency sends the week list; every other frequency sends the month list.
  params.checked_days = custom_frequency == utils::kRecurringCustomWeek ? week_checked_states : month_checked_states;
  params.time_zone_id = zone_id;
  return params;
}

bool ScheduleRecurringState::LoadStoredRule(const Variant& rule, std::string* error) {
  if (!rule.IsMap()) {
    *error = "recurring_rule is not a map";
    return false;
  }
  // Wire types daily to monthly keep their value. Custom-day to custom-month become custom, with
  // the frequency being the offset from kRecurringWireCustomDay. On an unknown type, the error is
  // set and no field changes.
  const int32_t wire = rule.Get("recurring_type").GetInt32(-1);
  int32_t type = utils::kRecurringNone;
  // Plain wire types keep the form's current custom frequency.
  int32_t frequency = custom_frequency;
  if (wire >= utils::kRecurringDaily && wire <= utils::kRecurringMonthly) {
    type = wire;
  } else if (wire >= utils::kRecurringWireCustomDay && wire <= utils::kRecurringWireCustomMonth) {
    type = utils::kRecurringCustom;
    frequency = wire - utils::kRecurringWireCustomDay;
  } else {
    *error = "unknown recurring_type " + std::to_string(wire);
    return false;
  }
  const uint32_t days = rule.Get("recurring_days").GetUint32(0);
  // A monthly series on a weekday of a week has no plain form type: it is the custom monthly rule.
  if (type == utils::kRecurringMonthly && (days & utils::kMonthByWeekdayFlag)) {
    type = utils::kRecurringCustom;
    frequency = utils::kRecurringCustomMonth;
  }
  recurring_type = type;
  custom_frequency = frequency;
  const int32_t step = rule.Get("recurring_step").GetInt32(0);
  // Non-custom types, and steps of 0 or 1, give a step of 1.
  custom_step = type == utils::kRecurringCustom && step > 1 ? static_cast<uint32_t>(step) : 1;
  custom_month_type = (days & utils::kMonthByWeekdayFlag) ? utils::kRecurringCustomMonthByWeekday
                                                          : utils::kRecurringCustomMonthByDay;
  // A plain day mask fills the checked list of the week or month frequency, whichever is in effect
  // after the mapping above. A by-weekday mask or a zero mask leaves both lists as they were.
  if (days != 0 && !(days & utils::kMonthByWeekdayFlag)) {
    if (frequency == utils::kRecurringCustomWeek) week_checked_states = ListFromMask(days, kWeekDayCount);
    if (frequency == utils::kRecurringCustomMonth) month_checked_states = ListFromMask(days, kMonthDayCount);
  }
  // Any until_type other than the date value reads as a count.
  until_type = rule.Get("until_type").GetInt32(kUntilTypeTimes) == kUntilTypeDate ? kUntilTypeDate : kUntilTypeTimes;
  const int64_t date = rule.Get("until_date").GetInt64(0);
  const int32_t times = rule.Get("until_times").GetInt32(0);
  // Non-positive stored values leave the current until date or count alone, but are still recorded
  // raw in the stored_* fields below.
  if (date > 0) until_date = date;
  if (times > 0) until_times = times;
  stored_first_start_time = rule.Get("first_start_time").GetInt64(0);
  stored_first_end_time = rule.Get("first_end_time").GetInt64(0);
  stored_recurring_days = days;
  stored_until_date = date;
  stored_until_times = times;
  loaded_from_meeting = true;
  rule_touched = false;
  until_changed = false;
  // The snapshot is taken after every field is set, so KeepsLoadedDays holds until the user edits
  // a day field, provided the stored mask is nonzero.
  RememberLoadedDays(0);
  return true;
}

}  // namespace schedule_meeting
