// The bytes a peer sends on the meeting service's local socket: one JSON notice per line, read by
// MeetingPushListener. A notice may reach the service only as a whole line within the size limit,
// in order, and only until the first bad one; the service passes on only notices that match its
// store; every notice passed on encodes and parses back to itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>

#include "meeting_service/meeting_push_channel.h"
#include "meeting_service/meeting_service.h"
#include "meeting_service/meetings_command_line.h"
#include "support/fuzz_env.h"

namespace {

namespace ms = tarvix::meeting_service;

// The longest notice line the listener takes, its newline included.
constexpr int kMaxNoticeBytes = 4096;

bool Same(const ms::MeetingChange& a, const ms::MeetingChange& b) {
  return a.kind == b.kind && a.meeting_id == b.meeting_id && a.period == b.period;
}

class Recorder : public ms::MeetingServiceObserver {
 public:
  void OnMeetingChanged(const ms::MeetingChange& change) override { changes.push_back(change); }
  std::vector<ms::MeetingChange> changes;
};

void Command(ms::MeetingService* service, std::vector<const char*> words) {
  std::vector<char*> argv;
  for (const char* word : words) argv.push_back(const_cast<char*>(word));
  argv.push_back(nullptr);
  FUZZ_CHECK(RunMeetingsCommandLine(static_cast<int>(words.size()), argv.data(), service) == 0);
}

// Meeting 1 is a one-time meeting, 2 a weekly series, 3 cancelled.
ms::MeetingService* Service() {
  static ms::MeetingService* service = [] {
    std::string error;
    ms::MeetingServiceOptions options;
    options.calendar_dir = tarvix_fuzz::SandboxDir() + "/cache/calendar";
    ms::MeetingService* s = ms::MeetingService::Open(options, &error).release();
    FUZZ_CHECK(s != nullptr);
    Command(s, {"meetings", "add", "--subject", "Review", "--begin", "2026-03-05T10:00", "--duration", "1800",
                "--zone", "Europe/Berlin"});
    Command(s, {"meetings", "add", "--subject", "Weekly sync", "--begin", "2026-03-02T09:00", "--duration", "3600",
                "--zone", "America/New_York", "--recurring", "weekly", "--count", "10"});
    Command(s, {"meetings", "add", "--subject", "Gone", "--begin", "2026-03-06T10:00", "--duration", "600",
                "--zone", "Asia/Tokyo"});
    Command(s, {"meetings", "cancel", "3"});
    return s;
  }();
  return service;
}

// What the listener should hand on: the notices of the complete lines up to the first bad one.
struct Expected {
  std::vector<ms::MeetingChange> notices;
  bool peer_kept = true;
};

Expected Expect(const QByteArray& bytes) {
  Expected expected;
  int start = 0;
  for (int end = bytes.indexOf('\n'); end >= 0; start = end + 1, end = bytes.indexOf('\n', start)) {
    const QByteArray line = bytes.mid(start, end + 1 - start);
    ms::MeetingChange change;
    if (line.size() > kMaxNoticeBytes || !ms::MeetingPushListener::Parse(line.trimmed(), &change)) {
      expected.peer_kept = false;
      return expected;
    }
    expected.notices.push_back(change);
  }
  expected.peer_kept = bytes.size() - start <= kMaxNoticeBytes;
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kCore);
  Service();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ms::MeetingService* service = Service();
  QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  QBuffer peer(&bytes);
  FUZZ_CHECK(peer.open(QIODevice::ReadOnly));

  Recorder recorder;
  service->AddObserver(&recorder);
  ms::MeetingPushListener listener(service);
  const bool kept = listener.ReadNotices(&peer);
  service->RemoveObserver(&recorder);

  const Expected expected = Expect(bytes);
  FUZZ_CHECK(kept == expected.peer_kept);
  size_t next = 0;
  for (const ms::MeetingChange& notice : expected.notices) {
    const std::optional<ms::MeetingRecord> record = service->Find(notice.meeting_id);
    const bool matches = record && record->cancelled == (notice.kind == ms::MeetingChange::Kind::kCancelled);
    if (!matches) continue;
    FUZZ_CHECK(next < recorder.changes.size() && Same(recorder.changes[next], notice));
    ++next;
  }
  FUZZ_CHECK(next == recorder.changes.size());

  for (const ms::MeetingChange& change : recorder.changes) {
    ms::MeetingChange again;
    FUZZ_CHECK(ms::MeetingPushListener::Parse(ms::MeetingPushListener::Encode(change).trimmed(), &again));
    FUZZ_CHECK(Same(again, change));
  }
  tarvix_fuzz::RunPostedEvents();
  return 0;
}
