/*
 * Stores meeting records in SQLite through Qt SQL, either in a file or in memory. A series' rule,
 * its cancelled occurrences and its per-occurrence overrides live in child tables keyed by meeting
 * id. OpenFile inspects an existing file read-only before anything writes to it, then creates the
 * schema on an empty database or upgrades an older one step by step; OpenInMemory always starts
 * empty. Insert and Update each write the meeting row and all its child rows in one transaction,
 * and ReadMeetings rebuilds whole records from a query over kMeetingColumns plus one lookup per
 * child table.
 */
#include "meeting_service/meeting_store.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "base/log/log.h"

namespace tarvix::meeting_service {

namespace {

// 1: occurrences moved to other times in moved_occurrences.
// 2: that table becomes occurrence_overrides and also holds an occurrence's own texts.
constexpr int kSchemaVersion = 2;
// sizeof includes the terminating NUL, so the comparison below covers 16 bytes, the same count
// LooksLikeSqlite reads from the file's head.
constexpr char kSqliteMagic[] = "SQLite format 3";

// Run in order by CreateSchema inside one transaction, so a fresh database starts directly at
// kSchemaVersion and kMigrations never runs on it. Changing a table here needs a new schema
// version plus matching entries in kMigrations and kTables.
const char* const kSchema[] = {
    "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE meetings ("
    " meeting_id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " meeting_code TEXT NOT NULL UNIQUE,"
    " ical_uid TEXT NOT NULL UNIQUE,"
    " subject TEXT NOT NULL,"
    " location TEXT NOT NULL DEFAULT '',"
    " description TEXT NOT NULL DEFAULT '',"
    " password TEXT NOT NULL DEFAULT '',"
    " begin_time INTEGER NOT NULL,"
    " end_time INTEGER NOT NULL,"
    " time_zone_id TEXT NOT NULL,"
    " creator_time_zone TEXT NOT NULL,"
    " meeting_type INTEGER NOT NULL,"
    " create_type INTEGER NOT NULL DEFAULT 0,"
    " host_uid TEXT NOT NULL,"
    " host_app_id TEXT NOT NULL,"
    " host_nickname TEXT NOT NULL,"
    " is_invitation INTEGER NOT NULL DEFAULT 0,"
    " cancelled INTEGER NOT NULL DEFAULT 0,"
    " sequence INTEGER NOT NULL DEFAULT 0,"
    " created_time INTEGER NOT NULL,"
    " last_modify_time INTEGER NOT NULL,"
    " settings_json TEXT NOT NULL DEFAULT '{}')",
    "CREATE TABLE series_rules ("
    " meeting_id INTEGER PRIMARY KEY REFERENCES meetings(meeting_id) ON DELETE CASCADE,"
    " recurring_type INTEGER NOT NULL,"
    " recurring_step INTEGER NOT NULL,"
    " recurring_days INTEGER NOT NULL,"
    " until_type INTEGER NOT NULL,"
    " until_date INTEGER NOT NULL,"
    " until_times INTEGER NOT NULL)",
    "CREATE TABLE cancelled_occurrences ("
    " meeting_id INTEGER NOT NULL REFERENCES meetings(meeting_id) ON DELETE CASCADE,"
    " original_begin INTEGER NOT NULL,"
    " PRIMARY KEY (meeting_id, original_begin))",
    // A NULL text is the series' text.
    "CREATE TABLE occurrence_overrides ("
    " meeting_id INTEGER NOT NULL REFERENCES meetings(meeting_id) ON DELETE CASCADE,"
    " original_begin INTEGER NOT NULL,"
    " begin_time INTEGER NOT NULL,"
    " end_time INTEGER NOT NULL,"
    " subject TEXT,"
    " location TEXT,"
    " description TEXT,"
    " PRIMARY KEY (meeting_id, original_begin))",
};

// The statements that bring a database of schema version N to N + 1 (index N - 1). Existing rows
// are kept as they are: a moved occurrence has no texts of its own.
const std::vector<std::vector<const char*>> kMigrations = {
    {"ALTER TABLE moved_occurrences RENAME TO occurrence_overrides",
     "ALTER TABLE occurrence_overrides ADD COLUMN subject TEXT",
     "ALTER TABLE occurrence_overrides ADD COLUMN location TEXT",
     "ALTER TABLE occurrence_overrides ADD COLUMN description TEXT"},
};

// The tables of each schema version (index version - 1).
const std::vector<std::vector<const char*>> kTables = {
    {"meta", "meetings", "series_rules", "cancelled_occurrences", "moved_occurrences"},
    {"meta", "meetings", "series_rules", "cancelled_occurrences", "occurrence_overrides"},
};

// ReadMeetings reads these columns by position in exactly this order, so adding or moving a column
// means changing both places.
const char kMeetingColumns[] =
    "meeting_id, meeting_code, ical_uid, subject, location, description, password, begin_time, end_time,"
    " time_zone_id, creator_time_zone, meeting_type, create_type, host_uid, host_app_id, host_nickname,"
    " is_invitation, cancelled, sequence, created_time, last_modify_time, settings_json";

// Qt connection names are process-wide; the counter gives every store and every file check its own
// name (tarvix_meetings_1, then _2, ...), so opening a second store never replaces the first one's
// connection.
QString NewConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("tarvix_meetings_%1").arg(++counter);
}

std::string SqlError(const QString& what, const QSqlError& e) {
  return (what + ": " + e.text()).toStdString();
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QVariant& v) { return v.toString().toStdString(); }

// The file is a SQLite database if it is empty (SQLite fills it) or starts with the magic header.
bool LooksLikeSqlite(const QString& path, std::string* error) {
  QFile file(path);
  // size() of an unopened QFile is the size on disk; an empty file is accepted because SQLite
  // writes a fresh database into it.
  if (file.size() == 0) return true;
  if (!file.open(QIODevice::ReadOnly)) {
    *error = "cannot read " + path.toStdString() + ": " + file.errorString().toStdString();
    return false;
  }
  // A file shorter than 16 bytes yields a shorter array here and so fails the comparison below.
  const QByteArray head = file.read(16);
  if (head != QByteArray(kSqliteMagic, sizeof kSqliteMagic)) {
    *error = path.toStdString() + " is not a SQLite database";
    return false;
  }
  return true;
}

// Read-only look at an existing file: the integrity check, the schema version and the tables.
// Sets *version to the file's schema version, 0 when the database has no tables yet.
bool CheckExistingFile(const QString& path, int* version_found, std::string* error) {
  // The suffix keeps the check's connection apart from the store connection that may be opened on
  // the same file right after.
  const QString name = NewConnectionName() + "_check";
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(path);
    // Read-only so a damaged or foreign file is left exactly as found; the busy timeout waits up
    // to 5000 ms while another process holds a lock.
    db.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000");
    if (!db.open()) {
      *error = SqlError("cannot open " + path, db.lastError());
    } else {
      QSqlQuery q(db);
      // quick_check answers a single row "ok" for a sound file, otherwise rows describing
      // problems; only the first of those is reported.
      if (!q.exec("PRAGMA quick_check") || !q.next()) {
        *error = SqlError(path + " cannot be checked", q.lastError());
      } else if (q.value(0).toString() != "ok") {
        *error = path.toStdString() + " is damaged: " + S(q.value(0));
      } else if (!q.exec("PRAGMA user_version") || !q.next()) {
        *error = SqlError(path + " has no schema version", q.lastError());
      } else {
        const int version = q.value(0).toInt();
        QStringList tables;
        if (q.exec("SELECT name FROM sqlite_master WHERE type = 'table'")) {
          while (q.next()) tables << q.value(0).toString();
        }
        // Checks that every table of schema v exists; for a version 1 file that includes
        // moved_occurrences, for version 2 occurrence_overrides. Extra tables do not matter.
        const auto has_tables_of = [&](int v) {
          const std::vector<const char*>& expected = kTables[static_cast<size_t>(v - 1)];
          return std::all_of(expected.begin(), expected.end(), [&](const char* t) { return tables.contains(t); });
        };
        // A newer version is refused first, which also keeps the kTables index v - 1 within range
        // below. Version 0 with tables present is a database of some other layout and is refused
        // rather than given a schema.
        if (version > kSchemaVersion) {
          *error = path.toStdString() + " was written by a newer client (schema " + std::to_string(version) + ")";
        } else if (version == 0 && tables.isEmpty()) {
          *version_found = 0;
          ok = true;
        } else if (version >= 1 && has_tables_of(version)) {
          *version_found = version;
          ok = true;
        } else {
          *error = path.toStdString() + " is not a meetings database";
        }
      }
    }
    // Closing and then leaving the block destroys db and q, so no handle to the connection remains
    // when removeDatabase drops it.
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

}  // namespace

MeetingStore::MeetingStore(QString connection_name, QString path)
    : connection_name_(std::move(connection_name)), path_(std::move(path)) {}

MeetingStore::~MeetingStore() {
  // The handle is reset before removeDatabase so the named connection is no longer in use when Qt
  // removes it.
  if (db_.isValid()) db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(connection_name_);
}

std::unique_ptr<MeetingStore> MeetingStore::OpenInMemory(std::string* error) {
  // An in-memory database lives only as long as its connection, so each such store is a separate
  // empty database.
  std::unique_ptr<MeetingStore> store(new MeetingStore(NewConnectionName(), ":memory:"));
  if (!store->Open(error) || !store->CreateSchema(error)) return nullptr;
  return store;
}

std::unique_ptr<MeetingStore> MeetingStore::OpenFile(const QString& path, std::string* error) {
  const QFileInfo info(path);
  // mkpath also succeeds when the directory already exists.
  if (!QDir().mkpath(info.absolutePath())) {
    *error = "cannot create the directory " + info.absolutePath().toStdString();
    return nullptr;
  }
  int version = 0;
  if (info.exists()) {
    if (!info.isFile()) {
      *error = path.toStdString() + " is not a file";
      return nullptr;
    }
    // Both checks fill *error; on failure the file is not opened for writing at all.
    if (!LooksLikeSqlite(path, error) || !CheckExistingFile(path, &version, error)) {
      TLOG(1) << "meetings database left untouched: " << *error;
      return nullptr;
    }
  } else {
    // Owner-only from the start: the file holds meeting passwords.
    QFile file(path);
    // NewOnly fails if the file appeared since the exists() check, so a file created in between is
    // never truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      *error = "cannot create " + path.toStdString() + ": " + file.errorString().toStdString();
      return nullptr;
    }
    file.close();
    // The permissions are set while the file is still empty, before SQLite writes anything into
    // it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  std::unique_ptr<MeetingStore> store(new MeetingStore(NewConnectionName(), path));
  if (!store->Open(error)) return nullptr;
  // version stays 0 both for a new file and for an existing empty or table-less one, and both get
  // the full schema.
  if (version == 0 ? !store->CreateSchema(error) : !store->Migrate(version, error)) {
    TLOG(1) << "meetings database not opened: " << *error;
    return nullptr;
  }
  return store;
}

bool MeetingStore::Open(std::string* error) {
  db_ = QSqlDatabase::addDatabase("QSQLITE", connection_name_);
  db_.setDatabaseName(path_);
  // The busy timeout applies only to a file, which another process may have open; an in-memory
  // database belongs to this connection alone.
  if (path_ != ":memory:") db_.setConnectOptions("QSQLITE_BUSY_TIMEOUT=5000");
  if (!db_.open()) {
    *error = SqlError("cannot open " + path_, db_.lastError());
    return false;
  }
  QSqlQuery q(db_);
  // SQLite enforces foreign keys per connection and leaves them off by default; without this the
  // ON DELETE CASCADE of the child tables would not apply.
  if (!q.exec("PRAGMA foreign_keys = ON")) {
    *error = SqlError("cannot enable foreign keys", q.lastError());
    return false;
  }
  return true;
}

bool MeetingStore::CreateSchema(std::string* error) {
  // user_version is set inside the same transaction, so a schema made only in part is rolled back
  // whole and the file stays at version 0 for the next open to retry.
  if (!db_.transaction()) {
    *error = SqlError("cannot begin", db_.lastError());
    return false;
  }
  QSqlQuery q(db_);
  for (const char* statement : kSchema) {
    if (!q.exec(statement)) {
      *error = SqlError("cannot create the schema", q.lastError());
      db_.rollback();
      return false;
    }
  }
  if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !db_.commit()) {
    *error = SqlError("cannot create the schema", q.lastError());
    db_.rollback();
    return false;
  }
  return true;
}

bool MeetingStore::Migrate(int from_version, std::string* error) {
  // A file already at the current version needs no lock and no statements.
  if (from_version == kSchemaVersion) return true;
  QSqlQuery q(db_);
  // IMMEDIATE: another process opening the same old file waits, then finds it upgraded.
  if (!q.exec("BEGIN IMMEDIATE")) {
    *error = SqlError("cannot begin the schema upgrade", q.lastError());
    return false;
  }
  const auto fail = [&](std::string why) {
    *error = std::move(why);
    q.exec("ROLLBACK");
    return false;
  };
  // The version is read again under the write lock because another process may have upgraded the
  // file since CheckExistingFile looked; from_version is used only in the log line.
  if (!q.exec("PRAGMA user_version") || !q.next()) return fail(SqlError("cannot read the schema version", q.lastError()));
  const int found = q.value(0).toInt();
  if (found > kSchemaVersion) return fail(path_.toStdString() + " was upgraded by a newer client meanwhile");
  // Example: found = 1, kSchemaVersion = 2: one pass runs kMigrations[0], renaming
  // moved_occurrences and adding three text columns that stay NULL in existing rows, then
  // user_version becomes 2.
  for (int version = found; version < kSchemaVersion; ++version) {
    // Version 0, or a version with no entry in kMigrations, has no upgrade step, so the whole
    // transaction is rolled back.
    if (version < 1 || static_cast<size_t>(version) > kMigrations.size()) {
      return fail("no upgrade from schema " + std::to_string(version));
    }
    for (const char* statement : kMigrations[static_cast<size_t>(version - 1)]) {
      if (!q.exec(statement)) {
        return fail(SqlError(QStringLiteral("cannot upgrade the schema from version %1").arg(version), q.lastError()));
      }
    }
  }
  // A failed COMMIT also goes through fail, which issues ROLLBACK and leaves the file at its old
  // version.
  if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) || !q.exec("COMMIT")) {
    return fail(SqlError("cannot upgrade the schema", q.lastError()));
  }
  TLOG(5) << "meetings: database " << path_.toStdString() << " upgraded from schema " << from_version << " to "
          << kSchemaVersion;
  return true;
}

bool MeetingStore::Insert(MeetingRecord* record, std::string* error) {
  if (!db_.transaction()) {
    *error = SqlError("cannot begin", db_.lastError());
    return false;
  }
  QSqlQuery q(db_);
  q.prepare(
      "INSERT INTO meetings (meeting_code, ical_uid, subject, location, description, password, begin_time,"
      " end_time, time_zone_id, creator_time_zone, meeting_type, create_type, host_uid, host_app_id,"
      " host_nickname, is_invitation, cancelled, sequence, created_time, last_modify_time, settings_json)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Exactly 21 values in the order of the column list above; meeting_id is left to AUTOINCREMENT.
  for (const QVariant& v :
       {QVariant(Q(record->meeting_code)), QVariant(Q(record->ical_uid)), QVariant(Q(record->subject)),
        QVariant(Q(record->location)), QVariant(Q(record->description)), QVariant(Q(record->password)),
        QVariant(qint64(record->begin_time)), QVariant(qint64(record->end_time)), QVariant(Q(record->time_zone_id)),
        QVariant(Q(record->creator_time_zone)), QVariant(record->meeting_type), QVariant(record->create_type),
        QVariant(Q(record->host_uid)), QVariant(Q(record->host_app_id)), QVariant(Q(record->host_nickname)),
        QVariant(record->is_invitation ? 1 : 0), QVariant(record->cancelled ? 1 : 0), QVariant(record->sequence),
        QVariant(qint64(record->created_time)), QVariant(qint64(record->last_modify_time)),
        QVariant(Q(record->settings_json))}) {
    q.addBindValue(v);
  }
  if (!q.exec()) {
    *error = SqlError("cannot insert the meeting", q.lastError());
    db_.rollback();
    return false;
  }
  // The new id is set before WriteChildren because every child row references it.
  record->meeting_id = q.lastInsertId().toULongLong();
  if (!WriteChildren(*record, error)) {
    db_.rollback();
    // Reset so the caller does not keep an id whose row was rolled back.
    record->meeting_id = 0;
    return false;
  }
  if (!db_.commit()) {
    *error = SqlError("cannot commit", db_.lastError());
    db_.rollback();
    record->meeting_id = 0;
    return false;
  }
  return true;
}

bool MeetingStore::Update(const MeetingRecord& record, std::string* error) {
  if (!db_.transaction()) {
    *error = SqlError("cannot begin", db_.lastError());
    return false;
  }
  QSqlQuery q(db_);
  // meeting_code, ical_uid, the host fields, is_invitation and created_time are not updated; they
  // keep the values Insert stored.
  q.prepare(
      "UPDATE meetings SET subject = ?, location = ?, description = ?, password = ?, begin_time = ?,"
      " end_time = ?, time_zone_id = ?, creator_time_zone = ?, meeting_type = ?, create_type = ?,"
      " cancelled = ?, sequence = ?, last_modify_time = ?, settings_json = ? WHERE meeting_id = ?");
  for (const QVariant& v :
       {QVariant(Q(record.subject)), QVariant(Q(record.location)), QVariant(Q(record.description)),
        QVariant(Q(record.password)), QVariant(qint64(record.begin_time)), QVariant(qint64(record.end_time)),
        QVariant(Q(record.time_zone_id)), QVariant(Q(record.creator_time_zone)), QVariant(record.meeting_type),
        QVariant(record.create_type), QVariant(record.cancelled ? 1 : 0), QVariant(record.sequence),
        QVariant(qint64(record.last_modify_time)), QVariant(Q(record.settings_json)),
        QVariant(qulonglong(record.meeting_id))}) {
    q.addBindValue(v);
  }
  // Zero affected rows with no SQL error means no meeting has this id, which gives the "no meeting
  // N" message.
  if (!q.exec() || q.numRowsAffected() != 1) {
    *error = q.lastError().isValid() ? SqlError("cannot update the meeting", q.lastError())
                                     : "no meeting " + std::to_string(record.meeting_id);
    db_.rollback();
    return false;
  }
  // Every child row is deleted and written again from the record, so the record must carry its
  // complete rule, cancelled set and overrides; anything missing from it is removed from the
  // database.
  for (const char* table : {"DELETE FROM series_rules WHERE meeting_id = ?",
                            "DELETE FROM cancelled_occurrences WHERE meeting_id = ?",
                            "DELETE FROM occurrence_overrides WHERE meeting_id = ?"}) {
    q.prepare(table);
    q.addBindValue(qulonglong(record.meeting_id));
    if (!q.exec()) {
      *error = SqlError("cannot update the series", q.lastError());
      db_.rollback();
      return false;
    }
  }
  if (!WriteChildren(record, error)) {
    db_.rollback();
    return false;
  }
  if (!db_.commit()) {
    *error = SqlError("cannot commit", db_.lastError());
    db_.rollback();
    return false;
  }
  return true;
}

// Runs inside the caller's transaction and rolls nothing back itself; Insert and Update roll back
// when it returns false.
bool MeetingStore::WriteChildren(const MeetingRecord& record, std::string* error) {
  QSqlQuery q(db_);
  const qulonglong id = record.meeting_id;
  if (record.rule) {
    const RecurringRule& r = *record.rule;
    q.prepare(
        "INSERT INTO series_rules (meeting_id, recurring_type, recurring_step, recurring_days, until_type,"
        " until_date, until_times) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.addBindValue(id);
    q.addBindValue(r.type);
    q.addBindValue(r.step);
    // Bound as a 64-bit value so a mask with its top bit set is stored as a positive number and
    // reads back unchanged at the uint32_t cast in ReadMeetings.
    q.addBindValue(qlonglong(r.days));
    q.addBindValue(r.until_type);
    q.addBindValue(qint64(r.until_date));
    q.addBindValue(r.until_times);
    if (!q.exec()) {
      *error = SqlError("cannot store the rule", q.lastError());
      return false;
    }
  }
  // Cancelled occurrences are identified by their original begin time, which is part of the
  // table's primary key together with the meeting id.
  for (int64_t begin : record.cancelled_occurrences) {
    q.prepare("INSERT INTO cancelled_occurrences (meeting_id, original_begin) VALUES (?, ?)");
    q.addBindValue(id);
    q.addBindValue(qint64(begin));
    if (!q.exec()) {
      *error = SqlError("cannot store a cancelled occurrence", q.lastError());
      return false;
    }
  }
  // An absent text is bound as a null string, stored as SQL NULL, meaning the series' text; an
  // empty string is stored as a text of the occurrence's own.
  const auto text = [](const std::optional<std::string>& t) { return t ? QVariant(Q(*t)) : QVariant(QVariant::String); };
  // The map key is the occurrence's original begin; o.begin and o.end are the times it was moved
  // to, or its own times when only texts differ.
  for (const auto& [original, o] : record.occurrence_overrides) {
    q.prepare(
        "INSERT INTO occurrence_overrides (meeting_id, original_begin, begin_time, end_time, subject, location,"
        " description) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.addBindValue(id);
    q.addBindValue(qint64(original));
    q.addBindValue(qint64(o.begin));
    q.addBindValue(qint64(o.end));
    q.addBindValue(text(o.subject));
    q.addBindValue(text(o.location));
    q.addBindValue(text(o.description));
    if (!q.exec()) {
      *error = SqlError("cannot store a modified occurrence", q.lastError());
      return false;
    }
  }
  return true;
}

std::vector<MeetingRecord> MeetingStore::ReadMeetings(QSqlQuery* q) const {
  std::vector<MeetingRecord> out;
  while (q->next()) {
    MeetingRecord r;
    // c advances once per column, following the order of kMeetingColumns.
    int c = 0;
    r.meeting_id = q->value(c++).toULongLong();
    r.meeting_code = S(q->value(c++));
    r.ical_uid = S(q->value(c++));
    r.subject = S(q->value(c++));
    r.location = S(q->value(c++));
    r.description = S(q->value(c++));
    r.password = S(q->value(c++));
    r.begin_time = q->value(c++).toLongLong();
    r.end_time = q->value(c++).toLongLong();
    r.time_zone_id = S(q->value(c++));
    r.creator_time_zone = S(q->value(c++));
    r.meeting_type = q->value(c++).toInt();
    r.create_type = q->value(c++).toInt();
    r.host_uid = S(q->value(c++));
    r.host_app_id = S(q->value(c++));
    r.host_nickname = S(q->value(c++));
    r.is_invitation = q->value(c++).toInt() != 0;
    r.cancelled = q->value(c++).toInt() != 0;
    r.sequence = q->value(c++).toInt();
    r.created_time = q->value(c++).toLongLong();
    r.last_modify_time = q->value(c++).toLongLong();
    r.settings_json = S(q->value(c++));
    out.push_back(std::move(r));
  }
  // Child rows are read only after all meeting rows have been collected, with one reused query
  // prepared afresh for each lookup.
  QSqlQuery child(db_);
  for (MeetingRecord& r : out) {
    const qulonglong id = r.meeting_id;
    child.prepare(
        "SELECT recurring_type, recurring_step, recurring_days, until_type, until_date, until_times"
        " FROM series_rules WHERE meeting_id = ?");
    child.addBindValue(id);
    // A meeting with no rule row keeps rule empty, as a single meeting. A failed child query
    // leaves that part of the record at its defaults without reporting an error.
    if (child.exec() && child.next()) {
      RecurringRule rule;
      rule.type = child.value(0).toInt();
      rule.step = child.value(1).toInt();
      rule.days = static_cast<uint32_t>(child.value(2).toLongLong());
      rule.until_type = child.value(3).toInt();
      rule.until_date = child.value(4).toLongLong();
      rule.until_times = child.value(5).toInt();
      r.rule = rule;
    }
    child.prepare("SELECT original_begin FROM cancelled_occurrences WHERE meeting_id = ?");
    child.addBindValue(id);
    if (child.exec()) {
      while (child.next()) r.cancelled_occurrences.insert(child.value(0).toLongLong());
    }
    child.prepare(
        "SELECT original_begin, begin_time, end_time, subject, location, description FROM occurrence_overrides"
        " WHERE meeting_id = ?");
    child.addBindValue(id);
    if (child.exec()) {
      const auto text = [&](int column) {
        // A NULL column becomes nullopt, mirroring how WriteChildren stores an absent text.
        return child.value(column).isNull() ? std::nullopt : std::optional<std::string>(S(child.value(column)));
      };
      while (child.next()) {
        // Keyed by original begin, the same key WriteChildren writes from.
        r.occurrence_overrides[child.value(0).toLongLong()] =
            OccurrenceOverride{child.value(1).toLongLong(), child.value(2).toLongLong(), text(3), text(4), text(5)};
      }
    }
  }
  return out;
}

std::optional<MeetingRecord> MeetingStore::Find(uint64_t meeting_id) const {
  QSqlQuery q(db_);
  // meeting_id is the primary key, so at most one row comes back; a read error is logged and
  // treated like a missing meeting.
  q.prepare(QStringLiteral("SELECT %1 FROM meetings WHERE meeting_id = ?").arg(kMeetingColumns));
  q.addBindValue(qulonglong(meeting_id));
  if (!q.exec()) {
    TLOG(3) << "meetings: cannot read meeting " << meeting_id << ": " << q.lastError().text().toStdString();
    return std::nullopt;
  }
  std::vector<MeetingRecord> found = ReadMeetings(&q);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<MeetingRecord> MeetingStore::LoadActive() const {
  QSqlQuery q(db_);
  // Meetings cancelled as a whole are left out; the cancelled occurrences of active series are
  // still loaded into their records.
  if (!q.exec(QStringLiteral("SELECT %1 FROM meetings WHERE cancelled = 0 ORDER BY meeting_id").arg(kMeetingColumns))) {
    TLOG(3) << "meetings: cannot read the meetings: " << q.lastError().text().toStdString();
    return {};
  }
  return ReadMeetings(&q);
}

bool MeetingStore::CodeExists(const std::string& code) const {
  QSqlQuery q(db_);
  q.prepare("SELECT 1 FROM meetings WHERE meeting_code = ?");
  q.addBindValue(Q(code));
  // Also false when the query itself fails.
  return q.exec() && q.next();
}

uint64_t MeetingStore::FindIdByCode(const std::string& code) const {
  QSqlQuery q(db_);
  q.prepare("SELECT meeting_id FROM meetings WHERE meeting_code = ?");
  q.addBindValue(Q(code));
  // 0 when no meeting has this code or the query fails; AUTOINCREMENT ids start at 1, so 0 never
  // names a stored meeting.
  return q.exec() && q.next() ? q.value(0).toULongLong() : 0;
}

std::string MeetingStore::GetMeta(const std::string& key) const {
  QSqlQuery q(db_);
  q.prepare("SELECT value FROM meta WHERE key = ?");
  q.addBindValue(Q(key));
  // A missing key and a failed query both give an empty string.
  if (q.exec() && q.next()) return S(q.value(0));
  return std::string();
}

bool MeetingStore::SetMeta(const std::string& key, const std::string& value) {
  QSqlQuery q(db_);
  // Inserts the key or, when it already exists, replaces its value in place.
  q.prepare("INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  q.addBindValue(Q(key));
  q.addBindValue(Q(value));
  if (!q.exec()) {
    TLOG(3) << "meetings: cannot store " << key << ": " << q.lastError().text().toStdString();
    return false;
  }
  return true;
}

}  // namespace tarvix::meeting_service
