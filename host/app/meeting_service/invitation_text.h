#pragma once

#include <cstdint>
#include <string>

#include "meeting_service/meeting_record.h"

namespace tarvix::meeting_service {

// The invitation texts of a meeting. "simple" names the meeting, its time with zone (and rule)
// and its code; "general" begins with "simple" and adds the password, the join link (or that
// there is none, when no web portal host is configured) and who invites.
// What the texts and calendar files say instead of a link: there is no built-in portal host.
inline constexpr char kNoJoinLinkText[] = "none (no web portal host is configured; join with the meeting code)";

struct InvitationTexts {
  std::string general;
  std::string simple;
};

class InvitationText {
 public:
  // subject, begin/end: of the occurrence the texts announce (the series' subject, or that
  // occurrence's own); join_url empty: none.
  static InvitationTexts Build(const MeetingRecord& record, const std::string& subject, int64_t begin, int64_t end,
                               const std::string& join_url, const std::string& inviter);
  // "2026/03/02 09:00-10:00 (GMT-05:00) America/New_York"
  static std::string TimeText(const std::string& zone_id, int64_t begin, int64_t end);
  // "Every week on Monday, until 2026/06/30"; empty for a one-time meeting.
  static std::string RecurrenceText(const MeetingRecord& record);
  // "123 456 789"
  static std::string FormatCode(const std::string& code);
};

}  // namespace tarvix::meeting_service
