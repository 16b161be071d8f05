/*
 * Tests MeetingStore on SQLite files. A meeting with its weekly rule and its cancelled and
 * overridden occurrences must survive closing and reopening, and an update that removes them must
 * delete them. A file made with the first schema's SQL must be upgraded to user_version 2 with its
 * rows kept. Damaged, foreign, unupgradable or newer files must be refused with an error and left
 * byte for byte as they were. Files are built or inspected through named QSqlDatabase connections
 * that are closed and removed before the store opens the same file, and each store is scoped so it
 * is released before the file is reopened or read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "meeting_service/meeting_store.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

using tarvix::meeting_service::MeetingRecord;
using tarvix::meeting_service::MeetingStore;
using tarvix::meeting_service::RecurringRule;

// Each call builds the same meeting_code and ical_uid, so a second Insert of it collides with the
// first. The subject holds quotes and statement text that must come back unchanged. The override
// is keyed by the occurrence's original begin and has its own times, a subject, an empty location
// and no description.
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
  r.occurrence_overrides[1773669600] = {1773680400, 1773684000, "Moved, renamed", "", std::nullopt};
  return r;
}

// The tables of the first schema, before occurrences had texts of their own, as its SQL made them.
const char* const kSchemaVersion1[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE meetings (meeting_id INTEGER PRIMARY KEY AUTOINCREMENT, meeting_code TEXT NOT NULL UNIQUE,"
    " ical_uid TEXT NOT NULL UNIQUE, subject TEXT NOT NULL, location TEXT NOT NULL DEFAULT '',"
    " description TEXT NOT NULL DEFAULT '', password TEXT NOT NULL DEFAULT '', begin_time INTEGER NOT NULL,"
    " end_time INTEGER NOT NULL, time_zone_id TEXT NOT NULL, creator_time_zone TEXT NOT NULL,"
    " meeting_type INTEGER NOT NULL, create_type INTEGER NOT NULL DEFAULT 0, host_uid TEXT NOT NULL,"
    " host_app_id TEXT NOT NULL, host_nickname TEXT NOT NULL, is_invitation INTEGER NOT NULL DEFAULT 0,"
    " cancelled INTEGER NOT NULL DEFAULT 0, sequence INTEGER NOT NULL DEFAULT 0,"
    " created_time INTEGER NOT NULL, last_modify_time INTEGER NOT NULL,"
    " settings_json TEXT NOT NULL DEFAULT '{}')",
    "CREATE TABLE series_rules (meeting_id INTEGER PRIMARY KEY REFERENCES meetings(meeting_id) ON DELETE"
    " CASCADE, recurring_type INTEGER NOT NULL, recurring_step INTEGER NOT NULL,"
    " recurring_days INTEGER NOT NULL, until_type INTEGER NOT NULL, until_date INTEGER NOT NULL,"
    " until_times INTEGER NOT NULL)",
    "CREATE TABLE cancelled_occurrences (meeting_id INTEGER NOT NULL REFERENCES meetings(meeting_id) ON"
    " DELETE CASCADE, original_begin INTEGER NOT NULL, PRIMARY KEY (meeting_id, original_begin))",
    "CREATE TABLE moved_occurrences (meeting_id INTEGER NOT NULL REFERENCES meetings(meeting_id) ON DELETE"
    " CASCADE, original_begin INTEGER NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL,"
    " PRIMARY KEY (meeting_id, original_begin))",
    "PRAGMA user_version = 1",
};

// Runs statements on the file through a connection of its own.
void RunSql(const QString& path, const std::vector<const char*>& statements) {
  {
    // A named connection keeps clear of the default one, and the inner scope destroys db and q
    // before removeDatabase, because Qt expects no handle to the connection to remain when it is
    // removed.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "by_hand");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const char* statement : statements) {
      // Each statement must succeed; the message shows the statement with SQLite's error text.
      ASSERT_TRUE(q.exec(statement)) << statement << ": " << q.lastError().text().toStdString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("by_hand");
}

// A file that cannot be opened reads as empty, which the callers treat as a failure.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path lies in a subdirectory that QTemporaryDir did not create, so OpenFile has to create the
// parent directory itself.
TEST(MeetingStoreTest, KeepsMeetingsWithTheirSeriesAcrossReopening) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sub/meetings.db");
  std::string error;
  MeetingRecord record = SampleRecord();
  {
    auto store = MeetingStore::OpenFile(path, &error);
    ASSERT_NE(store, nullptr) << error;
    ASSERT_TRUE(store->Insert(&record, &error)) << error;
    // Insert writes the new id back through the pointer, and ids start above zero.
    EXPECT_GT(record.meeting_id, 0u);
    MeetingRecord duplicate = SampleRecord();
    // Same meeting_code and ical_uid as the stored record, both declared UNIQUE, so the insert
    // must fail.
    EXPECT_FALSE(store->Insert(&duplicate, &error)) << "a second meeting with the same code";
  }
  // Checked after the first store is closed: the file gives no read permission to group or others.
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
  ASSERT_EQ(found->occurrence_overrides.count(1773669600), 1u);
  const tarvix::meeting_service::OccurrenceOverride& changed = found->occurrence_overrides[1773669600];
  EXPECT_EQ(changed.begin, 1773680400);
  EXPECT_EQ(changed.subject, std::optional<std::string>("Moved, renamed"));
  // An empty location is stored as a value of its own, distinct from nullopt, which means the
  // occurrence falls back to the series' text.
  EXPECT_EQ(changed.location, std::optional<std::string>("")) << "an empty text of its own is not the series'";
  EXPECT_EQ(changed.description, std::nullopt);

  // Clearing the rule, the cancellations and the overrides must delete their rows on Update, and
  // since the only meeting is now cancelled, LoadActive returns nothing.
  found->rule.reset();
  found->cancelled_occurrences.clear();
  found->occurrence_overrides.clear();
  found->cancelled = true;
  ASSERT_TRUE(store->Update(*found, &error)) << error;
  std::optional<MeetingRecord> updated = store->Find(record.meeting_id);
  ASSERT_TRUE(updated.has_value());
  EXPECT_FALSE(updated->rule.has_value());
  EXPECT_TRUE(updated->cancelled_occurrences.empty());
  EXPECT_TRUE(updated->occurrence_overrides.empty());
  EXPECT_TRUE(store->LoadActive().empty());
}

// A file written before occurrences had texts of their own, made here with that schema's SQL: it
// is upgraded in place and keeps every meeting, and the upgraded file keeps what is added to it.
TEST(MeetingStoreTest, UpgradesAnOlderDatabaseAndKeepsItsMeetings) {
  QTemporaryDir dir;
  const QString path = dir.filePath("meetings.db");
  // The first schema's statements are copied and then extended with rows written in that schema's
  // column order.
  std::vector<const char*> statements(std::begin(kSchemaVersion1), std::end(kSchemaVersion1));
  statements.insert(statements.end(), {
           "INSERT INTO meta VALUES ('owner_uid', 'owner-1')",
           "INSERT INTO meetings VALUES (7, '123456789', 'uid-7@test', 'Weekly sync', 'Room 1', 'Agenda', '4321',"
           " 1772460000, 1772463600, 'America/New_York', 'America/New_York', 1, 0, 'u1', 'tarvix', 'Ada', 0, 0,"
           " 3, 1770000000, 1770000500, '{\"mute_on_join\":1}')",
           "INSERT INTO series_rules VALUES (7, 2, 0, 0, 1, 0, 10)",
           "INSERT INTO cancelled_occurrences VALUES (7, 1773064800)",
           "INSERT INTO moved_occurrences VALUES (7, 1773669600, 1773680400, 1773684000)",
           "INSERT INTO meetings VALUES (8, '987654321', 'uid-8@test', 'Once', '', '', '', 1772460000,"
           " 1772463600, 'UTC', 'UTC', 0, 0, 'u1', 'tarvix', 'Ada', 0, 0, 0, 1770000000, 1770000000, '{}')",
       });
  // RunSql reports failures with ASSERT inside a helper, so this check stops the test when one of
  // them fails.
  ASSERT_NO_FATAL_FAILURE(RunSql(path, statements));

  std::string error;
  {
    auto store = MeetingStore::OpenFile(path, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetMeta("owner_uid"), "owner-1");
    // Both meetings have cancelled 0, so both must load as active after the upgrade.
    ASSERT_EQ(store->LoadActive().size(), 2u);
    std::optional<MeetingRecord> series = store->Find(7);
    ASSERT_TRUE(series.has_value());
    EXPECT_EQ(series->subject, "Weekly sync");
    EXPECT_EQ(series->password, "4321");
    EXPECT_EQ(series->sequence, 3);
    EXPECT_EQ(series->settings_json, "{\"mute_on_join\":1}");
    ASSERT_TRUE(series->rule.has_value());
    EXPECT_EQ(series->rule->until_times, 10);
    EXPECT_EQ(series->cancelled_occurrences, std::set<int64_t>{1773064800});
    ASSERT_EQ(series->occurrence_overrides.size(), 1u);
    const tarvix::meeting_service::OccurrenceOverride moved = series->occurrence_overrides.at(1773669600);
    EXPECT_EQ(moved.begin, 1773680400);
    EXPECT_EQ(moved.end, 1773684000);
    // Rows from moved_occurrences carry only times, so after the upgrade an override has no
    // subject, location or description of its own.
    EXPECT_FALSE(moved.subject || moved.location || moved.description) << "a moved occurrence has the series' texts";

    // A subject on the upgraded override is saved and then read back after reopening, so the
    // upgraded table must hold occurrence texts.
    series->occurrence_overrides[1773669600].subject = "Budget review";
    ASSERT_TRUE(store->Update(*series, &error)) << error;
  }
  auto reopened = MeetingStore::OpenFile(path, &error);
  ASSERT_NE(reopened, nullptr) << error;
  EXPECT_EQ(reopened->Find(7)->occurrence_overrides.at(1773669600).subject, std::optional<std::string>("Budget review"));
  EXPECT_EQ(reopened->Find(8)->subject, "Once");
  // The store is released so its connection is closed before the file's user_version is read by
  // hand.
  reopened.reset();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "upgraded");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("PRAGMA user_version") && q.next());
    // The upgrade must leave the file at schema version 2.
    EXPECT_EQ(q.value(0).toInt(), 2);
    db.close();
  }
  QSqlDatabase::removeDatabase("upgraded");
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
         // A valid 16-byte SQLite header followed by 8192 filler bytes: the file identifies as
         // SQLite but its pages cannot be read.
         f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a'));
       }},
      {"another program's database",
       [](const QString& p) {
         {
           QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
           db.setDatabaseName(p);
           ASSERT_TRUE(db.open());
           // A well-formed database holding only an unrelated table, with user_version left at 0.
           QSqlQuery(db).exec("CREATE TABLE notes (text TEXT)");
           db.close();
         }
         QSqlDatabase::removeDatabase("foreign");
       }},
      {"an older database that cannot be upgraded",
       [](const QString& p) {
         std::vector<const char*> statements(std::begin(kSchemaVersion1), std::end(kSchemaVersion1));
         statements.push_back("INSERT INTO meta VALUES ('owner_uid', 'owner-1')");
         // Another program's table under the name the upgrade gives the moved occurrences.
         statements.push_back("CREATE TABLE occurrence_overrides (x TEXT)");
         // A first-schema file whose upgrade meets an existing table under the name it needs, so
         // the upgrade must fail without leaving the file half changed.
         RunSql(p, statements);
       }},
      {"a newer client's database",
       [](const QString& p) {
         // The store first creates a current file, and then user_version is raised to 7, above
         // what the store knows.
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
    // Each case gets its own file, db0 to db4, so no case sees another's leftovers.
    const QString path = dir.filePath(QString("db%1").arg(n++));
    c.make(path);
    // The bytes are taken before the open so they can be compared after it fails; an empty read
    // would make that comparison meaningless, hence the assertion.
    const QByteArray before = ReadAll(path);
    ASSERT_FALSE(before.isEmpty());
    std::string error;
    EXPECT_EQ(MeetingStore::OpenFile(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(path), before);
    // A failed open must also leave no rollback journal next to the file.
    EXPECT_FALSE(QFile::exists(path + "-journal"));
  }
}

}  // namespace
}  // namespace meeting_test
