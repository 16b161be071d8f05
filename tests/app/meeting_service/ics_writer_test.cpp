/*
 * Tests the calendar text the meeting service writes: line folding at 75 octets, escaping of text
 * values, the location and description when no portal host is configured, the zone, rule,
 * exclusion and stamp lines of a series, UID and SEQUENCE across a change, and how occurrences
 * read back. Helpers split a file into CRLF-terminated physical lines, unfold them into content
 * lines and filter those by prefix, optionally only inside VEVENT components. LibicalOccurrences
 * parses a file with libical, expands the master event's rule and swaps in the overrides keyed by
 * RECURRENCE-ID, so the result can be compared with the service's own active occurrences. The last
 * test checks the exact lines written around wall times that a clock change skips or repeats.
 */
#include <libical/ical.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "meeting_service/ics_writer.h"
#include "meeting_service/meeting_occurrences.h"
#include "meeting_service_fixture.h"
#include "sdk/configure/configure_service.h"

namespace meeting_test {
namespace {

using tarvix::meeting_service::ActiveOccurrence;
using tarvix::meeting_service::IcsWriter;
using tarvix::meeting_service::MeetingOccurrences;
using tarvix::meeting_service::RecurringRule;

// Physical lines, with their CRLF removed; fails on a bare LF or CR.
std::vector<std::string> PhysicalLines(const std::string& ics) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // Each pass takes the text up to the next CRLF; a tail with no CRLF fails the test and is
  // dropped.
  while (pos < ics.size()) {
    const size_t eol = ics.find("\r\n", pos);
    EXPECT_NE(eol, std::string::npos) << "the file does not end with CRLF";
    if (eol == std::string::npos) break;
    const std::string line = ics.substr(pos, eol - pos);
    // A CR or LF left inside a line is a bare break, e.g. "A\nB\r\n" gives the one line "A\nB" and
    // a failure.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line break in: " << line;
    lines.push_back(line);
    pos = eol + 2;
  }
  return lines;
}

// Unfolding first means a value folded over several physical lines comes back as one line, so
// prefix checks see the whole property.
std::vector<std::string> ContentLines(const std::string& ics) { return PhysicalLines(IcsWriter::UnfoldLines(ics)); }

std::vector<std::string> LinesStartingWith(const std::string& ics, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : ContentLines(ics)) {
    // rfind with position 0 can only match at the start, so this is a starts-with test; the prefix
    // may stop before parameters, e.g. "EXDATE" matches "EXDATE;TZID=...".
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// The content lines of the VEVENT components only.
std::vector<std::string> EventLinesStartingWith(const std::string& ics, const std::string& prefix) {
  std::vector<std::string> out;
  bool in_event = false;
  for (const std::string& line : ContentLines(ics)) {
    // The flag is set before the prefix check and cleared before it too, so BEGIN:VEVENT can match
    // but END:VEVENT never does, and the DTSTART and RRULE lines of a VTIMEZONE are not counted.
    if (line == "BEGIN:VEVENT") in_event = true;
    if (line == "END:VEVENT") in_event = false;
    if (in_event && line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

bool IsValidUtf8(const std::string& s) {
  const QString decoded = QString::fromUtf8(s.data(), static_cast<int>(s.size()));
  // A split multi-byte sequence either decodes to the replacement character or does not encode
  // back to the same bytes; either fails.
  return decoded.toStdString() == s && !decoded.contains(QChar::ReplacementCharacter);
}

TEST(IcsFoldingTest, FoldsAtSeventyFiveOctetsWithoutSplittingCharacters) {
  const std::string cjk = "\xE4\xBD\xA0\xE5\xA5\xBD";  // two 3-byte characters
  const std::string emoji = "\xF0\x9F\x98\x80";        // one 4-byte character
  std::string mixed = "SUMMARY:";
  // 14 emoji, 13 pairs of CJK characters and 13 "ab" make a 168-octet line, so fold points fall
  // among 3- and 4-byte characters.
  for (int i = 0; i < 40; ++i) mixed += (i % 3 == 0) ? emoji : (i % 3 == 1 ? cjk : "ab");
  const std::string inputs[] = {
      "SUMMARY:" + std::string(300, 'x') + "\r\n",
      "DESCRIPTION:" + std::string(63, 'y') + "\r\n",  // exactly 75 octets: not folded
      "DESCRIPTION:" + std::string(64, 'y') + "\r\n",  // 76 octets: folded once
      mixed + "\r\nEND:VEVENT\r\n",
  };
  for (const std::string& in : inputs) {
    const std::string folded = IcsWriter::FoldLines(in);
    // Unfolding must give back the input byte for byte: folding may add only the breaks that
    // unfolding removes.
    EXPECT_EQ(IcsWriter::UnfoldLines(folded), in);
    for (const std::string& line : PhysicalLines(folded)) {
      // size() counts octets, not characters, and includes the leading space of a continuation
      // line.
      EXPECT_LE(line.size(), 75u) << line;
      EXPECT_TRUE(IsValidUtf8(line)) << "a character was split: " << line;
    }
  }
  // 12 octets of "DESCRIPTION:" plus 63 is exactly 75 and stays on one line; one more octet makes
  // two.
  EXPECT_EQ(PhysicalLines(IcsWriter::FoldLines(inputs[1])).size(), 1u);
  EXPECT_EQ(PhysicalLines(IcsWriter::FoldLines(inputs[2])).size(), 2u);
}

class IcsFileTest : public MeetingServiceTest {
 protected:
  std::string Ics(uint64_t id) {
    std::string ics, error;
    // On failure the error is recorded and the empty string is returned.
    EXPECT_TRUE(service_->CalendarText(id, &ics, &error)) << error;
    return ics;
  }
};

TEST_F(IcsFileTest, HostileTextStaysOneEscapedValue) {
  const std::string hostile =
      "Plan, review; ship \\ now\r\nBEGIN:VEVENT\nEND:VCALENDAR\rX-INJECTED:1 \xE4\xBD\xA0\xE5\xA5\xBD " +
      std::string(30, 'z');
  Variant request = ScheduleRequest(hostile, At("Europe/Berlin", 2026, 3, 5, 10, 0), 1800, "Europe/Berlin");
  request.Set("location", "Room 1, floor 2; \"B\"\nBEGIN:VALARM");
  request.Set("description", "line one\nBEGIN:VEVENT\nUID:evil " + std::string(200, 'd'));
  const std::string ics = Ics(MustSchedule(request));

  // The 30 z's of the summary and the 200 d's of the description still fold within 75 octets.
  for (const std::string& line : PhysicalLines(ics)) EXPECT_LE(line.size(), 75u) << line;
  // Text from the values must never start a content line of its own: exactly one VEVENT, calendar
  // end and UID, and no injected property or alarm.
  EXPECT_EQ(LinesStartingWith(ics, "BEGIN:VEVENT").size(), 1u);
  EXPECT_EQ(LinesStartingWith(ics, "END:VCALENDAR").size(), 1u);
  EXPECT_TRUE(LinesStartingWith(ics, "X-INJECTED").empty());
  EXPECT_TRUE(LinesStartingWith(ics, "BEGIN:VALARM").empty());
  EXPECT_EQ(LinesStartingWith(ics, "UID:").size(), 1u);
  const std::vector<std::string> summary = LinesStartingWith(ics, "SUMMARY:");
  ASSERT_EQ(summary.size(), 1u);
  // Comma, semicolon and backslash each gain a backslash, and CRLF, LF and a lone CR each become
  // one \n; only this prefix is compared because the value goes on with CJK text and z's.
  const std::string escaped = "SUMMARY:Plan\\, review\\; ship \\\\ now\\nBEGIN:VEVENT\\nEND:VCALENDAR\\nX-INJECTED:1 ";
  EXPECT_EQ(summary[0].substr(0, escaped.size()), escaped);
  // The join link with the meeting code of the only active meeting is appended to the location
  // after " - ".
  ASSERT_EQ(LinesStartingWith(ics, "LOCATION:").size(), 1u);
  EXPECT_EQ(LinesStartingWith(ics, "LOCATION:")[0],
            "LOCATION:Room 1\\, floor 2\\; \"B\"\\nBEGIN:VALARM - https://meet.example.com/j/" +
                service_->ActiveMeetings()[0].meeting_code);

  // Read back by libical, each value is the text as given (line breaks normalised to LF).
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  ASSERT_NE(calendar, nullptr);
  icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  ASSERT_NE(event, nullptr);
  std::string expected = hostile;
  // libical turns \n back into LF, so the CRLF and then the one CR left in the subject are each
  // replaced by LF before comparing.
  expected.replace(expected.find("\r\n"), 2, "\n");
  expected.replace(expected.find('\r'), 1, "\n");
  EXPECT_EQ(std::string(icalcomponent_get_summary(event)), expected);
  EXPECT_NE(std::string(icalcomponent_get_description(event)).find("line one\nBEGIN:VEVENT\nUID:evil"),
            std::string::npos);
  icalcomponent_free(calendar);
}

// No portal host is built in: without one, the file and the invitation name the code to join with.
TEST_F(IcsFileTest, WithoutAWebPortalHostTheLocationNamesTheCode) {
  tarvixsdk::QueryConfigureService()->Remove("web_portal_host");
  Variant request = ScheduleRequest("No portal", At("Europe/Berlin", 2026, 3, 5, 10, 0), 1800, "Europe/Berlin");
  request.Set("location", "Room 1");
  const uint64_t id = MustSchedule(request);
  const std::string code = tarvix::meeting_service::InvitationText::FormatCode(service_->Find(id)->meeting_code);
  const std::string ics = Ics(id);
  // Without a host the location ends in the code as InvitationText::FormatCode writes it, and no
  // URL property is written.
  EXPECT_EQ(LinesStartingWith(ics, "LOCATION:"), std::vector<std::string>{"LOCATION:Room 1 - Meeting code " + code});
  EXPECT_TRUE(LinesStartingWith(ics, "URL").empty());
  const std::vector<std::string> description = LinesStartingWith(ics, "DESCRIPTION:");
  ASSERT_EQ(description.size(), 1u);
  // "\\;" is the semicolon as escaped in the text value.
  EXPECT_NE(description[0].find("\\nJoin link: none (no web portal host is configured\\; join with the meeting code)"),
            std::string::npos)
      << description[0];
  // The value must not end with an escaped line break.
  EXPECT_NE(description[0].substr(description[0].size() - 2), "\\n") << "no trailing line break";
  // The invitation text carries the same notice as the file.
  EXPECT_NE(service_->Texts(*service_->Find(id)).general.find("Join link: none"), std::string::npos);
}

TEST_F(IcsFileTest, SeriesFileStatesZoneRuleAndCancelledOccurrence) {
  const int64_t begin = At("America/New_York", 2026, 3, 2, 9, 0);
  const uint64_t id = MustSchedule(
      WithRule(ScheduleRequest("Weekly sync", begin, 3600, "America/New_York"),
               Rule(RecurringRule::kWeekly, RecurringRule::kUntilDate, At("America/New_York", 2026, 6, 30, 12, 0))));
  const int64_t second = At("America/New_York", 2026, 3, 9, 9, 0);
  // The occurrence is named by its UTC begin, 9 March 09:00 EDT.
  ASSERT_TRUE(service_->Cancel(id, second).ok());
  const std::string ics = Ics(id);

  EXPECT_EQ(LinesStartingWith(ics, "METHOD:"), std::vector<std::string>{"METHOD:PUBLISH"});
  EXPECT_EQ(LinesStartingWith(ics, "TZID:"), std::vector<std::string>{"TZID:America/New_York"});
  // Zone identifiers in the file stay plain IANA names, with no prefix containing this string.
  EXPECT_EQ(ics.find("freeassociation"), std::string::npos);
  EXPECT_EQ(LinesStartingWith(ics, "DTSTART;TZID=America/New_York:"),
            std::vector<std::string>{"DTSTART;TZID=America/New_York:20260302T090000"});
  EXPECT_EQ(LinesStartingWith(ics, "DTEND;TZID=America/New_York:"),
            std::vector<std::string>{"DTEND;TZID=America/New_York:20260302T100000"});
  // The last occurrence is Monday 29 June, 09:00 EDT = 13:00 UTC.
  EXPECT_EQ(EventLinesStartingWith(ics, "RRULE:"), std::vector<std::string>{"RRULE:FREQ=WEEKLY;UNTIL=20260629T130000Z;BYDAY=MO"});
  // The cancelled occurrence is named by its local wall time in the series' zone.
  EXPECT_EQ(LinesStartingWith(ics, "EXDATE"), std::vector<std::string>{"EXDATE;TZID=America/New_York:20260309T090000"});
  const std::vector<std::string> stamp = LinesStartingWith(ics, "DTSTAMP:");
  ASSERT_EQ(stamp.size(), 1u);
  EXPECT_EQ(stamp[0], "DTSTAMP:20260202T120000Z");
  // Every TZID parameter names the zone the file defines.
  for (const std::string& line : ContentLines(ics)) {
    const size_t at = line.find(";TZID=");
    if (at != std::string::npos) {
      // 23 is the length of ";TZID=America/New_York:", so the whole parameter up to the colon is
      // compared.
      EXPECT_EQ(line.compare(at, 23, ";TZID=America/New_York:"), 0) << line;
    }
  }
}

TEST_F(IcsFileTest, CountRuleHasNoUntilAndUidStaysAcrossChanges) {
  const uint64_t id = MustSchedule(WithRule(ScheduleRequest("Daily", At("Asia/Tokyo", 2026, 3, 2, 9, 0), 900, "Asia/Tokyo"),
                                            Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 5)));
  const std::string before = Ics(id);
  // A count rule carries COUNT and no UNTIL; the first version has SEQUENCE 0.
  EXPECT_EQ(EventLinesStartingWith(before, "RRULE:"), std::vector<std::string>{"RRULE:FREQ=DAILY;COUNT=5"});
  EXPECT_EQ(LinesStartingWith(before, "SEQUENCE:"), std::vector<std::string>{"SEQUENCE:0"});

  Variant modify = Variant::MakeMap();
  modify.Set("meeting_id", id);
  modify.Set("subject", "Daily, renamed");
  ASSERT_TRUE(service_->Modify(modify).ok());
  const std::string after = Ics(id);
  // A rename keeps the UID and raises SEQUENCE by one, so a reader takes the new file as an update
  // of the same event.
  EXPECT_EQ(LinesStartingWith(after, "UID:"), LinesStartingWith(before, "UID:"));
  EXPECT_EQ(LinesStartingWith(after, "SEQUENCE:"), std::vector<std::string>{"SEQUENCE:1"});
}

// The instant of a date-time property, its TZID resolved against the calendar's own VTIMEZONE.
int64_t InstantOf(icalcomponent* calendar, icalproperty* prop) {
  icaltimetype t = icalproperty_get_datetime_with_component(prop, nullptr);
  icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
  // A TZID is resolved against the zone libical built from this calendar's own VTIMEZONE, so the
  // file's zone definition is what gets tested.
  if (tzid) t = icaltime_set_timezone(&t, icalcomponent_get_timezone(calendar, icalparameter_get_tzid(tzid)));
  return icaltime_as_timet_with_zone(t, t.zone);
}

// Every occurrence libical reads from a calendar file (begin, end), the zone built from the file's
// own VTIMEZONE, moved occurrences moved.
std::vector<std::pair<int64_t, int64_t>> LibicalOccurrences(const std::string& ics, const char* zone) {
  std::vector<std::pair<int64_t, int64_t>> parsed;
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  EXPECT_NE(calendar, nullptr);
  if (!calendar) return parsed;
  icalcomponent* master = nullptr;
  std::map<int64_t, std::pair<int64_t, int64_t>> overrides;
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    icalproperty* rid = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
    // The event without RECURRENCE-ID is the master; each override maps its original instant to
    // its new begin and end.
    if (!rid) {
      master = e;
    } else {
      overrides[InstantOf(calendar, rid)] = {
          InstantOf(calendar, icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY)),
          InstantOf(calendar, icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY))};
    }
  }
  EXPECT_NE(master, nullptr);
  if (master) {
    // The master's DTSTART must carry the named zone.
    EXPECT_STREQ(icaltimezone_get_tzid(const_cast<icaltimezone*>(icalcomponent_get_dtstart(master).zone)), zone);
    // Expands from the epoch to 2,000,000,000 s (May 2033); excluded dates are left out, and the
    // callback appends each span to parsed.
    icalcomponent_foreach_recurrence(
        master, icaltime_from_timet_with_zone(0, 0, icaltimezone_get_utc_timezone()),
        icaltime_from_timet_with_zone(2000000000, 0, icaltimezone_get_utc_timezone()),
        [](icalcomponent*, struct icaltime_span* span, void* data) {
          static_cast<std::vector<std::pair<int64_t, int64_t>>*>(data)->emplace_back(span->start, span->end);
        },
        &parsed);
  }
  icalcomponent_free(calendar);
  for (auto& p : parsed) {
    // An expanded occurrence whose start equals an override's RECURRENCE-ID instant takes the
    // override's times; sorting then restores time order after a move.
    if (auto it = overrides.find(p.first); it != overrides.end()) p = it->second;
  }
  std::sort(parsed.begin(), parsed.end());
  return parsed;
}

std::vector<std::pair<int64_t, int64_t>> ServiceOccurrences(const tarvix::meeting_service::MeetingRecord& record) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const ActiveOccurrence& a : MeetingOccurrences::Active(record)) out.emplace_back(a.begin, a.end);
  return out;
}

// The file read back by libical, with the zone built from its own VTIMEZONE, gives the
// occurrences the service expands, moved and cancelled ones included.
TEST_F(IcsFileTest, LibicalReadsBackTheServiceOccurrences) {
  // 30 weekdays from 23 February cross the 8 March change: 09:00 is 14:00 UTC before it and 13:00
  // UTC after.
  const uint64_t id = MustSchedule(
      WithRule(ScheduleRequest("Stand-up", At("America/New_York", 2026, 2, 23, 9, 0), 1800, "America/New_York"),
               Rule(RecurringRule::kEveryWeekday, RecurringRule::kUntilCount, 30)));
  ASSERT_TRUE(service_->Cancel(id, At("America/New_York", 2026, 3, 9, 9, 0)).ok());
  Variant move = Variant::MakeMap();
  move.Set("meeting_id", id);
  move.Set("period_id", std::to_string(At("America/New_York", 2026, 3, 10, 9, 0)));
  move.Set("begin_time", At("America/New_York", 2026, 3, 10, 15, 0));
  move.Set("end_time", At("America/New_York", 2026, 3, 10, 15, 30));
  ASSERT_TRUE(service_->Modify(move).ok());
  const std::vector<std::pair<int64_t, int64_t>> parsed = LibicalOccurrences(Ics(id), "America/New_York");
  // One of the 30 is cancelled, leaving 29; the one moved to 15:00 on 10 March must appear at its
  // new time.
  EXPECT_EQ(parsed.size(), 29u);
  EXPECT_EQ(parsed, ServiceOccurrences(*service_->Find(id)));
}

// Calendar programs read wall times that a clock change skips or repeats in different ways; the
// file names cancelled occurrences by the rule's wall time and pins the others in UTC. (libical's
// own expansion keeps 03:30 for the days after such a skip, so it is no judge here; ical.js reads
// these files in every zone in every_zone_ics_test.)
TEST_F(IcsFileTest, ClockChangeTimesArePinnedForEveryReader) {
  const char* ny = "America/New_York";
  const auto utc = [](int mo, int d, int h, int mi) {
    return QDateTime(QDate(2026, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch();
  };
  // Daily at 02:30 from 6 March: 8 March has no 02:30, the service holds it at 03:30 EDT.
  const uint64_t id = MustSchedule(WithRule(ScheduleRequest("Night shift", utc(3, 6, 7, 30), 1800, ny),
                                            Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 5)));
  // 7 March 07:30 UTC is 02:30 EST, the rule's wall time that day.
  ASSERT_TRUE(service_->Cancel(id, utc(3, 7, 7, 30)).ok());
  std::string ics = Ics(id);
  EXPECT_EQ(LinesStartingWith(ics, "EXDATE"), std::vector<std::string>{"EXDATE;TZID=America/New_York:20260307T023000"});
  // The 8 March occurrence is written as an override: RECURRENCE-ID names the rule's 02:30, and
  // its own DTSTART states 03:30, so no reader has to resolve the missing hour.
  EXPECT_EQ(LinesStartingWith(ics, "RECURRENCE-ID"),
            std::vector<std::string>{"RECURRENCE-ID;TZID=America/New_York:20260308T023000"});
  EXPECT_EQ(EventLinesStartingWith(ics, "DTSTART"),
            (std::vector<std::string>{"DTSTART;TZID=America/New_York:20260306T023000",
                                      "DTSTART;TZID=America/New_York:20260308T033000"}));
  // Index 1 is 8 March because 7 March is cancelled; 03:30 EDT is 07:30 UTC.
  EXPECT_EQ(ServiceOccurrences(*service_->Find(id))[1], (std::pair<int64_t, int64_t>{utc(3, 8, 7, 30), utc(3, 8, 8, 0)}));

  // The skipped occurrence cancelled: named by its rule wall time, not the instant's.
  ASSERT_TRUE(service_->Cancel(id, utc(3, 8, 7, 30)).ok());
  ics = Ics(id);
  EXPECT_EQ(LinesStartingWith(ics, "EXDATE"),
            (std::vector<std::string>{"EXDATE;TZID=America/New_York:20260307T023000",
                                      "EXDATE;TZID=America/New_York:20260308T023000"}));
  // With the moved occurrence cancelled, no override is left.
  EXPECT_TRUE(LinesStartingWith(ics, "RECURRENCE-ID").empty());

  // A series whose first occurrence ends at the repeated 01:30: its length is stated exactly.
  const uint64_t night = MustSchedule(WithRule(ScheduleRequest("Late", utc(11, 1, 4, 30), 3600, ny),
                                               Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 2)));
  ics = Ics(night);
  // A DURATION stands in for DTEND, so the length is not read from an ambiguous local end time.
  EXPECT_EQ(EventLinesStartingWith(ics, "DURATION"), std::vector<std::string>{"DURATION:PT1H"});
  EXPECT_TRUE(EventLinesStartingWith(ics, "DTEND").empty());

  // A one-time meeting at the second 01:30 of 1 November (EST) is written in UTC.
  const uint64_t repeated = MustSchedule(ScheduleRequest("Repeated hour", utc(11, 1, 6, 30), 1800, ny));
  ics = Ics(repeated);
  // 06:30 UTC is the second 01:30, which a local time alone cannot name; the end, 07:00 UTC or
  // 02:00 EST, is unambiguous and stays local.
  EXPECT_EQ(EventLinesStartingWith(ics, "DTSTART"), std::vector<std::string>{"DTSTART:20261101T063000Z"});
  EXPECT_EQ(EventLinesStartingWith(ics, "DTEND"), std::vector<std::string>{"DTEND;TZID=America/New_York:20261101T020000"});
}

}  // namespace
}  // namespace meeting_test
