#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "meeting_service/meeting_store.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

using tarvix::meeting_service::MeetingRecord;
using tarvix::meeting_service::MeetingStore;
using tarvix::meeting_service::RecurringRule;

MeetingRecord SampleRecord() {
  MeetingRecord r;
  r.meeting_code = "123456789";
  r.ical_uid = "uid-1@test";
  r.subject = "Robert'); DROP TABLE meetings;--";
  r.password = "4321";
  r.begin_time = 1772460000;
  r.end_time = 1772463600;
  r.time_zone_id = "America/New_York";
  r.creator_time_zone = "America/New_York";
  r.meeting_type = 1;
  r.host_uid = "u1";
  r.host_app_id = "tarvix";
  r.host_nickname = "Ada";
  r.created_time = 1770000000;
  r.last_modify_time = 1770000000;
  RecurringRule rule;
  rule.type = RecurringRule::kWeekly;
  rule.until_type = RecurringRule::kUntilCount;
  rule.until_times = 10;
  r.rule = rule;
  r.cancelled_occurrences = {1773064800};
  r.moved_occurrences[1773669600] = {1773680400, 1773684000};
  return r;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MeetingStoreTest, KeepsMeetingsWithTheirSeriesAcrossReopening) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sub/meetings.db");
  std::string error;
  MeetingRecord record = SampleRecord();
  {
    auto store = MeetingStore::OpenFile(path, &error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->Insert(&record, &error)) << error;
    EXPECT_GT(record.meeting_id, 0u);
    MeetingRecord duplicate = SampleRecord();
    EXPECT_FALSE(store->Insert(&duplicate, &error)) << "a second meeting with the same code";
  }
  EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  auto store = MeetingStore::OpenFile(path, &error);
  ASSERT_NE(store, nullptr) << error;
  std::optional<MeetingRecord> found = store->Find(record.meeting_id);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->subject, record.subject);
  EXPECT_EQ(found->password, "4321");
  ASSERT_TRUE(found->rule.has_value());
  EXPECT_EQ(*found->rule, *record.rule);
  EXPECT_EQ(found->cancelled_occurrences, record.cancelled_occurrences);
  ASSERT_EQ(found->moved_occurrences.count(1773669600), 1u);
  EXPECT_EQ(found->moved_occurrences[1773669600].begin, 1773680400);

  found->rule.reset();
  found->cancelled_occurrences.clear();
  found->moved_occurrences.clear();
  found->cancelled = true;
  ASSERT_TRUE(store->Update(*found, &error)) << error;
  std::optional<MeetingRecord> updated = store->Find(record.meeting_id);
  ASSERT_TRUE(updated.has_value());
  EXPECT_FALSE(updated->rule.has_value());
  EXPECT_TRUE(updated->cancelled_occurrences.empty());
  EXPECT_TRUE(updated->moved_occurrences.empty());
  EXPECT_TRUE(store->LoadActive().empty());
}

// Each file must be reported and left exactly as it was.
TEST(MeetingStoreTest, LeavesDamagedOrForeignFilesUntouched) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    std::function<void(const QString&)> make;
  };
  const Case cases[] = {
      {"text file",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("these are not the meetings you are looking for\n");
       }},
      {"SQLite header over garbage",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
       }},
      {"another program's database",
       [](const QString& p) {
         {
           QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
           db.setDatabaseName(p);
           ASSERT_TRUE(db.open());
           QSqlQuery(db).exec("CREATE TABLE notes (text TEXT)");
           db.close();
         }
         QSqlDatabase::removeDatabase("foreign");
       }},
      {"a newer client's database",
       [](const QString& p) {
         std::string error;
         { ASSERT_NE(MeetingStore::OpenFile(p, &error), nullptr) << error; }
         {
           QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
           db.setDatabaseName(p);
           ASSERT_TRUE(db.open());
           QSqlQuery(db).exec("PRAGMA user_version = 7");
           db.close();
         }
         QSqlDatabase::removeDatabase("newer");
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString("db%1").arg(n++));
    c.make(path);
    const QByteArray before = ReadAll(path);
    ASSERT_FALSE(before.isEmpty());
    std::string error;
    EXPECT_EQ(MeetingStore::OpenFile(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
  }
}

}  // namespace
}  // namespace meeting_test
