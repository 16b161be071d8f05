#pragma once

// `tarvix-client meetings ...`: the meeting store from the command line, for people who develop
// the client and for scripts.
//
//   meetings add --subject S --begin 2026-03-02T09:00 --duration 3600 --zone America/New_York
//                [--recurring daily|weekdays|weekly|biweekly|monthly (--until 2026-06-30 | --count N)]
//                [--location L] [--description D] [--invited-by NICKNAME]
//   meetings list [--json]
//   meetings ics ID FILE                 (FILE "-": standard output)
//   meetings cancel ID [--occurrence PERIOD_ID]
//
// Every command takes --data-dir DIR (default <XDG_DATA_HOME or ~/.local/share>/tarvix). A
// client running on the same directory hears of each change as a push.
// Exit status: 0 done, 1 refused or failed (the reason on stderr), 2 bad usage.

namespace tarvix::meeting_service {
class MeetingService;
}

// argv[0] is "meetings". Creates a QCoreApplication when none exists.
int RunMeetingsCommandLine(int argc, char** argv);
// The same commands on a service the caller opened and keeps (an in-memory one, say): --data-dir
// is accepted and ignored, and no running client is told of changes.
int RunMeetingsCommandLine(int argc, char** argv, tarvix::meeting_service::MeetingService* service);
