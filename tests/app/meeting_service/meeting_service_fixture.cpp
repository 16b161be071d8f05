/*
 * Shared helpers for the meeting service tests: builders for schedule and recurrence requests as
 * variant maps, an event recorder for models, a loop that drains posted Qt events, and two
 * fixtures. MeetingServiceTest pins the clock, presets configuration strings and then opens a
 * service whose calendar files go into its temporary directory. MeetingModelTest adds the
 * service's registered models and fetches one of them by id. Its helpers make a model call, drain
 * posted tasks, and then return the completion event a scoped EventRecorder caught, so a reply
 * that arrives asynchronously is seen only after RunPostedTasks.
 */
#include "meeting_service_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include "framework/module/module_service.h"
#include "meeting_service/embedded_meeting_service.h"
#include "meeting_service/meeting_model_ids.h"
#include "sdk/configure/configure_service.h"
#include "sdk/util/time_util.h"

namespace meeting_test {

using tarvix::meeting_service::MeetingService;
using tarvix::meeting_service::MeetingServiceOptions;
namespace call = tarvix::meeting_service::meeting_call;
namespace event = tarvix::meeting_service::meeting_event;

// QDateTime resolves the wall time in the named zone with that day's offset, so
// At("America/New_York", 2026, 2, 10, 9, 0) is 14:00 UTC, while a summer date would use the
// daylight offset.
int64_t At(const char* zone, int y, int mo, int d, int h, int mi) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(zone)).toSecsSinceEpoch();
}

// end_time is begin plus duration, so begin 1000 with duration 1800 gives end_time 2800;
// meeting_type 0 here is switched to 1 by WithRule.
Variant ScheduleRequest(const std::string& subject, int64_t begin, int64_t duration, const std::string& zone) {
  Variant r = Variant::MakeMap();
  r.Set("subject", subject);
  r.Set("begin_time", static_cast<uint64_t>(begin));
  r.Set("end_time", static_cast<uint64_t>(begin + duration));
  r.Set("time_zone_id", zone);
  r.Set("creator_time_zone", zone);
  r.Set("meeting_type", 0);
  r.Set("mute_on_join", 1);
  return r;
}

// Only one of the two limits is set: until goes to until_date for kUntilDate and is otherwise
// narrowed to int32 as until_times, so Rule(kWeekly, kUntilCount, 4) sets until_times 4 and no
// until_date key.
Variant Rule(int32_t type, int32_t until_type, int64_t until, int32_t step, uint32_t days) {
  Variant rule = Variant::MakeMap();
  rule.Set("recurring_type", type);
  rule.Set("recurring_step", step);
  rule.Set("recurring_days", days);
  rule.Set("until_type", until_type);
  if (until_type == tarvix::meeting_service::RecurringRule::kUntilDate) {
    rule.Set("until_date", until);
  } else {
    rule.Set("until_times", static_cast<int32_t>(until));
  }
  return rule;
}

// Besides attaching the rule, meeting_type is forced to 1, replacing the 0 that ScheduleRequest
// set.
Variant WithRule(Variant request, const Variant& rule) {
  request.Set("recurring_rule", rule);
  request.Set("meeting_type", 1);
  return request;
}

// One subscription per id, each appending to the same events_, so events keep their arrival order
// across ids; the lambdas capture this, so the recorder must stay alive while the model can fire
// them.
EventRecorder::EventRecorder(framework::ModelImpl* model, std::vector<int> event_ids) : model_(model) {
  for (int id : event_ids) {
    model_->Subscribe(id, this, [this, id](const Variant& data) { events_.push_back(Event{id, data}); });
  }
}

// Unsubscribing by this recorder drops every subscription the constructor made before events_ is
// destroyed.
EventRecorder::~EventRecorder() { model_->Unsubscribe(this); }

std::vector<Variant> EventRecorder::Of(int event_id) const {
  std::vector<Variant> out;
  for (const Event& e : events_) {
    if (e.id == event_id) out.push_back(e.data);
  }
  return out;
}

std::vector<int> EventRecorder::Ids() const {
  std::vector<int> out;
  for (const Event& e : events_) out.push_back(e.id);
  return out;
}

// Three rounds of send and process let a task posted by a handler in one round run in the next, so
// chains of posted work up to three deep are drained.
void RunPostedTasks() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Configuration is set before OpenService so the service sees these values when it opens; the
// clock is pinned in milliseconds, kNow times 1000.
void MeetingServiceTest::SetUp() {
  ASSERT_TRUE(temp_.isValid());
  util::time::PinClock(kNow * 1000);
  tarvixsdk::QueryConfigureService()->UseMemory();
  tarvixsdk::QueryConfigureService()->SetString("web_portal_host", "meet.example.com");
  tarvixsdk::QueryConfigureService()->SetString("profile.nickname", "Ada");
  tarvixsdk::QueryConfigureService()->SetString("meetings.time_zone", "Europe/Berlin");
  service_ = OpenService();
  ASSERT_NE(service_, nullptr);
}

// The module service is cleared before service_ is released, and configuration and clock are reset
// last so the next test starts from the same state.
void MeetingServiceTest::TearDown() {
  framework::module::GetModuleService()->Clear();
  service_.reset();
  tarvixsdk::QueryConfigureService()->UseMemory();
  util::time::UnpinClock();
}

// An empty data_dir is passed through as is, and calendar_dir always lies in the fixture's
// temporary directory; on failure the error text goes into the expectation message and nullptr is
// returned.
std::shared_ptr<MeetingService> MeetingServiceTest::OpenService(const QString& data_dir) {
  MeetingServiceOptions options;
  options.data_dir = data_dir;
  options.calendar_dir = temp_.filePath("calendar");
  std::string error;
  std::shared_ptr<MeetingService> service = MeetingService::Open(options, &error);
  EXPECT_NE(service, nullptr) << error;
  return service;
}

// The id is returned even when scheduling failed, so a failing test carries on with whatever id
// the result held.
uint64_t MeetingServiceTest::MustSchedule(const Variant& request) {
  const MeetingService::Result result = service_->Schedule(request);
  EXPECT_TRUE(result.ok()) << result.error_msg;
  return result.meeting_id;
}

// Models are registered only after the base SetUp has opened service_.
void MeetingModelTest::SetUp() {
  MeetingServiceTest::SetUp();
  tarvix::meeting_service::RegisterMeetingServiceModels(service_);
  model_ = framework::module::GetAppModuleModel(tarvix::meeting_service::kMeetingModelId);
  ASSERT_NE(model_, nullptr);
}

void MeetingModelTest::TearDown() {
  model_.reset();
  MeetingServiceTest::TearDown();
}

// The output is returned whether or not the call was handled; expect_handled only sets what the
// check expects.
Variant MeetingModelTest::CallModel(int call_id, const Variant& input, bool expect_handled) {
  Variant output;
  EXPECT_EQ(model_->Call(call_id, input, &output), expect_handled) << "call " << call_id;
  return output;
}

// The recorder exists before the call so a completion fired during it is also caught; a missing
// result reads as -1 and fails the check, and a null Variant is returned when no completion came.
Variant MeetingModelTest::ScheduleThroughModel(const Variant& request) {
  EventRecorder recorder(model_.get(), {event::kScheduleComplete});
  const Variant reply = CallModel(call::kSchedule, request);
  EXPECT_EQ(reply.Get("result").GetInt32(-1), 0) << reply.ToString();
  RunPostedTasks();
  const std::vector<Variant> done = recorder.Of(event::kScheduleComplete);
  return done.empty() ? Variant() : done.front();
}

Variant MeetingModelTest::QueryById(const Variant& input) {
  EventRecorder recorder(model_.get(), {event::kQueryByIdComplete});
  CallModel(call::kQueryById, input);
  RunPostedTasks();
  const std::vector<Variant> done = recorder.Of(event::kQueryByIdComplete);
  return done.size() == 1 ? done.front() : Variant();
}

// clear_all is true only for the first page, so ListPage(0, 0, kNow) sends clear_all true while a
// later cursor sends false.
Variant MeetingModelTest::ListPage(int64_t begin, int64_t last_modify, int64_t end) {
  Variant query = Variant::MakeMap();
  query.Set("begin_time", begin);
  query.Set("end_time", end);
  query.Set("last_modify_time", last_modify);
  query.Set("clear_all", begin == 0);
  EventRecorder recorder(model_.get(), {event::kQueryListByTimeComplete});
  EXPECT_EQ(CallModel(call::kQueryListByTime, query).Get("result").GetInt32(-1), 0);
  RunPostedTasks();
  const std::vector<Variant> done = recorder.Of(event::kQueryListByTimeComplete);
  return done.size() == 1 ? done.front() : Variant();
}

}  // namespace meeting_test
