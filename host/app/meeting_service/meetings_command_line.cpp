/*
 * Runs the `meetings` subcommands. RunMeetingsCommandLine takes out the command word, keeping a
 * --data-dir given before it, and passes one QCommandLineParser that already knows --data-dir to
 * Add, List, Ics or Cancel. Each of these adds its own options, parses and checks its arguments,
 * and only then opens the service through OpenService. A Context holds either the caller's service
 * or one opened on the data directory, with a RunningClientNotifier registered as its observer.
 * Usage and Failed print to stderr and return exit status 2 or 1, so each handler can return their
 * result directly; results go to stdout.
 */
#include "meeting_service/meetings_command_line.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include "base/log/log.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/meeting_push_channel.h"
#include "meeting_service/meeting_service.h"
#include "meeting_service/zone_time.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/configure/configure_service.h"

namespace {

using base::variant::Variant;
using tarvix::meeting_service::MeetingService;
using tarvix::meeting_service::RecurringRule;
using tarvix::meeting_service::WallTime;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: meetings add --subject S --begin YYYY-MM-DDTHH:MM --duration SECONDS --zone ZONE\n"
    "                    [--recurring daily|weekdays|weekly|biweekly|monthly (--until YYYY-MM-DD | --count N)]\n"
    "                    [--location L] [--description D] [--invited-by NICKNAME]\n"
    "       meetings list [--json]\n"
    "       meetings ics ID FILE        (FILE - writes to standard output)\n"
    "       meetings cancel ID [--occurrence PERIOD_ID]\n"
    "every command takes --data-dir DIR\n";

// Prints the message, then the whole usage text, and returns kExitUsage.
int Usage(const QString& message) {
  std::fprintf(stderr, "meetings: %s\n%s", message.toLocal8Bit().constData(), kUsage);
  return kExitUsage;
}

// Callers return this value, except OpenService, which drops it and returns false.
int Failed(const std::string& message) {
  std::fprintf(stderr, "meetings: %s\n", message.c_str());
  return kExitFailed;
}

// What a terminal shows of a stored text: one line, control characters escaped.
std::string Printable(const std::string& text) {
  std::string out;
  // Bytes are read as unsigned char, so bytes from 0x80 up, such as UTF-8 sequences, pass through
  // unchanged; "a\tb" prints as a\x09b and a newline as the two characters \n.
  for (unsigned char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      // "\x" plus two hex digits plus the terminator needs 5 bytes, which fits.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Says once, on stderr, why meetings have no join link; standard output stays the command's own.
void NoteMissingJoinLinks() {
  if (tarvix::meeting_service::ServiceSettings::HasJoinUrls()) return;
  // The configuration file path is added only when the configure service reports one; the
  // temporary string built for it lives until the end of the full expression, so its c_str() stays
  // valid during fprintf.
  std::fprintf(stderr, "meetings: no join links: setting \"%s\" is not set%s\n", tarvixsdk::kWebPortalHostKey,
               tarvixsdk::QueryConfigureService()->FilePath().empty()
                   ? ""
                   : (" in " + tarvixsdk::QueryConfigureService()->FilePath()).c_str());
}

// Needs exactly one 'T'; "2026-03-02T09:00" has a 5-character time and is read as HH:mm, any other
// length as HH:mm:ss, so "9:00" fails. *wall is written even when parsing fails.
bool ParseWallTime(const QString& text, WallTime* wall) {
  const QStringList parts = text.split('T');
  if (parts.size() != 2) return false;
  wall->date = QDate::fromString(parts[0], "yyyy-MM-dd");
  wall->time = QTime::fromString(parts[1], parts[1].size() == 5 ? "HH:mm" : "HH:mm:ss");
  return wall->date.isValid() && wall->time.isValid();
}

// Both bounds are inclusive; non-numeric or out-of-range text returns false and leaves *out
// untouched.
bool ParseInteger(const QString& text, int64_t min, int64_t max, int64_t* out) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok || v < min || v > max) return false;
  *out = v;
  return true;
}

// Exactly one of `given` and `opened` is used; `notifier` exists only alongside `opened`.
struct Context {
  // The caller's service, when it gave one; else the one opened here.
  MeetingService* given = nullptr;
  std::unique_ptr<MeetingService> opened;
  std::unique_ptr<tarvix::meeting_service::RunningClientNotifier> notifier;
  MeetingService* service() const { return given ? given : opened.get(); }
};

// The service on the data directory, telling a running client of every change.
bool OpenService(const QString& data_dir, Context* context) {
  // A caller-given service makes --data-dir ignored and skips the notifier.
  if (context->given) return true;
  tarvix::meeting_service::MeetingServiceOptions options;
  options.data_dir = data_dir.isEmpty() ? MeetingService::DefaultDataDir() : data_dir;
  std::string error;
  context->opened = MeetingService::Open(options, &error);
  if (!context->opened) {
    Failed(error);
    return false;
  }
  // The notifier watches the directory the service reports, not the raw argument, which may have
  // been empty.
  context->notifier = std::make_unique<tarvix::meeting_service::RunningClientNotifier>(context->opened->data_dir());
  context->opened->AddObserver(context->notifier.get());
  return true;
}

int Add(QCommandLineParser& parser, const QStringList& args, Context& context) {
  const QCommandLineOption subject("subject", "", "S"), begin("begin", "", "TIME"), duration("duration", "", "S"),
      zone("zone", "", "ZONE"), recurring("recurring", "", "RULE"), until("until", "", "DATE"),
      count("count", "", "N"), location("location", "", "L"), description("description", "", "D"),
      invited_by("invited-by", "", "NICKNAME");
  parser.addOptions({subject, begin, duration, zone, recurring, until, count, location, description, invited_by});
  if (!parser.parse(args)) return Usage(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) return Usage("add takes no positional arguments");
  // Checked in this order; only the first missing option is reported.
  for (const auto& required : {subject, begin, duration, zone}) {
    if (!parser.isSet(required)) return Usage("add needs --" + required.names().front());
  }
  const std::string zone_id = parser.value(zone).toStdString();
  const QTimeZone tz = tarvix::meeting_service::ZoneFor(zone_id);
  if (!tz.isValid()) return Usage("--zone is not a time zone of this system");
  WallTime wall;
  if (!ParseWallTime(parser.value(begin), &wall)) return Usage("--begin is not YYYY-MM-DDTHH:MM");
  int64_t seconds = 0;
  // At most one day; for example, --duration 3600 makes end_time begin_time + 3600.
  if (!ParseInteger(parser.value(duration), 1, 86400, &seconds)) return Usage("--duration is not 1..86400 seconds");
  const int64_t begin_time = tarvix::meeting_service::WallTimeToUtc(tz, wall);

  // meeting_type starts as one-time and is switched to recurring below only when a rule is built.
  Variant request = Variant::MakeMap();
  request.Set("subject", parser.value(subject).toStdString());
  request.Set("begin_time", static_cast<uint64_t>(begin_time));
  request.Set("end_time", static_cast<uint64_t>(begin_time + seconds));
  request.Set("time_zone_id", zone_id);
  request.Set("creator_time_zone", zone_id);
  request.Set("meeting_type", tarvix::meeting_service::meeting_kind::kOneTime);
  if (parser.isSet(location)) request.Set("location", parser.value(location).toStdString());
  if (parser.isSet(description)) request.Set("description", parser.value(description).toStdString());
  if (parser.isSet(recurring)) {
    // Matching is exact and case-sensitive against these five names.
    static const std::pair<const char*, int32_t> kTypes[] = {
        {"daily", RecurringRule::kDaily},   {"weekdays", RecurringRule::kEveryWeekday},
        {"weekly", RecurringRule::kWeekly}, {"biweekly", RecurringRule::kBiweekly},
        {"monthly", RecurringRule::kMonthly}};
    const auto type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                   [&](const auto& t) { return parser.value(recurring) == t.first; });
    if (type == std::end(kTypes)) return Usage("--recurring is one of daily, weekdays, weekly, biweekly, monthly");
    // Equal isSet values reject both --until and --count together, and neither.
    if (parser.isSet(until) == parser.isSet(count)) return Usage("--recurring needs either --until or --count");
    Variant rule = Variant::MakeMap();
    rule.Set("recurring_type", type->second);
    // Step and day mask are always 0; the command has no options for them.
    rule.Set("recurring_step", 0);
    rule.Set("recurring_days", static_cast<uint32_t>(0));
    rule.Set("first_start_time", begin_time);
    rule.Set("first_end_time", begin_time + seconds);
    if (parser.isSet(until)) {
      const QDate day = QDate::fromString(parser.value(until), "yyyy-MM-dd");
      if (!day.isValid()) return Usage("--until is not YYYY-MM-DD");
      rule.Set("until_type", RecurringRule::kUntilDate);
      // Noon is never skipped by a clock change; any instant of the day names it.
      rule.Set("until_date", tarvix::meeting_service::WallTimeToUtc(tz, WallTime{day, QTime(12, 0)}));
    } else {
      int64_t n = 0;
      // "0", negative or non-numeric counts are refused; 100000 fits the int32_t cast below.
      if (!ParseInteger(parser.value(count), 1, 100000, &n)) return Usage("--count is not a positive number");
      rule.Set("until_type", RecurringRule::kUntilCount);
      rule.Set("until_times", static_cast<int32_t>(n));
    }
    request.Set("recurring_rule", rule);
    request.Set("meeting_type", tarvix::meeting_service::meeting_kind::kRecurring);
  } else if (parser.isSet(until) || parser.isSet(count)) {
    return Usage("--until and --count go with --recurring");
  }

  // The service is opened only after every check, so a usage error exits with 2 without opening
  // it.
  if (!OpenService(parser.value("data-dir"), &context)) return kExitFailed;
  // --invited-by records the meeting as an invitation from that nickname; otherwise the user
  // schedules it.
  const MeetingService::Result result =
      parser.isSet(invited_by)
          ? context.service()->AddInvitation(request, parser.value(invited_by).toStdString())
          : context.service()->Schedule(request);
  if (!result.ok()) return Failed(result.error_msg);
  // Only the new id goes to stdout, so a script can capture it.
  std::printf("%llu\n", static_cast<unsigned long long>(result.meeting_id));
  return kExitOk;
}

int List(QCommandLineParser& parser, const QStringList& args, Context& context) {
  const QCommandLineOption json("json", "");
  parser.addOption(json);
  if (!parser.parse(args)) return Usage(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) return Usage("list takes no positional arguments");
  if (!OpenService(parser.value("data-dir"), &context)) return kExitFailed;
  std::vector<Variant> items;
  // Each active meeting is turned into the same item map the service builds for a query by id.
  for (const auto& record : context.service()->ActiveMeetings()) {
    items.push_back(context.service()->Item(record, tarvix::meeting_service::data_source::kQueryById));
  }
  // stable_sort keeps meetings with equal begin times in the order ActiveMeetings returned them.
  std::stable_sort(items.begin(), items.end(), [](const Variant& a, const Variant& b) {
    return a.Get("begin_time").GetUint64() < b.Get("begin_time").GetUint64();
  });
  // JSON mode prints only the array and skips the join-link note.
  if (parser.isSet(json)) {
    std::printf("%s\n", Variant(Variant::Array(items.begin(), items.end())).ToString().c_str());
    return kExitOk;
  }
  NoteMissingJoinLinks();
  for (const Variant& item : items) {
    const std::string zone_id = item.Get("time_zone_id").GetString();
    const std::string when = tarvix::meeting_service::InvitationText::TimeText(
        zone_id, item.Get("begin_time").GetInt64(), item.Get("end_time").GetInt64());
    std::string flags;
    if (item.Has("recurring_rule")) flags += " [series, next period " + item.Get("current_period_id").GetString() + "]";
    // The nickname is stored text, so it is escaped like the subject.
    if (item.Get("is_not_my_meeting").GetBoolean()) flags += " [invited by " + Printable(item.Get("host_nickname").GetString()) + "]";
    const std::string url = item.Get("meeting_url").GetString();
    if (!url.empty()) flags += "  " + url;
    // One line per meeting: id, formatted code, time text, escaped subject, then the flags.
    std::printf("%llu  %s  %s  %s%s\n", static_cast<unsigned long long>(item.Get("meeting_id").GetUint64()),
                item.Get("formatted_meeting_code").GetString().c_str(), when.c_str(),
                Printable(item.Get("subject").GetString()).c_str(), flags.c_str());
  }
  return kExitOk;
}

// Callers treat a result of 0 as not a meeting id.
uint64_t ParseMeetingId(const QString& text) {
  return tarvix::meeting_service::MeetingRequest::ReadMeetingId(Variant(text.toStdString()));
}

int Ics(QCommandLineParser& parser, const QStringList& args, Context& context) {
  parser.addPositionalArgument("ID", "");
  parser.addPositionalArgument("FILE", "");
  if (!parser.parse(args)) return Usage(parser.errorText());
  const QStringList positional = parser.positionalArguments();
  // Exactly two positional arguments: ID and FILE.
  if (positional.size() != 2) return Usage("ics needs ID and FILE");
  const uint64_t id = ParseMeetingId(positional[0]);
  if (id == 0) return Usage("ID is not a meeting id");
  if (!OpenService(parser.value("data-dir"), &context)) return kExitFailed;
  NoteMissingJoinLinks();
  std::string error;
  // "-" sends the calendar text to stdout unchanged through fwrite; any other FILE is written by
  // the service.
  if (positional[1] == "-") {
    std::string ics;
    if (!context.service()->CalendarText(id, &ics, &error)) return Failed(error);
    std::fwrite(ics.data(), 1, ics.size(), stdout);
    return kExitOk;
  }
  if (!context.service()->WriteCalendarFile(id, positional[1], &error)) return Failed(error);
  return kExitOk;
}

int Cancel(QCommandLineParser& parser, const QStringList& args, Context& context) {
  const QCommandLineOption occurrence("occurrence", "", "PERIOD_ID");
  parser.addOption(occurrence);
  parser.addPositionalArgument("ID", "");
  if (!parser.parse(args)) return Usage(parser.errorText());
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) return Usage("cancel needs ID");
  const uint64_t id = ParseMeetingId(positional[0]);
  if (id == 0) return Usage("ID is not a meeting id");
  // -1 means the whole meeting; a given --occurrence must read as a non-negative period id.
  int64_t period = -1;
  if (parser.isSet(occurrence)) {
    period = tarvix::meeting_service::MeetingRequest::ReadPeriodId(Variant(parser.value(occurrence).toStdString()));
    if (period < 0) return Usage("--occurrence is not a period id");
  }
  if (!OpenService(parser.value("data-dir"), &context)) return kExitFailed;
  const MeetingService::Result result = context.service()->Cancel(id, period);
  return result.ok() ? kExitOk : Failed(result.error_msg);
}

}  // namespace

// A null service makes each command open its own on the data directory.
int RunMeetingsCommandLine(int argc, char** argv) { return RunMeetingsCommandLine(argc, argv, nullptr); }

int RunMeetingsCommandLine(int argc, char** argv, MeetingService* service) {
  // Any QCoreApplication created here is destroyed on return; app_argc and app_argv outlive it, as
  // QCoreApplication needs.
  std::unique_ptr<QCoreApplication> app;
  int app_argc = 1;
  char app_name[] = "tarvix-client";
  char* app_argv[] = {app_name, nullptr};
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(app_argc, app_argv);
  // Diagnostics go to the log file; the terminal gets the command's own output.
  if (qEnvironmentVariableIsEmpty("TARVIX_LOG_LEVEL")) base::log::SetStderrEnabled(false);

  // The command is the first argument that is not --data-dir (which may come before it).
  QStringList args{QStringLiteral("meetings")};
  QString command;
  // Example: "--data-dir /tmp/x list --json" gives command "list" and args [meetings, --data-dir,
  // /tmp/x, --json]. "--data-dir=/tmp/x" before the command is kept in args. A trailing
  // "--data-dir" with no value becomes the command and is reported as unknown.
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (command.isEmpty() && arg == "--data-dir" && i + 1 < argc) {
      args << arg << QString::fromLocal8Bit(argv[++i]);
    } else if (command.isEmpty() && !arg.startsWith("--data-dir=")) {
      command = arg;
    } else {
      args << arg;
    }
  }
  if (command.isEmpty()) return Usage("no command");
  QCommandLineParser parser;
  // Single-dash words are read as long options, so -json works like --json.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Registered before dispatch so every command accepts --data-dir.
  parser.addOption(QCommandLineOption("data-dir", "", "DIR"));
  Context context;
  context.given = service;
  if (command == "add") return Add(parser, args, context);
  if (command == "list") return List(parser, args, context);
  if (command == "ics") return Ics(parser, args, context);
  if (command == "cancel") return Cancel(parser, args, context);
  return Usage("unknown command " + command);
}
