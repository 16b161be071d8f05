// The calendar files of every zone of the system's tz database, read by an independent parser
// (ical.js, installed by scripts/setup), give the occurrences the service expands, each with its
// subject (a renamed occurrence with its own). One node process checks all files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>

#include "meeting_service/meeting_occurrences.h"
#include "meeting_service/zone_time.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

namespace ms = tarvix::meeting_service;
using ms::RecurringRule;

// ical.js comes from scripts/setup (a set-up step, not a test step): $TARVIX_ICALJS_DIR, else
// the folder the set-up installs it into. Empty with *error when it is not there.
QString IcalJsDir(QString* error) {
  QString dir = qEnvironmentVariable("TARVIX_ICALJS_DIR");
  if (dir.isEmpty()) dir = QString(TARVIX_SOURCE_DIR) + "/build/tools/ics_check";
  if (QFile::exists(dir + "/node_modules/ical.js/package.json")) return dir;
  *error = "ical.js is not installed in " + dir + ": run scripts/setup (or set TARVIX_ICALJS_DIR)";
  return QString();
}

class EveryZoneIcsTest : public MeetingServiceTest {
 protected:
  // Writes the meeting's calendar file and adds it, with the service's occurrences, to the manifest.
  void AddToManifest(uint64_t meeting, const std::string& zone, QJsonArray* manifest) {
    const QString file = temp_.filePath(QString("zone%1.ics").arg(manifest->size()));
    std::string write_error;
    ASSERT_TRUE(service_->WriteCalendarFile(meeting, file, &write_error)) << write_error;
    QJsonArray expected;
    const ms::MeetingRecord record = *service_->Find(meeting);
    for (const ms::ActiveOccurrence& o : ms::MeetingOccurrences::Active(record)) {
      expected.append(QJsonArray{static_cast<double>(o.begin), static_cast<double>(o.end),
                                 QString::fromStdString(record.TextsOf(o.period).subject)});
    }
    manifest->append(QJsonObject{{"file", file}, {"zone", QString::fromStdString(zone)}, {"expected", expected}});
  }
};

// A wall time in the middle of the hour (or so) that the zone's first clock change of 2026
// skips or repeats; false for a zone without one.
bool ChangedWallTime(const QTimeZone& tz, ms::WallTime* wall) {
  const QTimeZone::OffsetDataList changes = tz.transitions(QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC),
                                                           QDateTime(QDate(2026, 12, 31), QTime(0, 0), Qt::UTC));
  for (const QTimeZone::OffsetData& change : changes) {
    const int64_t at = change.atUtc.toSecsSinceEpoch();
    const int32_t before = ms::OffsetAt(tz, at - 1);
    const int32_t after = change.offsetFromUtc;
    if (before == after) continue;
    // Skipped: local [at + before, at + after); repeated: local [at + after, at + before).
    const int64_t local = at + std::min(before, after) + std::abs(after - before) / 2;
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(local, Qt::UTC);
    *wall = ms::WallTime{dt.date(), dt.time()};
    return true;
  }
  return false;
}

TEST_F(EveryZoneIcsTest, IcalJsReadsTheServiceOccurrencesInEveryZone) {
  QString error;
  const QString icaljs = IcalJsDir(&error);
  ASSERT_FALSE(icaljs.isEmpty()) << error.toStdString();
  const QString node = QStandardPaths::findExecutable("node");
  ASSERT_FALSE(node.isEmpty()) << "node is not installed";

  QJsonArray manifest;
  int index = 0;
  int changing_zones = 0;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
    const std::string zone = id.toStdString();
    if (!ms::IsAcceptedZoneId(zone)) continue;
    SCOPED_TRACE(zone);
    const QTimeZone tz(id);
    // Weekly at 09:00 local through 2026 and into 2027: both changes of every zone that has them.
    const int64_t first = ms::WallTimeToUtc(tz, ms::WallTime{QDate(2026, 1, 5), QTime(9, 0)});
    const bool by_date = index % 2 == 0;
    const Variant rule =
        by_date ? Rule(RecurringRule::kWeekly, RecurringRule::kUntilDate,
                       ms::WallTimeToUtc(tz, ms::WallTime{QDate(2027, 1, 25), QTime(12, 0)}))
                : Rule(RecurringRule::kWeekly, RecurringRule::kUntilCount, 50);
    const uint64_t meeting = MustSchedule(WithRule(ScheduleRequest("Zone check", first, 3600, zone), rule));
    ASSERT_NE(meeting, 0u);
    // One cancelled and one moved and renamed occurrence exercise EXDATE and RECURRENCE-ID.
    std::vector<ms::ActiveOccurrence> active = ms::MeetingOccurrences::Active(*service_->Find(meeting));
    ASSERT_GE(active.size(), 50u);
    for (const ms::ActiveOccurrence& o : active) {
      ASSERT_EQ(ms::UtcToWallTime(tz, o.begin).time, QTime(9, 0)) << "local time lost on " << o.begin;
    }
    ASSERT_TRUE(service_->Cancel(meeting, active[10].period).ok());
    Variant move = Variant::MakeMap();
    move.Set("meeting_id", meeting);
    move.Set("period_id", std::to_string(active[30].period));
    move.Set("begin_time", active[30].begin + 5400);
    move.Set("end_time", active[30].end + 5400);
    move.Set("subject", "Zone check, moved");
    ASSERT_TRUE(service_->Modify(move).ok());

    AddToManifest(meeting, zone, &manifest);

    // Daily through the zone's first clock change, at a wall time that change skips or repeats:
    // calendar programs read such times differently, so the file must not leave them to it.
    ms::WallTime changed;
    if (ChangedWallTime(tz, &changed)) {
      ++changing_zones;
      const int64_t start = ms::WallTimeToUtc(tz, ms::WallTime{changed.date.addDays(-2), changed.time});
      const uint64_t daily = MustSchedule(WithRule(ScheduleRequest("Clock change", start, 1800, zone),
                                                   Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 5)));
      ASSERT_NE(daily, 0u);
      AddToManifest(daily, zone, &manifest);
      // The same, ending on that day: its last occurrence is the changed one.
      const int64_t until = ms::WallTimeToUtc(tz, ms::WallTime{changed.date, QTime(12, 0)});
      AddToManifest(MustSchedule(WithRule(ScheduleRequest("Until the change", start, 1800, zone),
                                          Rule(RecurringRule::kDaily, RecurringRule::kUntilDate, until))),
                    zone, &manifest);
      // A one-time meeting and a series that begin at the changed wall time.
      const int64_t at_change = ms::WallTimeToUtc(tz, changed);
      AddToManifest(MustSchedule(ScheduleRequest("At the change", at_change, 1800, zone)), zone, &manifest);
      AddToManifest(MustSchedule(WithRule(ScheduleRequest("From the change", at_change, 1800, zone),
                                          Rule(RecurringRule::kDaily, RecurringRule::kUntilCount, 3))),
                    zone, &manifest);
    }
    ++index;
  }
  ASSERT_GT(index, 300);
  ASSERT_GT(changing_zones, 100);

  const QString manifest_path = temp_.filePath("manifest.json");
  QFile out(manifest_path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QJsonDocument(manifest).toJson(QJsonDocument::Compact));
  out.close();

  QProcess check;
  check.setProcessChannelMode(QProcess::MergedChannels);
  check.start(node, {QString(TARVIX_SOURCE_DIR) + "/tests/app/meeting_service/ics_check/check_ics.cjs", icaljs,
                     manifest_path});
  ASSERT_TRUE(check.waitForFinished(300000)) << "node did not finish";
  const QString report = QString::fromUtf8(check.readAll());
  EXPECT_EQ(check.exitCode(), 0) << report.left(20000).toStdString();
  EXPECT_TRUE(report.contains(QString("\"checked\":%1,\"failed\":0").arg(manifest.size()))) << report.toStdString();
}

}  // namespace
}  // namespace meeting_test
