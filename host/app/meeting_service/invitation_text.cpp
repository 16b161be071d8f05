/*
 * Builds the plain-text invitation of a meeting. Its parts are a time line in the meeting's zone,
 * an English sentence for the stored rule, and the meeting code in groups of three. Build calls
 * TimeText, RecurrenceText and FormatCode in turn. It then copies the simple text as the start of
 * the general text, so both share their first lines.
 */
#include "meeting_service/invitation_text.h"

#include <QDateTime>
#include <QString>

#include "meeting_service/recurrence_expander.h"
#include "meeting_service/zone_time.h"
#include "sdk/common/recurring_util.h"

namespace tarvix::meeting_service {

namespace {

// Indexed by the week number packed into a monthly-by-weekday rule. Index 0 gives an empty word
// for values above 5, and 5 reads as "last".
const char* const kOrdinals[] = {"", "first", "second", "third", "fourth", "last"};

std::string Date(const WallTime& w) { return w.date.toString("yyyy/MM/dd").toStdString(); }
std::string Clock(const WallTime& w) { return w.time.toString("HH:mm").toStdString(); }

std::string Weekdays(uint32_t mask) {
  std::string out;
  for (int i = 1; i <= 7; ++i) {
    const int bit = i % 7;
    if (!(mask & (1u << bit))) continue;
    if (!out.empty()) out += ", ";
    out += tarvix_common::utils::GetFullWeakdayText(bit);
  }
  return out;
}

// Every(1, "week") gives "Every week"; Every(2, "week") gives "Every 2 weeks".
std::string Every(int n, const char* unit) {
  return n > 1 ? "Every " + std::to_string(n) + " " + unit + "s" : std::string("Every ") + unit;
}

// One line: line breaks in a subject would break the layout of the texts.
std::string OneLine(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

}  // namespace

std::string InvitationText::FormatCode(const std::string& code) {
  // Codes of any other length are returned unchanged; "123456789" becomes "123 456 789".
  if (code.size() != 9) return code;
  return code.substr(0, 3) + " " + code.substr(3, 3) + " " + code.substr(6, 3);
}

std::string InvitationText::TimeText(const std::string& zone_id, int64_t begin, int64_t end) {
  const QTimeZone zone = ZoneFor(zone_id);
  const WallTime b = UtcToWallTime(zone, begin);
  const WallTime e = UtcToWallTime(zone, end);
  // The end's date is written only when it differs from the start's date in the zone, as for a
  // meeting that runs past midnight.
  std::string text = Date(b) + " " + Clock(b) + "-" + (e.date == b.date ? "" : Date(e) + " ") + Clock(e);
  // The offset is taken at the start, so a meeting that spans a clock change still shows a single
  // GMT offset.
  return text + " (GMT" + FormatOffset(OffsetAt(zone, begin)) + ") " + zone_id;
}

std::string InvitationText::RecurrenceText(const MeetingRecord& record) {
  if (!record.rule) return std::string();
  const RecurringRule& r = *record.rule;
  const QTimeZone zone = ZoneFor(record.time_zone_id);
  const WallTime first = UtcToWallTime(zone, record.begin_time);
  const int n = r.Interval();
  std::string text;
  switch (r.type) {
    case RecurringRule::kDaily:
    case RecurringRule::kCustomDaily:
      text = Every(n, "day");
      break;
    case RecurringRule::kEveryWeekday:
      text = "Every weekday";
      break;
    case RecurringRule::kWeekly:
    case RecurringRule::kBiweekly:
    case RecurringRule::kCustomWeekly:
      // A weekly rule with no days falls back to the weekday of the first occurrence. A Wednesday
      // start (dayOfWeek 3) sets bit 3.
      text = Every(n, "week") + " on " + Weekdays(r.days ? r.days : 1u << (first.date.dayOfWeek() % 7));
      break;
    default:
      if (r.days & RecurringRule::kMonthByWeekdayFlag) {
        // Bits 8 to 10 hold the week ordinal and the low seven bits hold the weekdays. A week
        // value of 2 with one weekday bit gives "on the second" followed by that day.
        const uint32_t week = (r.days >> 8) & 0x7u;
        text = Every(n, "month") + " on the " + kOrdinals[week <= 5 ? week : 0] + " " + Weekdays(r.days & 0x7Fu);
      } else {
        std::string days;
        // With no days set, the first occurrence's day of the month is used: a start on day 15
        // sets bit 14, which gives "on day 15".
        const uint32_t mask = r.days ? r.days : 1u << (first.date.day() - 1);
        int count = 0;
        for (int d = 1; d <= 31; ++d) {
          if (!(mask & (1u << (d - 1)))) continue;
          days += (count++ ? ", " : "") + std::to_string(d);
        }
        text = Every(n, "month") + (count > 1 ? " on days " : " on day ") + days;
      }
      break;
  }
  if (r.until_type == RecurringRule::kUntilCount) {
    text += ", " + std::to_string(r.until_times) + (r.until_times == 1 ? " time" : " times");
  } else {
    // The until date comes from the expander, in the meeting's zone, and not from a UTC timestamp.
    text += ", until " + RecurrenceExpander::UntilDay(r, zone).toString("yyyy/MM/dd").toStdString();
  }
  return text;
}

InvitationTexts InvitationText::Build(const MeetingRecord& record, const std::string& subject, int64_t begin,
                                      int64_t end, const std::string& join_url, const std::string& inviter) {
  InvitationTexts t;
  // The subject, password and inviter are flattened to one line so the layout holds. The code and
  // join URL are written as given.
  t.simple = "Subject: " + OneLine(subject) + "\n";
  t.simple += "Time: " + TimeText(record.time_zone_id, begin, end) + "\n";
  if (record.rule) t.simple += "Recurrence: " + RecurrenceText(record) + "\n";
  t.simple += "Meeting code: " + FormatCode(record.meeting_code) + "\n";
  t.general = t.simple;
  if (!record.password.empty()) t.general += "Password: " + OneLine(record.password) + "\n";
  t.general += "Join link: " + (join_url.empty() ? std::string(kNoJoinLinkText) : join_url) + "\n";
  if (!inviter.empty()) t.general += "\nInvited by " + OneLine(inviter) + "\n";
  return t;
}

}  // namespace tarvix::meeting_service
