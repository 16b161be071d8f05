// `tarvix-client meetings ...` as a person or a script types it, run against an in-memory store:
// option parsing, wall times and zones, recurrence rules, meeting and period ids. Each input is a
// short session, one command line per line (split like a shell would, quotes included), so later
// commands meet what earlier ones stored. A command that fails leaves the store as it was; one
// that succeeds changes what it says; every calendar file written reads back as a calendar.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <libical/ical.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "meeting_service/meeting_service.h"
#include "meeting_service/meetings_command_line.h"
#include "sdk/configure/configure_service.h"
#include "support/fuzz_env.h"

namespace {

namespace ms = tarvix::meeting_service;

constexpr int kMaxCommands = 12;
constexpr int kMaxArguments = 40;

QString WorkDir() { return tarvix_fuzz::SandboxDir() + "/work"; }

// The calendar file of `ics` stays inside the work directory: no path separators, no "." or "..".
// (The other commands write no files; --data-dir means nothing with a given service.)
QByteArray Confined(const QString& arg) {
  if (arg == "." || arg == "..") return "_";
  QString confined = arg;
  confined.replace('/', '_');
  return confined.toLocal8Bit();
}

using Fingerprint = std::vector<std::tuple<uint64_t, int32_t, size_t, size_t>>;

Fingerprint FingerprintOf(const ms::MeetingService& service) {
  Fingerprint out;
  for (const ms::MeetingRecord& record : service.ActiveMeetings()) {
    out.emplace_back(record.meeting_id, record.sequence, record.cancelled_occurrences.size(),
                     record.occurrence_overrides.size());
  }
  return out;
}

void CheckCalendarFiles() {
  const QFileInfoList files = QDir(WorkDir()).entryInfoList(QDir::Files | QDir::Hidden);
  for (const QFileInfo& file : files) {
    QFile in(file.absoluteFilePath());
    FUZZ_CHECK(in.open(QIODevice::ReadOnly));
    const QByteArray text = in.readAll();
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    FUZZ_CHECK(calendar != nullptr && icalcomponent_isa(calendar) == ICAL_VCALENDAR_COMPONENT);
    FUZZ_CHECK(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT) >= 1);
    icalcomponent_free(calendar);
  }
}

int Run(const QString& command, const QStringList& words, ms::MeetingService* service) {
  std::vector<QByteArray> storage{"meetings"};
  for (const QString& word : words) storage.push_back(command == "ics" ? Confined(word) : word.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return RunMeetingsCommandLine(static_cast<int>(storage.size()), argv.data(), service);
}

// Empties the work directory, which stays the current directory.
void ClearWorkDir() {
  QDir work(WorkDir());
  for (const QFileInfo& entry : work.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isDir() && !entry.isSymLink()) {
      QDir(entry.absoluteFilePath()).removeRecursively();
    } else {
      work.remove(entry.fileName());
    }
  }
}

// The command word, found the way the command line finds it.
QString CommandOf(const QStringList& words) {
  for (int i = 0; i < words.size(); ++i) {
    if (words[i] == "--data-dir" && i + 1 < words.size()) {
      ++i;
    } else if (!words[i].startsWith("--data-dir=")) {
      return words[i];
    }
  }
  return QString();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kCore);
  tarvixsdk::QueryConfigureService()->SetString("web_portal_host", "portal.example.com");
  QDir().mkpath(WorkDir());
  QDir::setCurrent(WorkDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ms::MeetingServiceOptions options;
  options.calendar_dir = tarvix_fuzz::SandboxDir() + "/cache/calendar";
  std::string error;
  std::unique_ptr<ms::MeetingService> service = ms::MeetingService::Open(options, &error);
  FUZZ_CHECK(service != nullptr);

  const QList<QByteArray> lines = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)).split('\n');
  int commands = 0;
  for (const QByteArray& line : lines) {
    const QStringList words = QProcess::splitCommand(QString::fromUtf8(line));
    if (words.isEmpty() || words.size() > kMaxArguments) continue;
    if (++commands > kMaxCommands) break;

    const QString command = CommandOf(words);
    const auto before = FingerprintOf(*service);
    const int code = Run(command, words, service.get());
    const auto after = FingerprintOf(*service);
    FUZZ_CHECK(code == 0 || code == 1 || code == 2);
    if (code != 0) {
      FUZZ_CHECK(after == before);
      continue;
    }
    if (command == "add") {
      FUZZ_CHECK(after.size() == before.size() + 1);
    } else if (command == "list") {
      FUZZ_CHECK(after == before);
    } else if (command == "ics") {
      FUZZ_CHECK(after == before);
      CheckCalendarFiles();
    } else if (command == "cancel") {
      FUZZ_CHECK(after != before && after.size() + 1 >= before.size());
    }
  }
  service.reset();
  ClearWorkDir();
  tarvix_fuzz::RunPostedEvents();
  return 0;
}
