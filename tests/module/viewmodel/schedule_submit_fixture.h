// The schedule form submitting to a scripted meeting model, or to the real meeting service kept in
// memory, with a signed-in user.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "meeting_service/embedded_meeting_service.h"
#include "meeting_service/meeting_occurrences.h"
#include "meeting_service/meeting_service.h"
#include "schedule_view_model_test_fixture.h"
#include "sdk/configure/configure_service.h"

namespace schedule_meeting::schedule_vm_test {

class ScheduleSubmitTestBase : public ScheduleViewModelTestBase {
 protected:
  void SetUp() override {
    ScheduleViewModelTestBase::SetUp();
    SetSignedIn(true);
    limits_ = Variant::MakeMap();
    meetings_->SetHandler(52, [this](const Variant&, Variant* output) {
      if (output) *output = limits_;
      return true;
    });
    meetings_->SetHandler(1, [this](const Variant&, Variant* output) {
      if (output) *output = schedule_reply_;
      return true;
    });
    meetings_->SetHandler(6, [this](const Variant&, Variant* output) {
      if (output) *output = modify_reply_;
      return true;
    });
    cards_ = FakeAppModel::Install(602);
    notify_ = FakeAppModel::Install(565);
  }

  void SetSignedIn(bool signed_in) {
    account_->SetReply(10, Json(signed_in ? R"({"auth_state":2})" : R"({"auth_state":0})"));
    account_->SetReply(3, Json(R"({"auth_type":1})"));
  }

  // The map the schedule view sends with the commit: its own cells' keys, the password included
  // as the security cell adds it.
  Variant FormRequest(const std::string& subject = "Design review") {
    Variant request = Variant::MakeMap();
    request.Set("subject", subject);
    request.Set("time_zone_id", view_model_->time_zone_id().empty() ? std::string(kZone) : view_model_->time_zone_id());
    request.Set("begin_time", static_cast<uint64_t>(view_model_->begin_time()));
    request.Set("end_time", static_cast<uint64_t>(view_model_->end_time()));
    request.Set("host_uid", "u-1");
    request.Set("host_app_id", "2681941639");
    request.Set("custom_buffer", "");
    request.Set("create_type", 0);
    request.Set("modify_from", 3);
    request.Set("screenshot_state", 1);
    request.Set("password", kPassword);
    return request;
  }

  // Commits as the user does, past the host's debounce of repeated commits.
  void Commit(const Variant& request, int command = vm::kActionSchedule) {
    PinAt(util::time::GetTimestamp() + 2);
    Send(command, request);
  }

  // The host's final event 1 for the last schedule request, by its token; a refusal leaves the
  // form ready for the next commit.
  void AnswerLastSchedule(int32_t result) {
    Variant event = Variant::MakeMap();
    event.Set("result", result);
    event.Set("meeting_id", 4242);
    event.Set("request_token", meetings_->LastInput(1).Get("request_token"));
    meetings_->FireEvent(1, event);
  }

  // The capacity cards the host offers.
  void OfferCards(const std::string& json) { cards_->FireEvent(1, Json(R"({"card_list":)" + json + "}")); }

  static constexpr char kPassword[] = "482913";

  std::shared_ptr<FakeAppModel> cards_;
  std::shared_ptr<FakeAppModel> notify_;
  Variant limits_;
  // The host accepts and names the new meeting, whose final event 1 the tests fire.
  Variant schedule_reply_ = Json(R"({"result":0,"meeting_id":4242})");
  Variant modify_reply_ = Json(R"({"result":0})");
};

// Lets the events the meeting service posts run.
inline void RunPostedTasks() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// The form against the meeting service (models 501, 505, 537 and 604) kept in memory.
class ScheduleServiceTestBase : public ScheduleSubmitTestBase {
 protected:
  void SetUp() override {
    ScheduleSubmitTestBase::SetUp();
    ASSERT_TRUE(temp_.isValid());
    tarvixsdk::ConfigureService* config = tarvixsdk::QueryConfigureService();
    config->UseMemory();
    config->SetString("web_portal_host", "meet.example.com");
    config->SetString("profile.nickname", "Ada");
    config->SetString("meetings.time_zone", kZone);
    tarvix::meeting_service::MeetingServiceOptions options;
    options.calendar_dir = temp_.filePath("calendar");
    std::string error;
    service_ = tarvix::meeting_service::MeetingService::Open(options, &error);
    ASSERT_NE(service_, nullptr) << error;
    tarvix::meeting_service::RegisterMeetingServiceModels(service_);
  }

  void TearDown() override {
    ScheduleSubmitTestBase::TearDown();
    tarvix::meeting_service::UnregisterMeetingServiceModels();
    service_.reset();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }

  // Commits and lets the service's answer arrive.
  void CommitAndWait(const Variant& request, int command = vm::kActionSchedule) {
    Commit(request, command);
    RunPostedTasks();
  }

  std::vector<tarvix::meeting_service::MeetingRecord> Meetings() const { return service_->ActiveMeetings(); }

  // A fresh form, attached.
  void NewForm() {
    if (view_model_) view_model_->DetachView(&view_);
    view_model_.reset();
    view_.last.clear();
    host_.ClearRecords();
    Attach();
  }
  // Schedules through a new form and returns the meeting item the service answered with.
  Variant ScheduleThroughForm(const std::string& subject, const std::function<void()>& choose = {}) {
    NewForm();
    if (choose) choose();
    CommitAndWait(FormRequest(subject));
    EXPECT_EQ(view_model_->GetStatefulState(), vm::kStateFinished) << view_model_->GetStatefulData().ToSafeString();
    return Prop(vm::kPropMeetingItem);
  }
  // A new form loaded with the item, as the list's modify action opens it.
  void OpenForModify(const Variant& item, int32_t scene = vm::kModifySceneWhole) {
    NewForm();
    Variant args = Variant::MakeMap();
    args.Set("meeting_item", item);
    args.Set("modify_scene", scene);
    Send(vm::kActionSetModifyMeetingInfo, args);
  }
  // The view's map for modifying the item.
  Variant ModifyRequest(const Variant& item, const std::string& subject) {
    Variant request = FormRequest(subject);
    for (const char* key : {"meeting_id", "meeting_code", "formatted_meeting_code", "meeting_url"}) {
      request.Set(key, item.Get(key));
    }
    request.Set("modify_from", 1);
    return request;
  }
  // The stored meeting of an item.
  tarvix::meeting_service::MeetingRecord Record(const Variant& item) const {
    const auto record = service_->Find(item.Get("meeting_id").GetUint64());
    EXPECT_TRUE(record.has_value());
    return record ? *record : tarvix::meeting_service::MeetingRecord();
  }

  // The local start (in the form's zone) of every occurrence of the stored series, "2026-02-03 10:30".
  std::vector<std::string> OccurrenceStarts(const tarvix::meeting_service::MeetingRecord& record) const {
    std::vector<std::string> out;
    for (const auto& occurrence : tarvix::meeting_service::MeetingOccurrences::Active(record)) {
      out.push_back(QDateTime::fromSecsSinceEpoch(occurrence.begin, QTimeZone(kZone))
                        .toString("yyyy-MM-dd HH:mm")
                        .toStdString());
    }
    return out;
  }

  QTemporaryDir temp_;
  std::shared_ptr<tarvix::meeting_service::MeetingService> service_;
};

}  // namespace schedule_meeting::schedule_vm_test
