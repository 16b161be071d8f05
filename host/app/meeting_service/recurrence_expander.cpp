/*
 * Turns a RecurringRule into RRULE text, lets libical iterate it over floating wall-clock times,
 * and converts each wall time in the meeting's zone to a UTC occurrence. Expand reads the
 * requested start as wall time and builds the text with RecurrenceText. It starts the iterator one
 * rule period early so the series' phase is kept, then filters the yielded times and caps their
 * number.
 */
#include "meeting_service/recurrence_expander.h"

#include <libical/ical.h>

#include <algorithm>
#include <memory>

#include "meeting_service/ical_wall_time.h"

namespace tarvix::meeting_service {

namespace {

// Indexed by weekday bit with Sunday at 0, so kDayNames[bit] names the day of that mask bit.
const char* const kDayNames[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// QDate::dayOfWeek: 1 Monday .. 7 Sunday; the mask: bit 0 Sunday .. bit 6 Saturday.
int WeekdayBit(const QDate& date) { return date.dayOfWeek() % 7; }

// Mask 0x3E (bits 1..5) with an empty prefix gives "MO,TU,WE,TH,FR"; prefix "2" with only bit 2
// gives "2TU".
std::string DayList(uint32_t mask, const std::string& prefix) {
  std::string out;
  // Monday first, as calendars list them.
  for (int i = 1; i <= 7; ++i) {
    const int bit = i % 7;
    if (!(mask & (1u << bit))) continue;
    if (!out.empty()) out += ',';
    out += prefix + kDayNames[bit];
  }
  return out;
}

// One rule period earlier, so the iterator's own start (which libical always returns) lies
// before the requested start and the rule's phase (every N weeks/months) is kept.
WallTime OnePeriodBefore(const RecurringRule& rule, const WallTime& wall) {
  const int n = rule.Interval();
  WallTime w = wall;
  switch (rule.type) {
    case RecurringRule::kDaily:
    case RecurringRule::kCustomDaily:
      w.date = wall.date.addDays(-n);
      break;
    case RecurringRule::kMonthly:
    case RecurringRule::kCustomMonthly:
      w.date = wall.date.addMonths(-n);
      break;
    default:
      // All other types, the weekly ones included, step back 7·N days, so a biweekly rule goes
      // back 14 days.
      w.date = wall.date.addDays(-7 * n);
      break;
  }
  return w;
}

struct IteratorDeleter {
  void operator()(icalrecur_iterator* it) const { icalrecur_iterator_free(it); }
};

}  // namespace

std::string RecurrenceExpander::RecurrenceText(const RecurringRule& rule, const WallTime& first) {
  const int n = rule.Interval();
  std::string text;
  switch (rule.type) {
    case RecurringRule::kDaily:
    case RecurringRule::kCustomDaily:
      text = "FREQ=DAILY";
      break;
    case RecurringRule::kEveryWeekday:
      text = "FREQ=WEEKLY;BYDAY=" + DayList(0x3E, "");
      break;
    case RecurringRule::kWeekly:
    case RecurringRule::kBiweekly:
    case RecurringRule::kCustomWeekly: {
      // No days means the first start's weekday: a Wednesday (dayOfWeek 3) sets bit 3 and gives
      // BYDAY=WE.
      const uint32_t days = rule.days ? rule.days : (1u << WeekdayBit(first.date));
      text = "FREQ=WEEKLY;BYDAY=" + DayList(days, "");
      break;
    }
    case RecurringRule::kMonthly:
    case RecurringRule::kCustomMonthly:
      if (rule.days & RecurringRule::kMonthByWeekdayFlag) {
        // Bits 8..10 hold the week, and week 5 becomes ordinal -1; "the second Tuesday" yields
        // BYDAY=2TU.
        const uint32_t week = (rule.days >> 8) & 0x7u;
        const std::string ordinal = week == RecurringRule::kLastWeekOfMonth ? "-1" : std::to_string(week);
        text = "FREQ=MONTHLY;BYDAY=" + DayList(rule.days & 0x7Fu, ordinal);
      } else {
        std::string list;
        // No day bits means the first start's day of month: a start on the 15th sets bit 14 and
        // gives BYMONTHDAY=15.
        const uint32_t days = rule.days ? rule.days : (1u << (first.date.day() - 1));
        for (int d = 1; d <= 31; ++d) {
          if (!(days & (1u << (d - 1)))) continue;
          if (!list.empty()) list += ',';
          list += std::to_string(d);
        }
        text = "FREQ=MONTHLY;BYMONTHDAY=" + list;
      }
      break;
    default:
      return std::string();
  }
  // A biweekly rule ends in ";INTERVAL=2;WKST=MO", while interval 1 adds nothing.
  if (n > 1) text += ";INTERVAL=" + std::to_string(n);
  // Weeks of an every-N-weeks rule are counted from Monday, spelled out for every reader.
  if (n > 1 && rule.IsWeekly()) text += ";WKST=MO";
  return text;
}

QDate RecurrenceExpander::UntilDay(const RecurringRule& rule, const QTimeZone& zone) {
  return UtcToWallTime(zone, rule.until_date).date;
}

bool RecurrenceExpander::Expand(const RecurringRule& rule, const QTimeZone& zone, int64_t requested_begin,
                                int64_t duration, std::vector<Occurrence>* out, std::string* error) {
  out->clear();
  if (!zone.isValid()) {
    *error = "unknown time zone";
    return false;
  }
  const WallTime requested = UtcToWallTime(zone, requested_begin);
  const std::string text = RecurrenceText(rule, requested);
  if (text.empty()) {
    *error = "unknown recurring type";
    return false;
  }
  icalrecurrencetype recur = icalrecurrencetype_from_string(text.c_str());
  if (recur.freq == ICAL_NO_RECURRENCE) {
    icalerror_clear_errno();
    *error = "the rule cannot be read by the calendar library";
    return false;
  }
  std::unique_ptr<icalrecur_iterator, IteratorDeleter> it(
      icalrecur_iterator_new(recur, ToFloatingIcalTime(OnePeriodBefore(rule, requested))));
  if (!it) {
    icalerror_clear_errno();
    *error = "the calendar library refused the rule";
    return false;
  }
  const bool by_count = rule.until_type == RecurringRule::kUntilCount;
  const QDate until_day = by_count ? QDate() : UntilDay(rule, zone);
  // One more than the cap is collected so that overflow can be detected. A count of 5000 collects
  // 2001 and is refused, while a count of 3 stops at 3.
  const size_t wanted = by_count ? std::min<size_t>(rule.until_times, kMaxOccurrences + 1) : kMaxOccurrences + 1;
  for (icaltimetype t = icalrecur_iterator_next(it.get()); !icaltime_is_null_time(t);
       t = icalrecur_iterator_next(it.get())) {
    const WallTime wall = FromIcalTime(t);
    // Drops what the iterator yields before the requested start, including its own early start.
    if (wall < requested) continue;
    // The comparison is by date only, so any time on the until day still counts.
    if (!by_count && wall.date > until_day) break;
    if (out->size() >= wanted) break;
    const int64_t begin = WallTimeToUtc(zone, wall);
    out->push_back(Occurrence{begin, begin + duration, wall});
  }
  // For example, an until day that falls before the first matching wall time leaves nothing.
  if (out->empty()) {
    *error = "the rule gives no occurrence";
    return false;
  }
  if (out->size() > kMaxOccurrences) {
    out->clear();
    *error = "the series has more than " + std::to_string(kMaxOccurrences) + " occurrences";
    return false;
  }
  return true;
}

}  // namespace tarvix::meeting_service
