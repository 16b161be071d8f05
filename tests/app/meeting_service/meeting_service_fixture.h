#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "meeting_service/meeting_service.h"
#include "meeting_service/recurring_rule.h"

namespace meeting_test {

using base::variant::Variant;

// 2026-02-02T12:00:00Z, a Monday: every test runs at this server time unless it moves the clock.
inline constexpr int64_t kNow = 1770033600;

// The UTC instant of a wall time in a zone (test side, straight from QTimeZone).
int64_t At(const char* zone, int y, int mo, int d, int h, int mi);

// A schedule request as the schedule form sends it.
Variant ScheduleRequest(const std::string& subject, int64_t begin, int64_t duration, const std::string& zone);
Variant WithRule(Variant request, const Variant& rule);
Variant Rule(int32_t type, int32_t until_type, int64_t until, int32_t step = 0, uint32_t days = 0);

// Records the events a model fires.
class EventRecorder {
 public:
  struct Event {
    int id;
    Variant data;
  };
  EventRecorder(framework::ModelImpl* model, std::vector<int> event_ids);
  ~EventRecorder();
  const std::vector<Event>& events() const { return events_; }
  std::vector<Variant> Of(int event_id) const;
  std::vector<int> Ids() const;
  void Clear() { events_.clear(); }

 private:
  framework::ModelImpl* model_;
  std::vector<Event> events_;
};

// Lets posted events run.
void RunPostedTasks();

// Pins the clock at kNow, keeps the configuration in memory with a web portal host, and opens an
// in-memory service writing calendar files into a temporary directory.
class MeetingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<tarvix::meeting_service::MeetingService> OpenService(const QString& data_dir = QString());
  uint64_t MustSchedule(const Variant& request);

  QTemporaryDir temp_;
  std::shared_ptr<tarvix::meeting_service::MeetingService> service_;
};

// The service behind its registered application models, driven through model 505's calls.
class MeetingModelTest : public MeetingServiceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  Variant CallModel(int call_id, const Variant& input, bool expect_handled = true);
  // Schedules through call 1 and returns the completion event.
  Variant ScheduleThroughModel(const Variant& request);
  // Call 3; its completion event (null unless exactly one came).
  Variant QueryById(const Variant& input);
  // Call 5 with that cursor and end bound; its completion event.
  Variant ListPage(int64_t begin, int64_t last_modify, int64_t end);

  std::shared_ptr<framework::ModelImpl> model_;
};

}  // namespace meeting_test
