#include "meeting_service/ics_writer.h"

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <QString>

#include "meeting_service/ical_wall_time.h"
#include "meeting_service/zone_time.h"

namespace tarvix::meeting_service {

namespace {

constexpr size_t kMaxLineOctets = 75;
constexpr int64_t kZoneMargin = 86400;
constexpr char kProductId[] = "-//Tarvix//Meeting Service//EN";

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

icaltimetype UtcTime(int64_t utc) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(utc), 0, icaltimezone_get_utc_timezone());
}

using TimeProperty = icalproperty* (*)(icaltimetype);

// A date-time property at a wall time of the meeting's zone; libical adds no TZID to a floating
// time, so it is added here with the bare id other calendar programs resolve.
icalproperty* InZone(TimeProperty make, const WallTime& wall, const std::string& zone_id) {
  icalproperty* prop = make(ToFloatingIcalTime(wall));
  icalproperty_add_parameter(prop, icalparameter_new_tzid(zone_id.c_str()));
  return prop;
}

// An instant in the zone when its wall time names it alone, else in UTC: calendar programs read
// a repeated wall time differently.
icalproperty* AtInstant(TimeProperty make, const QTimeZone& zone, const std::string& zone_id, int64_t utc) {
  const WallTime wall = UtcToWallTime(zone, utc);
  return IsExactWallTime(zone, wall) ? InZone(make, wall, zone_id) : make(UtcTime(utc));
}

// The zone's definition from the system tz database, named by its bare id and trimmed to
// [start, end] so it holds only the changes the events need.
ComponentPtr ZoneComponent(const std::string& zone_id, int64_t start, int64_t end, std::string* error) {
  ComponentPtr vtz;
  icaltimezone* builtin = icaltimezone_get_builtin_timezone(zone_id.c_str());
  icalcomponent* source = builtin ? icaltimezone_get_component(builtin) : nullptr;
  if (source) {
    vtz.reset(icalcomponent_new_clone(source));
  } else {
    // UTC has no builtin component; read its zone file directly (the id is checked).
    vtz.reset(icaltzutil_fetch_timezone(zone_id.c_str()));
  }
  icalerror_clear_errno();
  if (!vtz) {
    *error = "the calendar library has no definition of " + zone_id;
    return nullptr;
  }
  // Not libical's Outlook-compatible form: for some zones (Africa/Cairo) it writes RDATEs in UTC
  // and drops changes inside the span.
  icaltimezone_truncate_vtimezone(vtz.get(), UtcTime(start), UtcTime(end), 0);
  icalproperty* tzid = icalcomponent_get_first_property(vtz.get(), ICAL_TZID_PROPERTY);
  if (!tzid) {
    *error = "the definition of " + zone_id + " has no TZID";
    return nullptr;
  }
  icalproperty_set_tzid(tzid, zone_id.c_str());
  // libical's own name for the zone; the bare TZID says it all.
  while (icalproperty* p = icalcomponent_get_first_property(vtz.get(), ICAL_X_PROPERTY)) {
    icalcomponent_remove_property(vtz.get(), p);
    icalproperty_free(p);
  }
  return vtz;
}

// The texts of the series, or of one occurrence where it has its own.
void AddDescriptiveProperties(icalcomponent* event, const IcsEvent& in, const IcsEvent::Override* occurrence) {
  const std::string& subject = occurrence && occurrence->subject ? *occurrence->subject : in.subject;
  const std::string& location = occurrence && occurrence->location ? *occurrence->location : in.location;
  const std::string& description = occurrence && occurrence->description ? *occurrence->description : in.description;
  // libical escapes TEXT values (, ; \ and line breaks) when it writes them.
  icalcomponent_add_property(event, icalproperty_new_summary(IcsWriter::CleanText(subject).c_str()));
  if (!location.empty()) {
    icalcomponent_add_property(event, icalproperty_new_location(IcsWriter::CleanText(location).c_str()));
  }
  if (!description.empty()) {
    icalcomponent_add_property(event, icalproperty_new_description(IcsWriter::CleanText(description).c_str()));
  }
  if (!in.url.empty()) icalcomponent_add_property(event, icalproperty_new_url(in.url.c_str()));
}

icalcomponent* NewEvent(const IcsEvent& in, int64_t dtstamp) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(in.uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(UtcTime(dtstamp)));
  icalcomponent_add_property(event, icalproperty_new_created(UtcTime(in.created)));
  icalcomponent_add_property(event, icalproperty_new_lastmodified(UtcTime(in.last_modified)));
  icalcomponent_add_property(event, icalproperty_new_sequence(in.sequence));
  return event;
}

bool SafeUrl(const std::string& url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F || c == '"') return false;
  }
  return true;
}

}  // namespace

std::string IcsWriter::CleanText(const std::string& text) {
  // Invalid UTF-8 becomes U+FFFD, so folding always sees whole characters.
  const std::string utf8 = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toStdString();
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\r') {
      out += '\n';
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else if (c == '\n' || c == '\t' || c >= 0x20) {
      if (c != 0x7F) out += static_cast<char>(c);
    }
  }
  return out;
}

std::string IcsWriter::UnfoldLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 2 < text.size() && text[i + 1] == '\n' && (text[i + 2] == ' ' || text[i + 2] == '\t')) {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string IcsWriter::FoldLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 64 * 3);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find("\r\n", pos);
    if (eol == std::string::npos) eol = text.size();
    size_t start = pos;
    size_t limit = kMaxLineOctets;  // the first line; continuations lose one octet to the space
    while (eol - start > limit) {
      size_t cut = start + limit;
      // Never inside a UTF-8 character: back up to the first byte of the character.
      while (cut > start && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
      out.append(text, start, cut - start);
      out += "\r\n ";
      start = cut;
      limit = kMaxLineOctets - 1;
    }
    out.append(text, start, eol - start);
    out += "\r\n";
    pos = eol + 2;
  }
  return out;
}

bool IcsWriter::Write(const IcsEvent& in, int64_t dtstamp, std::string* ics, std::string* error) {
  const QTimeZone zone = ZoneFor(in.zone_id);
  if (!zone.isValid()) {
    *error = "unknown time zone";
    return false;
  }
  if (in.uid.empty() || in.end <= in.begin || (in.rule && in.occurrences.empty()) || !SafeUrl(in.url)) {
    *error = "inconsistent calendar event";
    return false;
  }
  int64_t span_end = in.end;
  for (const Occurrence& o : in.occurrences) span_end = std::max(span_end, o.end);
  int64_t span_start = in.begin;
  for (const IcsEvent::Override& o : in.overrides) {
    span_start = std::min(span_start, o.begin);
    span_end = std::max(span_end, o.end);
  }

  ComponentPtr calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));

  ComponentPtr vtz = ZoneComponent(in.zone_id, span_start - kZoneMargin, span_end + kZoneMargin, error);
  if (!vtz) return false;
  icalcomponent_add_component(calendar.get(), vtz.release());

  // The wall time the rule gives each occurrence, by its start: what EXDATE and RECURRENCE-ID name,
  // so that every reader matches them against the occurrences it generates itself.
  std::map<int64_t, WallTime> rule_walls;
  for (const Occurrence& o : in.occurrences) {
    if (o.wall.date.isValid()) rule_walls.emplace(o.begin, o.wall);
  }
  const auto rule_wall = [&](int64_t begin) {
    const auto it = rule_walls.find(begin);
    return it != rule_walls.end() ? it->second : UtcToWallTime(zone, begin);
  };
  // Occurrences to write as their own components: those modified, and those whose rule wall time
  // a clock change skips or repeats, pinned to the service's instant.
  std::vector<IcsEvent::Override> components = in.overrides;
  std::set<int64_t> overridden;
  for (const IcsEvent::Override& o : in.overrides) overridden.insert(o.original_begin);
  const std::set<int64_t> cancelled(in.cancelled.begin(), in.cancelled.end());
  if (in.rule) {
    for (const Occurrence& o : in.occurrences) {
      if (IsExactWallTime(zone, rule_wall(o.begin)) || cancelled.count(o.begin) || overridden.count(o.begin)) continue;
      components.push_back(IcsEvent::Override{o.begin, o.begin, o.end, std::nullopt, std::nullopt, std::nullopt});
    }
  }

  icalcomponent* event = NewEvent(in, dtstamp);
  if (in.rule) {
    // The rule repeats DTSTART's wall time. When that or the end's wall time is not exact, readers
    // would derive different lengths from DTEND; an exact DURATION says it for all of them.
    const WallTime first = rule_wall(in.begin);
    icalcomponent_add_property(event, InZone(icalproperty_new_dtstart, first, in.zone_id));
    if (IsExactWallTime(zone, first) && IsExactWallTime(zone, UtcToWallTime(zone, in.end))) {
      icalcomponent_add_property(event, AtInstant(icalproperty_new_dtend, zone, in.zone_id, in.end));
    } else {
      icalcomponent_add_property(event, icalproperty_new_duration(icaldurationtype_from_int(
                                            static_cast<int>(in.end - in.begin))));
    }
  } else {
    icalcomponent_add_property(event, AtInstant(icalproperty_new_dtstart, zone, in.zone_id, in.begin));
    icalcomponent_add_property(event, AtInstant(icalproperty_new_dtend, zone, in.zone_id, in.end));
  }
  AddDescriptiveProperties(event, in, nullptr);
  if (in.rule) {
    std::string rrule = RecurrenceExpander::RecurrenceText(*in.rule, UtcToWallTime(zone, in.begin));
    if (in.rule->until_type == RecurringRule::kUntilCount) {
      rrule += ";COUNT=" + std::to_string(in.occurrences.size());
    } else {
      // UNTIL of a zoned DTSTART must be UTC: the last occurrence, however a reader places its wall
      // time (the next one is a day or more later).
      const int64_t until = std::max(in.occurrences.back().begin,
                                     LatestReadingOfWallTime(zone, rule_wall(in.occurrences.back().begin)));
      rrule += ";UNTIL=" + std::string(icaltime_as_ical_string(UtcTime(until)));
    }
    icalrecurrencetype recur = icalrecurrencetype_from_string(rrule.c_str());
    if (recur.freq == ICAL_NO_RECURRENCE) {
      icalerror_clear_errno();
      icalcomponent_free(event);
      *error = "the calendar library refused the rule " + rrule;
      return false;
    }
    icalcomponent_add_property(event, icalproperty_new_rrule(recur));
    for (int64_t begin : in.cancelled) {
      icalcomponent_add_property(event, InZone(icalproperty_new_exdate, rule_wall(begin), in.zone_id));
    }
  }
  icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CONFIRMED));
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_OPAQUE));
  icalcomponent_add_component(calendar.get(), event);

  for (const IcsEvent::Override& o : components) {
    icalcomponent* single = NewEvent(in, dtstamp);
    icalcomponent_add_property(single, InZone(icalproperty_new_recurrenceid, rule_wall(o.original_begin), in.zone_id));
    icalcomponent_add_property(single, AtInstant(icalproperty_new_dtstart, zone, in.zone_id, o.begin));
    icalcomponent_add_property(single, AtInstant(icalproperty_new_dtend, zone, in.zone_id, o.end));
    AddDescriptiveProperties(single, in, &o);
    icalcomponent_add_property(single, icalproperty_new_status(ICAL_STATUS_CONFIRMED));
    icalcomponent_add_component(calendar.get(), single);
  }

  char* text = icalcomponent_as_ical_string_r(calendar.get());
  if (!text) {
    icalerror_clear_errno();
    *error = "the calendar library could not write the file";
    return false;
  }
  *ics = FoldLines(UnfoldLines(text));
  icalmemory_free_buffer(text);
  return true;
}

}  // namespace tarvix::meeting_service
