/*
 * Decides what a modify request may do to a recurring series when it targets one occurrence.
 * SeriesWideChanges compares the values the series owns (password, zones, kinds, rule and
 * settings) in the draft with the stored record, and lists the keys that differ.
 * HasOccurrenceFields tells whether the draft carries anything an occurrence owns. Apply writes
 * times and texts into the series' occurrence_overrides, keyed by the occurrence's rule-given
 * begin. DropShownTexts removes from a whole-series draft any text that only repeats the shown
 * occurrence's override. Everything works on records in memory.
 */
#include "meeting_service/occurrence_edit.h"

#include <optional>

#include "base/variant/variant.h"
#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// Settings that describe the request rather than the meeting (where the form was opened, the
// user's own calendar program): an occurrence request neither compares nor keeps them.
const char* const kRequestOnlySettings[] = {"enum_create_from", "calendar_switch", "calendar_app_name"};

bool IsRequestOnly(const std::string& key) {
  for (const char* k : kRequestOnlySettings) {
    if (key == k) return true;
  }
  return false;
}

// What a stored meeting without the setting holds: nothing set.
bool IsUnset(const Variant& v) {
  // false, "", [], {} and numeric 0 count as unset; a non-numeric value of any other type never
  // does.
  switch (v.type()) {
    case Variant::Type::kNull: return true;
    case Variant::Type::kBool: return !v.GetBoolean();
    case Variant::Type::kString:
    case Variant::Type::kArray:
    case Variant::Type::kMap: return v.Size() == 0;
    default: return v.IsNumber() && v.GetDouble(1) == 0;
  }
}

enum class Unit { kDay, kWeekday, kWeek, kMonth };

// kEveryWeekday is checked before IsWeekly, so it gets its own unit.
Unit UnitOf(const RecurringRule& rule) {
  if (rule.type == RecurringRule::kEveryWeekday) return Unit::kWeekday;
  if (rule.IsWeekly()) return Unit::kWeek;
  if (rule.IsMonthly()) return Unit::kMonth;
  return Unit::kDay;
}

// Same repetition and same end; the day mask aside (see SeriesWideChanges).
bool SameSeries(const RecurringRule& a, const RecurringRule& b, const QTimeZone& zone) {
  // Types are compared by unit and interval, not by type value. Until-dates are compared as days
  // in the series zone, so two instants on the same local day match.
  if (UnitOf(a) != UnitOf(b) || a.Interval() != b.Interval() || a.until_type != b.until_type) return false;
  if (a.until_type == RecurringRule::kUntilCount) return a.until_times == b.until_times;
  return RecurrenceExpander::UntilDay(a, zone) == RecurrenceExpander::UntilDay(b, zone);
}

// The occurrence's own text after a request: unchanged when the request has none; none when the
// request gives the series' text.
void SetOwnText(const std::optional<std::string>& requested, const std::string& of_series,
                std::optional<std::string>* own) {
  // Example: series subject "Standup" and request "Standup" clear the occurrence's own subject; an
  // absent request keeps it.
  if (!requested) return;
  *own = *requested == of_series ? std::nullopt : requested;
}

}  // namespace

std::vector<std::string> OccurrenceEdit::SeriesWideChanges(const MeetingRecord& series, const MeetingDraft& draft) {
  std::vector<std::string> changed;
  // Only keys the draft carries are compared.
  const auto differs = [&](const char* key, const auto& requested, const auto& stored) {
    if (requested && *requested != stored) changed.push_back(key);
  };
  differs("password", draft.password, series.password);
  differs("time_zone_id", draft.time_zone_id, series.time_zone_id);
  differs("creator_time_zone", draft.creator_time_zone, series.creator_time_zone);
  differs("meeting_type", draft.meeting_type, series.meeting_type);
  differs("create_type", draft.create_type, series.create_type);
  // A rule requested for a series without one always counts as a change.
  if (draft.rule && (!series.rule || !SameSeries(*series.rule, *draft.rule, ZoneFor(series.time_zone_id)))) {
    changed.push_back("recurring_rule");
  }
  const Variant stored = series.Settings();
  if (draft.settings.IsMap()) {
    for (const auto& [key, value] : draft.settings.AsMap()) {
      if (IsRequestOnly(key)) continue;
      const Variant* held = stored.Find(key);
      // A key the series lacks passes only when the requested value is unset, such as false or "".
      if (held ? *held != value : !IsUnset(value)) changed.push_back(key);
    }
  }
  return changed;
}

bool OccurrenceEdit::HasOccurrenceFields(const MeetingDraft& draft) {
  return draft.begin_time || draft.subject || draft.location || draft.description;
}

void OccurrenceEdit::Apply(const MeetingDraft& draft, const Occurrence& original, MeetingRecord* series) {
  // The override is keyed by the rule-given begin, so later moves of the occurrence still find the
  // same entry.
  const auto found = series->occurrence_overrides.find(original.begin);
  OccurrenceOverride o = found != series->occurrence_overrides.end()
                             ? found->second
                             : OccurrenceOverride{original.begin, original.end, std::nullopt, std::nullopt, std::nullopt};
  // A draft with begin_time must also carry end_time, which is dereferenced here.
  if (draft.begin_time) {
    o.begin = *draft.begin_time;
    o.end = *draft.end_time;
  }
  SetOwnText(draft.subject, series->subject, &o.subject);
  SetOwnText(draft.location, series->location, &o.location);
  SetOwnText(draft.description, series->description, &o.description);
  // Example: moving an occurrence back to its rule time, with all texts back to the series',
  // erases the override instead of keeping an empty one.
  const bool as_the_rule_gives =
      o.begin == original.begin && o.end == original.end && !o.subject && !o.location && !o.description;
  if (as_the_rule_gives) {
    series->occurrence_overrides.erase(original.begin);
  } else {
    series->occurrence_overrides[original.begin] = o;
  }
}

void OccurrenceEdit::DropShownTexts(const MeetingRecord& series, int64_t shown_period, MeetingDraft* draft) {
  const auto found = series.occurrence_overrides.find(shown_period);
  // With no override for the shown period, the draft keeps all its texts.
  if (found == series.occurrence_overrides.end()) return;
  const OccurrenceOverride& shown = found->second;
  const auto drop = [](std::optional<std::string>* requested, const std::optional<std::string>& own) {
    // A text is dropped only when it equals the occurrence's own text; a text equal to the series'
    // passes through.
    if (*requested && own && **requested == *own) requested->reset();
  };
  drop(&draft->subject, shown.subject);
  drop(&draft->location, shown.location);
  drop(&draft->description, shown.description);
}

}  // namespace tarvix::meeting_service
