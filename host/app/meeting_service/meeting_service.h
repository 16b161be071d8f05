#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "base/variant/variant.h"
#include "meeting_service/invitation_text.h"
#include "meeting_service/meeting_occurrences.h"
#include "meeting_service/meeting_record.h"
#include "meeting_service/meeting_request.h"
#include "meeting_service/meeting_store.h"
#include "meeting_service/service_settings.h"

namespace tarvix::meeting_service {

// What changed in the store, for those who show meetings.
struct MeetingChange {
  enum class Kind { kCreated, kModified, kCancelled, kOccurrenceCancelled, kInvited };
  Kind kind = Kind::kCreated;
  uint64_t meeting_id = 0;
  int64_t period = -1;  // the occurrence concerned, when one is
};

class MeetingServiceObserver {
 public:
  virtual ~MeetingServiceObserver();
  virtual void OnMeetingChanged(const MeetingChange& change) = 0;
};

struct MeetingServiceOptions {
  // Where meetings.db lives; empty keeps the meetings in memory (tests).
  QString data_dir;
  // Where calendar files for sharing are written; empty: <data_dir>/calendar, or
  // <cache dir>/tarvix/calendar for an in-memory service.
  QString calendar_dir;
};

// The embedded meeting service: meetings of the signed-in user and the invitations they
// received, kept in SQLite; recurring series stored as rules and expanded on demand; invitation
// texts and calendar files made from them. Every change is reported to the observers.
// Server time is util::time::GetServerTimestamp. UI thread only.
class MeetingService {
 public:
  struct Result {
    int32_t result = 0;  // meeting_result codes
    std::string error_msg;
    uint64_t meeting_id = 0;
    bool ok() const { return result == 0; }
  };
  struct ListPage {
    base::variant::Variant items;  // meeting items, by begin time then last modification
    bool has_remaining = false;
  };
  struct PeriodPage {
    base::variant::Variant periods;
    bool has_more = false;
  };

  static constexpr size_t kListPageSize = 20;
  static constexpr size_t kPeriodPageSize = 20;
  static constexpr char kDatabaseFileName[] = "meetings.db";

  // <XDG_DATA_HOME or ~/.local/share>/tarvix
  static QString DefaultDataDir();
  // Null with *error when the database cannot be opened (a damaged file is left untouched).
  static std::unique_ptr<MeetingService> Open(const MeetingServiceOptions& options, std::string* error);
  ~MeetingService();
  MeetingService(const MeetingService&) = delete;
  MeetingService& operator=(const MeetingService&) = delete;

  // Requests as the module sends them (schedule / modify request records). A malformed request
  // changes nothing and answers meeting_result::kInvalidParams with the reason. A modify request
  // for a whole series carries the times of the occurrence the form shows: the times of one of
  // its occurrences leave the series' times as they are; other times give a series that has begun
  // a new time of day and length from its first day on, and move one that has not. A new subject,
  // location or description reaches the occurrences without one of their own.
  // A modify request with "period_id" changes that occurrence alone: its times, subject, location
  // and description; a value that belongs to the whole series and differs from it is refused with
  // meeting_result::kNotPermitted and nothing changes (occurrence_edit.h).
  Result Schedule(const base::variant::Variant& request);
  // The next meeting Schedule creates is the messenger-invited private meeting
  // (meeting_kind::kPrivate) whatever its request's meeting_type says; false withdraws it. The
  // page that opens the meeting-type chooser says so before the form is filled. Kept until a
  // meeting is created; not kept across restarts.
  void SetNextMeetingPrivate(bool is_private) { next_meeting_private_ = is_private; }
  bool next_meeting_private() const { return next_meeting_private_; }
  Result Modify(const base::variant::Variant& request);
  // period < 0 cancels the whole meeting; else the occurrence with that period id.
  Result Cancel(uint64_t meeting_id, int64_t period);
  // Records somebody else's meeting the user is invited to (a schedule request plus the host).
  Result AddInvitation(const base::variant::Variant& request, const std::string& host_nickname);

  std::optional<MeetingRecord> Find(uint64_t meeting_id) const;
  // The meeting a join link (as Item's "meeting_url" gives it) leads to; 0 for anything else.
  uint64_t FindIdByJoinUrl(const std::string& url) const;
  // The item of a meeting standing for one occurrence (period >= 0) or the next one, with that
  // occurrence's times and texts.
  base::variant::Variant Item(const MeetingRecord& record, int32_t data_source, int64_t period = -1) const;
  // Occurrences still to come after the one with period id after_period (-1: from the first).
  PeriodPage Periods(const MeetingRecord& record, int64_t after_period) const;
  // Meetings that have not ended at end_bound, after the cursor (begin time, last modification).
  ListPage ListByTime(int64_t cursor_begin, int64_t cursor_last_modify, int64_t end_bound) const;
  // The texts announcing one occurrence (its subject and times), or the next one for period < 0.
  InvitationTexts Texts(const MeetingRecord& record, int64_t period = -1) const;
  // The .ics text of a meeting that is not cancelled.
  bool CalendarText(uint64_t meeting_id, std::string* ics, std::string* error) const;
  // Writes the .ics file atomically.
  bool WriteCalendarFile(uint64_t meeting_id, const QString& path, std::string* error) const;
  // Writes <calendar dir>/<meeting id>.ics and returns its absolute path; empty on failure.
  QString MakeCalendarFile(uint64_t meeting_id, std::string* error) const;

  OwnerProfile Owner() const;
  std::vector<MeetingRecord> ActiveMeetings() const { return store_->LoadActive(); }
  // Empty for an in-memory service.
  const QString& data_dir() const { return data_dir_; }
  // True when the meetings live in memory only.
  bool in_memory() const { return data_dir_.isEmpty(); }

  // A change another process committed to the same database (the command line): checked
  // against the store, then reported like a change made here.
  void OnExternalChange(const MeetingChange& change);

  void AddObserver(MeetingServiceObserver* observer);
  void RemoveObserver(MeetingServiceObserver* observer);

 private:
  MeetingService(std::unique_ptr<MeetingStore> store, QString data_dir, QString calendar_dir);
  Result Create(const base::variant::Variant& request, const std::string& host_nickname, bool invitation);
  Result ModifyOccurrence(MeetingRecord record, int64_t period, const MeetingDraft& draft);
  // The occurrence with that period id, else the next one, else the last; null when none is left.
  static const ActiveOccurrence* Shown(const std::vector<ActiveOccurrence>& active, int64_t period);
  InvitationTexts TextsAt(const MeetingRecord& record, const std::string& subject, int64_t begin, int64_t end) const;
  // Checks the rule against the limits and expands it; moves record->begin/end to the first occurrence.
  // stored: the series' rule before a modification (null for a new meeting); its own count stays
  // allowed when the limits were lowered since.
  bool PrepareSeries(MeetingRecord* record, const std::optional<RecurringRule>& stored, std::string* error) const;
  std::string NewMeetingCode() const;
  // Stores a change to a stored meeting with a new modification time and sequence, then reports it.
  Result Save(MeetingRecord* record, const MeetingChange& change);
  void Notify(const MeetingChange& change);
  static int64_t Now();

  std::unique_ptr<MeetingStore> store_;
  QString data_dir_;
  QString calendar_dir_;
  std::string owner_uid_;
  std::vector<MeetingServiceObserver*> observers_;
  bool next_meeting_private_ = false;
};

}  // namespace tarvix::meeting_service
