#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <vector>

#include "meeting_service/meeting_push_channel.h"
#include "meeting_service_fixture.h"

namespace meeting_test {
namespace {

namespace ms = tarvix::meeting_service;

class ChangeRecorder : public ms::MeetingServiceObserver {
 public:
  void OnMeetingChanged(const ms::MeetingChange& change) override { changes.push_back(change); }
  std::vector<ms::MeetingChange> changes;
};

// A notice line padded with spaces to `line_bytes`, its newline included.
QByteArray PaddedNotice(uint64_t meeting_id, int line_bytes) {
  QByteArray line = R"({"kind":"created","meeting_id":")" + QByteArray::number(qulonglong(meeting_id)) + R"("})";
  line.append(QByteArray(line_bytes - line.size() - 1, ' '));
  line.append('\n');
  return line;
}

class MeetingPushListenerTest : public MeetingServiceTest {
 protected:
  // What the listener makes of the bytes a peer sent: whether it keeps the peer, and the
  // changes the service passed on.
  bool Read(QByteArray bytes, std::vector<ms::MeetingChange>* changes) {
    ChangeRecorder recorder;
    service_->AddObserver(&recorder);
    ms::MeetingPushListener listener(service_.get());
    QBuffer peer(&bytes);
    EXPECT_TRUE(peer.open(QIODevice::ReadOnly));
    const bool kept = listener.ReadNotices(&peer);
    service_->RemoveObserver(&recorder);
    *changes = recorder.changes;
    return kept;
  }
};

// The limit is 4096 bytes a line, newline included; a longer line is refused whole, even when
// its first 4096 bytes would read as a notice.
TEST_F(MeetingPushListenerTest, NoticeLinesUpToTheLimitAreTakenLongerOnesDropThePeer) {
  const uint64_t id = MustSchedule(ScheduleRequest("Review", kNow + 3600, 1800, "Europe/Berlin"));
  struct Case {
    const char* name;
    QByteArray bytes;
    bool kept;
    size_t changes;
  } cases[] = {
      {"at the limit", PaddedNotice(id, 4096), true, 1},
      {"one byte past the limit", PaddedNotice(id, 4097), false, 0},
      {"far past the limit", PaddedNotice(id, 4096 + 100) + PaddedNotice(id, 64), false, 0},
      {"unfinished line past the limit", QByteArray(4097, ' '), false, 0},
      {"unfinished line within the limit", PaddedNotice(id, 64) + QByteArray(4000, ' '), true, 1},
  };
  for (const Case& c : cases) {
    std::vector<ms::MeetingChange> changes;
    EXPECT_EQ(Read(c.bytes, &changes), c.kept) << c.name;
    EXPECT_EQ(changes.size(), c.changes) << c.name;
    for (const auto& change : changes) EXPECT_EQ(change.meeting_id, id) << c.name;
  }
}

}  // namespace
}  // namespace meeting_test
