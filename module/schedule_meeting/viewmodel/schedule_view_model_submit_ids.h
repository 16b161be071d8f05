#pragma once

#include <cstdint>

// Texts, result codes and report names of the schedule form's submission.
namespace schedule_meeting::schedule_vm::submit {

// Subject checks.
inline constexpr uint32_t kStringScheduleFailedTitle = 0x4921C051;  // asset; also the schedule error title
inline constexpr uint32_t kStringSubjectEmpty = 0x9FAF1173;         // asset
inline constexpr uint32_t kStringSubjectBlank = 0x69697685;
inline constexpr uint32_t kStringOk = 0xFBB7BF59;
// Capacity card checks.
inline constexpr uint32_t kStringCardTitle = 0xC123F32E;
inline constexpr uint32_t kStringCardRecurring = 0xB1DF340A;
inline constexpr uint32_t kStringCardExpired = 0x6CD83BDF;
inline constexpr uint32_t kStringCardOk = 0x35108C28;
// Invitee or host lists emptied by invalid entries.
inline constexpr uint32_t kStringInfoChangedTitle = 0x1B30EA11;     // asset
inline constexpr uint32_t kStringInfoChangedContent = 0xE7167278;   // asset
inline constexpr uint32_t kStringInfoChangedPositive = 0x3F5C3D84;  // asset
inline constexpr uint32_t kStringInfoChangedNegative = 0x0A87C5E1;  // asset
inline constexpr char kInfoChangedPositiveColor[] = "006FFF";
inline constexpr int kInfoChangedAlertType = 5;
// Join-before-host reminder.
inline constexpr uint32_t kStringReminderContent = 0x0EB00260;       // asset
inline constexpr uint32_t kStringReminderConfirm = 0x7FB25975;       // asset
inline constexpr uint32_t kStringReminderAllowJoin = 0x6F2F9EA3;     // asset
// Error messages of a refused request.
inline constexpr uint32_t kStringScheduleRefused12 = 0xCCF7AAD3;
inline constexpr uint32_t kStringRequestFailed = 0x8EBEFFA0;
inline constexpr uint32_t kStringModifyRefused12 = 0xF40D8958;       // asset
inline constexpr uint32_t kStringModifyFailedTitle = 0xB0B4607C;     // asset
// A modification the form refuses to send: an occurrence without its period id, a series whose
// stored rule cannot be read.
inline constexpr uint32_t kStringOccurrenceUnknown = 0x5C0E2A71;
inline constexpr uint32_t kStringSeriesRuleUnreadable = 0x3B9D64E2;

// Names one submission in the request; the host hands it back in that request's final events.
inline constexpr char kRequestTokenKey[] = "request_token";

// "result" codes of the meeting model's replies.
inline constexpr int32_t kResultOk = 0;
inline constexpr int32_t kResultRefused12 = 12;
inline constexpr int32_t kResultHandled21301 = 21301;
inline constexpr int32_t kResultHandled21306 = 21306;
// A reply the host has already shown to the user carries this flag set.
inline constexpr char kReplyHandledKey[] = "is_handled";
// Sent when the meeting model cannot be reached.
inline constexpr int32_t kResultNoMeetingModel = -1;

// Authorisation the submission needs (a signed-in user).
inline constexpr int32_t kAuthTypeUser = 1;

// "meeting-ability" setting of the private meeting's member type, and "login_users_only" values.
inline constexpr char kConfigMeetingMemberTypeLimit[] = "meeting-ability/meeting-member-type-limit";
inline constexpr int32_t kLoginUsersOnlyAll = 0;
inline constexpr int32_t kLoginUsersOnlySignedIn = 2;

// Retries of the Teams meeting id query.
inline constexpr int kMsMeetingIdMaxAttempts = 3;

// Meeting model call for the invitation texts of a meeting: {"meeting_id", "share_type"} -> event 17.
inline constexpr int kCallGetShareContent = 17;
inline constexpr int kShareContentGeneral = 1;

}  // namespace schedule_meeting::schedule_vm::submit
