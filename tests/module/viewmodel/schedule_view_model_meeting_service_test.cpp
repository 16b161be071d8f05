// ScheduleViewModel against the embedded meeting service's real models (501, 505, 537, 604):
// the user's zone, profile and subject limit, a day with a daylight-saving change, and a stored
// meeting queried and loaded for modification.
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "meeting_service/embedded_meeting_service.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/meeting_service.h"
#include "schedule_view_model_test_fixture.h"
#include "sdk/configure/configure_service.h"

namespace schedule_meeting::schedule_vm_test {
namespace {

namespace ms = tarvix::meeting_service;

constexpr char kNewYork[] = "America/New_York";

// Flushes work posted to the Qt event loop so the view model's asynchronous callbacks have run
// before the test reads the view; three rounds also deliver work that a callback posts while it is
// being handled.
void RunPostedTasks() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

class ScheduleViewModelMeetingServiceTest : public ::testing::Test {
 protected:
  // Setup runs in this order: pin the clock before anything reads the time, seed the in-memory
  // configuration, open the service in the temporary directory, then register its models. The view
  // model itself is built later in Attach, so each test can prepare the service first.
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // The evening before the 2026 spring-forward day in New York.
    util::time::PinClock(At(kNewYork, 2026, 3, 7, 21, 50) * 1000);
    // Keeps configuration in memory so the nickname and zone set here do not persist, and TearDown
    // calls it again to drop them.
    tarvixsdk::QueryConfigureService()->UseMemory();
    tarvixsdk::QueryConfigureService()->SetString("profile.nickname", "Grace");
    tarvixsdk::QueryConfigureService()->SetString("meetings.time_zone", kNewYork);
    ms::MeetingServiceOptions options;
    options.calendar_dir = temp_.filePath("calendar");
    std::string error;
    // Open returns null on failure and fills error, which the assertion prints.
    std::unique_ptr<ms::MeetingService> opened = ms::MeetingService::Open(options, &error);
    ASSERT_NE(opened, nullptr) << error;
    // Ownership is moved into a shared pointer because the models are registered with the shared
    // service.
    service_ = std::shared_ptr<ms::MeetingService>(std::move(opened));
    ms::RegisterMeetingServiceModels(service_);
    // The configuration model is the shell's; the module reads it through model 517.
    configure_ = FakeAppModel::Install(517);
    // Answers every configuration read with the caller's own "def_value", so the module runs on
    // its defaults here.
    configure_->SetHandler(3, [](const Variant& input, Variant* output) {
      *output = input.Get("def_value");
      return true;
    });
  }

  // Undoes SetUp in reverse order: the view is detached before the view model is released, and the
  // models are unregistered before the service is released.
  void TearDown() override {
    if (view_model_ && view_model_->IsViewAttached()) view_model_->DetachView(&view_);
    view_model_.reset();
    ms::UnregisterMeetingServiceModels();
    service_.reset();
    tarvixsdk::QueryConfigureService()->UseMemory();
    util::time::UnpinClock();
  }

  // Kept out of SetUp so the second test can schedule a meeting before the view model first loads.
  void Attach() {
    view_model_ = std::dynamic_pointer_cast<ScheduleViewModel>(
        ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleViewModel));
    ASSERT_NE(view_model_, nullptr);
    view_model_->AttachView(&view_);
  }

  tarvix_test::RecordingHost host_;
  // Declared before service_, so members are destroyed in reverse order and the directory is
  // removed only after the service.
  QTemporaryDir temp_;
  std::shared_ptr<ms::MeetingService> service_;
  std::shared_ptr<FakeAppModel> configure_;
  PropertyRecorder view_;
  std::shared_ptr<ScheduleViewModel> view_model_;
};

// The clock is pinned at 21:50 standard time (UTC-5), so the begin time rounds up to the next
// quarter hour, 22:00. The default subject is built from the stored nickname.
TEST_F(ScheduleViewModelMeetingServiceTest, FormRunsInTheUsersZoneAcrossItsOffsetChange) {
  Attach();
  EXPECT_EQ(view_model_->time_zone_id(), kNewYork);
  // In seconds here, while the published time zone property below carries minutes.
  EXPECT_EQ(view_model_->time_zone_offset(), -5 * 3600);
  EXPECT_EQ(view_model_->begin_time(), At(kNewYork, 2026, 3, 7, 22, 0));
  EXPECT_EQ(view_.last[vm::kPropSubject], Variant("Grace's meeting"));
  EXPECT_TRUE(view_.last[vm::kPropSubjectLengthLimit].IsInteger());

  // Noon on the change day: the list has 92 entries and skips 02:00-02:45.
  Variant pick = Variant::MakeMap();
  pick.Set("time_stamp", At(kNewYork, 2026, 3, 8, 12, 0));
  pick.Set("entrance", "calendar");
  view_model_->Handle(vm::kActionSelectBeginDate, pick);
  // A day has 96 quarter-hour slots. The four from 02:00 to 02:45 do not exist on this day, which
  // leaves 92. Indices 0 to 7 run from 00:00 to 01:45, so index 8 jumps to 03:00.
  const Variant list = view_.last[vm::kPropBeginTimeList].Get("list");
  ASSERT_EQ(list.Size(), 92u);
  EXPECT_EQ(list.At(7).Get("text"), Variant("01:45"));
  EXPECT_EQ(list.At(8).Get("text"), Variant("03:00"));
  // The form publishes the offset at the start: daylight time by then.
  EXPECT_EQ(view_.last[vm::kPropTimeZone].Get("time_zone_offset"), Variant(-4 * 60));
}

TEST_F(ScheduleViewModelMeetingServiceTest, StoredMeetingIsQueriedAndLoadedForModification) {
  // 09:00 on the Monday after the change, which is why the window reports "Mon" below.
  const int64_t begin = At(kNewYork, 2026, 3, 9, 9, 0);
  Variant request = Variant::MakeMap();
  request.Set("subject", "Design review");
  request.Set("begin_time", static_cast<uint64_t>(begin));
  request.Set("end_time", static_cast<uint64_t>(begin + 3600));
  request.Set("time_zone_id", kNewYork);
  request.Set("creator_time_zone", kNewYork);
  request.Set("meeting_type", 0);
  // Stores the meeting straight through the service, without the view model, so the test exercises
  // only the query and load path.
  const ms::MeetingService::Result scheduled = service_->Schedule(request);
  ASSERT_TRUE(scheduled.ok()) << scheduled.error_msg;

  Attach();
  Variant query = Variant::MakeMap();
  // The id is sent as a string, not a number.
  query.Set("meeting_id", std::to_string(scheduled.meeting_id));
  view_model_->Handle(vm::kActionQueryMeetingItem, query);
  RunPostedTasks();
  const Variant item = view_.last[vm::kPropMeetingItem];
  ASSERT_TRUE(item.IsMap()) << "the query answered through event 3";
  EXPECT_EQ(item.Get("subject"), Variant("Design review"));

  Variant args = Variant::MakeMap();
  args.Set("meeting_item", item);
  // Passing the queried item back puts the form into modify mode and copies its times and subject.
  view_model_->Handle(vm::kActionSetModifyMeetingInfo, args);
  EXPECT_TRUE(view_model_->is_modify());
  EXPECT_EQ(view_model_->begin_time(), begin);
  EXPECT_EQ(view_model_->end_time(), begin + 3600);
  EXPECT_EQ(view_.last[vm::kPropModifySubject], Variant("Design review"));
  EXPECT_EQ(view_.last[vm::kPropTimeWindow].Get("begin_week_day"), Variant("Mon"));
  // A meeting the service does not know is reported, not loaded.
  tarvix_test::LogCapture logs;
  // An id the service does not hold. The failure is only logged, so the recorded item keeps the
  // earlier meeting's subject.
  view_model_->Handle(vm::kActionQueryMeetingItem, Json(R"({"meeting_id":"424242"})"));
  RunPostedTasks();
  EXPECT_TRUE(logs.Contains("query meeting item failed", 3)) << logs.Dump();
  EXPECT_EQ(view_.last[vm::kPropMeetingItem].Get("subject"), Variant("Design review"));
}

}  // namespace
}  // namespace schedule_meeting::schedule_vm_test
