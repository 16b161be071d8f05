#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QString>

#include "meeting_service/meeting_record.h"

namespace tarvix::meeting_service {

// Meetings in SQLite (QtSql), with bound parameters only. Each store has its own connection.
//
// A file that exists but is not this store's database, fails SQLite's integrity check or comes
// from a newer schema is reported and left exactly as it is: nothing is written to it. A file of
// an older schema is upgraded in place in one transaction, its rows kept as they are.
// UI thread only.
class MeetingStore {
 public:
  ~MeetingStore();
  MeetingStore(const MeetingStore&) = delete;
  MeetingStore& operator=(const MeetingStore&) = delete;

  static std::unique_ptr<MeetingStore> OpenInMemory(std::string* error);
  // Creates the file (owner-only) and its directory when missing.
  static std::unique_ptr<MeetingStore> OpenFile(const QString& path, std::string* error);

  // Assigns record->meeting_id. The code and the calendar UID must be unique.
  bool Insert(MeetingRecord* record, std::string* error);
  // Rewrites the meeting with its rule, cancelled and modified occurrences.
  bool Update(const MeetingRecord& record, std::string* error);
  std::optional<MeetingRecord> Find(uint64_t meeting_id) const;
  // Meetings not cancelled, by id.
  std::vector<MeetingRecord> LoadActive() const;
  bool CodeExists(const std::string& code) const;
  // The meeting with that code, cancelled or not; 0 when there is none.
  uint64_t FindIdByCode(const std::string& code) const;

  // Small named values of this database (the owner's identity, ...).
  std::string GetMeta(const std::string& key) const;
  bool SetMeta(const std::string& key, const std::string& value);

 private:
  MeetingStore(QString connection_name, QString path);
  bool Open(std::string* error);
  bool CreateSchema(std::string* error);
  // Brings a database of an older schema version to the current one; nothing changes on failure.
  bool Migrate(int from_version, std::string* error);
  bool WriteChildren(const MeetingRecord& record, std::string* error);
  // Reads the meetings an executed query over the meetings table selected, with their children.
  std::vector<MeetingRecord> ReadMeetings(class QSqlQuery* query) const;

  QString connection_name_;
  QString path_;  // ":memory:" for an in-memory store
  QSqlDatabase db_;
};

}  // namespace tarvix::meeting_service
