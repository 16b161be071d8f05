/*
 * Runs the built command-line client as a child process against a temporary data directory and
 * checks its exit codes, output streams and written files. SetUp skips every test when the
 * client's path was not compiled in. Run starts one command with the config, cache and data homes
 * moved into the fixture's temporary directory, and waits up to a minute for it. The tests cover
 * adding, listing, calendar export and cancelling; usage errors against refused requests; a
 * damaged database; join links driven by settings.json; and pushes to an embedded service on the
 * same directory.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QProcess>
#include <QTest>

#include "framework/module/module_service.h"
#include "meeting_service/embedded_meeting_service.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

namespace ms = tarvix::meeting_service;

// code stays -1 when the process did not finish in time or did not exit normally.
struct CliResult {
  int code = -1;
  QString out;
  QString err;
};

class CommandLineTest : public MeetingServiceTest {
 protected:
  void SetUp() override {
#ifndef TARVIX_CLIENT_PATH
    // GTEST_SKIP returns from SetUp, so the base fixture is not set up and no test body runs.
    GTEST_SKIP() << "tarvix-client is not part of this build";
#endif
    MeetingServiceTest::SetUp();
    data_dir_ = temp_.filePath("data/tarvix");
  }

  // `tarvix-client meetings <args> --data-dir <data_dir_>`, started and left running. Its settings,
  // cache and data homes are in the test's directory, never the user's.
  void Start(QProcess* process, QStringList args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* home : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
      // The client reads its settings from these homes; the join-link test writes settings.json
      // under the config home.
      env.insert(home, temp_.filePath(QString("home/") + home));
    }
    process->setProcessEnvironment(env);
#ifdef TARVIX_CLIENT_PATH
    process->start(TARVIX_CLIENT_PATH, QStringList{"meetings"} + args + QStringList{"--data-dir", data_dir_});
#endif
  }

  CliResult Run(QStringList args) {
    QProcess process;
    Start(&process, std::move(args));
    CliResult result;
    // On timeout the process is killed, and the result keeps code -1 and empty output.
    if (!process.waitForFinished(60000)) {
      ADD_FAILURE() << "the command line did not finish";
      process.kill();
      process.waitForFinished();
      return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
  }

  QString data_dir_;
};

TEST_F(CommandLineTest, AddListIcsAndCancelOnAFreshDataDirectory) {
  const CliResult series = Run({"add", "--subject", "Weekly sync", "--begin", "2026-03-02T09:00", "--duration", "3600",
                                "--zone", "America/New_York", "--recurring", "weekly", "--until", "2026-06-30"});
  ASSERT_EQ(series.code, 0) << series.err.toStdString();
  const QString series_id = series.out.trimmed();
  // A fresh data directory numbers meetings from 1.
  EXPECT_EQ(series_id, "1");
  const CliResult single = Run({"add", "--subject", "One-off, with; text\\", "--begin", "2026-03-05T10:00",
                                "--duration", "1800", "--zone", "Europe/Berlin"});
  ASSERT_EQ(single.code, 0) << single.err.toStdString();
  const QString single_id = single.out.trimmed();

  const CliResult list = Run({"list"});
  ASSERT_EQ(list.code, 0) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains("Weekly sync")) << list.out.toStdString();
  EXPECT_TRUE(list.out.contains("One-off, with; text\\"));
  EXPECT_TRUE(list.out.contains("America/New_York"));

  const CliResult json = Run({"list", "--json"});
  ASSERT_EQ(json.code, 0);
  const QJsonArray items = QJsonDocument::fromJson(json.out.toUtf8()).array();
  ASSERT_EQ(items.size(), 2);
  for (const QJsonValue& item : items) {
    if (item["meeting_id"].toInt() == 1) {
      EXPECT_EQ(item["recurring_rule"]["until_type"].toInt(), 0);
      // The series start is the wall-clock 09:00 in New York on 2 March, as seconds.
      EXPECT_EQ(item["recurring_rule"]["first_start_time"].toDouble(), At("America/New_York", 2026, 3, 2, 9, 0));
    }
  }

  // An occurrence is named by its start in seconds, here the second Monday of the series.
  const QString period = QString::number(At("America/New_York", 2026, 3, 9, 9, 0));
  EXPECT_EQ(Run({"cancel", series_id, "--occurrence", period}).code, 0);
  const QString file = temp_.filePath("series.ics");
  ASSERT_EQ(Run({"ics", series_id, file}).code, 0);
  QFile ics(file);
  ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
  const QByteArray text = ics.readAll();
  EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
  // The until date becomes the last Monday occurrence, 29 June 09:00 in New York (EDT, UTC-4),
  // written as 13:00 UTC.
  EXPECT_TRUE(text.contains("\r\nRRULE:FREQ=WEEKLY;UNTIL=20260629T130000Z;BYDAY=MO\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\r\nEXDATE;TZID=America/New_York:20260309T090000\r\n"));
  // "-" writes the calendar to standard output. The cancelled occurrence is an EXDATE of the one
  // event, not a second event.
  EXPECT_EQ(Run({"ics", series_id, "-"}).out.toUtf8().count("BEGIN:VEVENT"), 1);

  EXPECT_EQ(Run({"cancel", single_id}).code, 0);
  EXPECT_FALSE(Run({"list"}).out.contains("One-off"));
  // Exporting a cancelled meeting exits with 1.
  EXPECT_EQ(Run({"ics", single_id, temp_.filePath("gone.ics")}).code, 1);
}

// Exit code 2 marks bad usage and 1 a request the service refused. Each case's stderr must name
// the offending option or reason.
TEST_F(CommandLineTest, BadUsageAndRefusedRequests) {
  const QStringList add{"add", "--subject", "S", "--begin", "2026-03-02T09:00", "--duration", "3600", "--zone", "UTC"};
  ASSERT_EQ(Run(add).code, 0);
  struct Case {
    QStringList args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "no command"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"add", "--begin", "2026-03-02T09:00", "--duration", "60", "--zone", "UTC"}, 2, "--subject"},
      {{"add", "--subject", "S", "--begin", "2026-03-02T09:00", "--duration", "60", "--zone", "Mars/Base"}, 2, "--zone"},
      {{"add", "--subject", "S", "--begin", "2026-13-02T09:00", "--duration", "60", "--zone", "UTC"}, 2, "--begin"},
      {add + QStringList{"--recurring", "weekly"}, 2, "--until or --count"},
      {add + QStringList{"--recurring", "weekly", "--count", "3", "--until", "2026-06-30"}, 2, "--until or --count"},
      {add + QStringList{"--recurring", "hourly", "--count", "3"}, 2, "--recurring"},
      {add + QStringList{"--recurring", "daily", "--count", "51"}, 1, "limit"},
      {{"add", "--subject", "   ", "--begin", "2026-03-02T09:00", "--duration", "60", "--zone", "UTC"}, 1, "subject"},
      {{"ics", "../1", "x.ics"}, 2, "ID"},
      {{"ics", "99"}, 2, "ID and FILE"},
      {{"ics", "99", "x.ics"}, 1, "no meeting 99"},
      {{"cancel", "99"}, 1, "no meeting 99"},
      {{"cancel", "1", "--occurrence", "soon"}, 2, "--occurrence"},
      {{"cancel", "1", "--occurrence", "12345"}, 1, "no occurrence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult r = Run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
  }
  // Only the first add succeeded; none of the failing cases stored a meeting.
  EXPECT_EQ(QJsonDocument::fromJson(Run({"list", "--json"}).out.toUtf8()).array().size(), 1);
}

TEST_F(CommandLineTest, DamagedDatabaseIsReportedAndLeftUntouched) {
  ASSERT_TRUE(QDir().mkpath(data_dir_));
  QFile db(data_dir_ + "/meetings.db");
  ASSERT_TRUE(db.open(QIODevice::WriteOnly));
  // The file starts with the SQLite header followed by bytes that do not form a database.
  const QByteArray garbage = QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x13');
  db.write(garbage);
  db.close();
  for (const QStringList& args : {QStringList{"list"}, QStringList{"add", "--subject", "S", "--begin",
                                                                    "2026-03-02T09:00", "--duration", "60", "--zone",
                                                                    "UTC"}}) {
    const CliResult r = Run(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("meetings.db")) << r.err.toStdString();
  }
  ASSERT_TRUE(db.open(QIODevice::ReadOnly));
  // Neither the read nor the write changed a byte of the file.
  EXPECT_EQ(db.readAll(), garbage);
}

// Without a web portal host there is no join link, and the command line and the calendar file
// say so; with one, every meeting's link is listed and written.
TEST_F(CommandLineTest, JoinLinksFollowTheWebPortalSetting) {
  const CliResult added = Run({"add", "--subject", "Linked", "--begin", "2026-03-02T09:00", "--duration", "1800",
                               "--zone", "Europe/Berlin"});
  ASSERT_EQ(added.code, 0) << added.err.toStdString();
  const QString id = added.out.trimmed();
  const QJsonArray items = QJsonDocument::fromJson(Run({"list", "--json"}).out.toUtf8()).array();
  ASSERT_EQ(items.size(), 1);
  const QString code = items[0]["meeting_code"].toString();
  const QString formatted = items[0]["formatted_meeting_code"].toString();

  CliResult list = Run({"list"});
  EXPECT_TRUE(list.err.contains("no join links: setting \"web_portal_host\" is not set")) << list.err.toStdString();
  EXPECT_FALSE(list.out.contains("http"));
  CliResult ics = Run({"ics", id, "-"});
  ASSERT_EQ(ics.code, 0) << ics.err.toStdString();
  EXPECT_TRUE(ics.err.contains("no join links"));
  QString unfolded = ics.out;
  // Removes calendar line folding (CRLF followed by a space) so that long lines can be matched
  // whole.
  unfolded.replace("\r\n ", "");
  EXPECT_TRUE(unfolded.contains("\r\nLOCATION:Meeting code " + formatted + "\r\n")) << unfolded.toStdString();
  EXPECT_TRUE(unfolded.contains("Join link: none (no web portal host is configured")) << unfolded.toStdString();
  EXPECT_FALSE(unfolded.contains("\r\nURL:"));

  const QString settings_dir = temp_.filePath("home/XDG_CONFIG_HOME/tarvix");
  ASSERT_TRUE(QDir().mkpath(settings_dir));
  QFile settings(settings_dir + "/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // Settings go in the redirected config home, under tarvix/settings.json.
  settings.write(R"({"web_portal_host": "meet.example.com"})");
  settings.close();
  // A join link is the portal host, "/j/" and the unformatted meeting code.
  const QString url = "https://meet.example.com/j/" + code;
  list = Run({"list"});
  EXPECT_TRUE(list.err.isEmpty()) << list.err.toStdString();
  EXPECT_TRUE(list.out.contains(url)) << list.out.toStdString();
  ics = Run({"ics", id, "-"});
  unfolded = ics.out;
  unfolded.replace("\r\n ", "");
  EXPECT_TRUE(unfolded.contains("\r\nLOCATION:" + url + "\r\n")) << unfolded.toStdString();
  EXPECT_TRUE(unfolded.contains("\r\nURL:" + url + "\r\n"));
  EXPECT_TRUE(unfolded.contains("Join link: " + url));
}

// A client running on the data directory hears of what the command line changed there.
TEST_F(CommandLineTest, ChangesReachARunningClientAsPushes) {
  ms::MeetingServiceOptions options;
  options.data_dir = data_dir_;
  std::string error;
  // The embedded service opens the same data directory and holds the listener that the command
  // line notifies.
  auto client = ms::EmbeddedMeetingService::Start(options, &error);
  ASSERT_NE(client, nullptr) << error;
  ASSERT_NE(client->listener(), nullptr);
  auto model = framework::module::GetAppModuleModel(ms::kMeetingModelId);
  ASSERT_NE(model, nullptr);
  EventRecorder recorder(model.get(), {ms::meeting_event::kSchedulePush, ms::meeting_event::kInviteePush,
                                       ms::meeting_event::kMeetingGonePush, ms::meeting_event::kMeetingItemPush});

  const CliResult added = Run({"add", "--subject", "From the terminal", "--begin", "2026-03-02T09:00", "--duration",
                               "1800", "--zone", "UTC"});
  ASSERT_EQ(added.code, 0) << added.err.toStdString();
  // qWaitFor keeps the event loop running for up to 10 seconds until the push arrives.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.Of(ms::meeting_event::kSchedulePush).empty(); }, 10000));
  const Variant push = recorder.Of(ms::meeting_event::kSchedulePush)[0];
  EXPECT_EQ(QString::number(push.Get("meeting_id").GetUint64()), added.out.trimmed());
  EXPECT_EQ(push.Get("meeting_item").Get("subject").GetString(), "From the terminal");

  ASSERT_EQ(Run({"add", "--subject", "Invited", "--begin", "2026-03-02T09:00", "--duration", "1800", "--zone", "UTC",
                 "--invited-by", "Grace"})
                .code,
            0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.Of(ms::meeting_event::kInviteePush).empty(); }, 10000));
  EXPECT_EQ(recorder.Of(ms::meeting_event::kInviteePush)[0].Get("meeting_item").Get("host_nickname").GetString(),
            "Grace");

  ASSERT_EQ(Run({"cancel", added.out.trimmed()}).code, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.Of(ms::meeting_event::kMeetingGonePush).empty(); }, 10000));

  const CliResult series = Run({"add", "--subject", "Daily", "--begin", "2026-03-02T09:00", "--duration", "1800",
                                "--zone", "UTC", "--recurring", "daily", "--count", "3"});
  ASSERT_EQ(series.code, 0) << series.err.toStdString();
  // The series is the second schedule push; the first came from the single meeting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.Of(ms::meeting_event::kSchedulePush).size() == 2; }, 10000));
  const QString day_two = QString::number(At("UTC", 2026, 3, 3, 9, 0));
  ASSERT_EQ(Run({"cancel", series.out.trimmed(), "--occurrence", day_two}).code, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.Of(ms::meeting_event::kMeetingItemPush).empty(); }, 10000));
  // The item push carries the cancelled occurrence's start seconds as its period id.
  EXPECT_EQ(recorder.Of(ms::meeting_event::kMeetingItemPush)[0].Get("period_id").GetString(), day_two.toStdString());
  EXPECT_EQ(recorder.Ids(),
            (std::vector<int>{ms::meeting_event::kSchedulePush, ms::meeting_event::kInviteePush,
                              ms::meeting_event::kMeetingGonePush, ms::meeting_event::kSchedulePush,
                              ms::meeting_event::kMeetingItemPush}));

  // A second client on the same directory does not take the socket over.
  std::string second_error;
  auto second = ms::EmbeddedMeetingService::Start(options, &second_error);
  ASSERT_NE(second, nullptr) << second_error;
  // Starting succeeds, but without a listener of its own.
  EXPECT_EQ(second->listener(), nullptr);
}

}  // namespace
}  // namespace meeting_test
