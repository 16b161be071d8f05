// The schedule form's view model against scripted application models, the recording host and one
// probe cell in its contribution point.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "framework/extension/extension_impl.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/extension/extension_service.h"
#include "framework/module/module_runtime_base_impl.h"
#include "framework/module/module_service.h"
#include "framework/resource/resource.h"
#include "framework/viewmodel/view.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_view_model_builder.h"
#include "schedule_meeting/viewmodel/schedule_view_model.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/util/time_util.h"
#include "support/analytics_recorder.h"
#include "support/fake_app_model.h"
#include "support/json_variant.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "support/recording_view.h"

namespace schedule_meeting::schedule_vm_test {

using base::variant::Variant;
using tarvix_test::FakeAppModel;
namespace vm = schedule_vm;

using tarvix_test::Json;

// The UTC instant of a wall time in a zone, straight from QTimeZone.
inline int64_t At(const char* zone, int y, int mo, int d, int h, int mi, int s = 0) {
  // Returns seconds, whereas PinClock takes milliseconds, so PinAt multiplies by 1000. For
  // example, 10:17 in Asia/Shanghai (UTC+8) gives the instant of 02:17 UTC.
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(zone)).toSecsSinceEpoch();
}

using tarvix_test::PropertyRecorder;

// A cell in the form's contribution point: records every event and answers with a scripted output.
class ProbeCell : public framework::extension::ExtensionImpl {
 public:
  struct Event {
    std::string name;
    Variant input;
  };
  // Every call is recorded, including those with no scripted answer. output is written only when
  // an answer exists for that name and output is non-null.
  void OnContributesEvent(const std::string& name, const Variant& input, Variant* output) override {
    events.push_back({name, input});
    auto it = answers.find(name);
    if (it != answers.end() && output) *output = it->second;
  }
  // Returns the inputs in the order the calls arrived.
  std::vector<Variant> Inputs(const std::string& name) const {
    std::vector<Variant> out;
    for (const Event& e : events) {
      if (e.name == name) out.push_back(e.input);
    }
    return out;
  }
  // Inputs of "ScheduleCommonEvent" with that event_type.
  std::vector<Variant> CommonEvents(const std::string& event_type) const {
    std::vector<Variant> out;
    // Narrows Inputs by the "event_type" string, so a test can count one kind of common event.
    for (const Variant& input : Inputs(vm::kEventScheduleCommon)) {
      if (input.Get("event_type").GetString() == event_type) out.push_back(input);
    }
    return out;
  }
  std::vector<Event> events;
  std::map<std::string, Variant> answers;
};

// A module that contributes the probe cell to "contributes:app.schedule_meeting".
class ProbeRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  // The same name ties together the factory registration, CreateRuntime and the ExtensionInfo that
  // the fixture registers.
  static constexpr char kName[] = "schedule_form_probe";
  static constexpr char kCellId[] = "extension:schedule_form.probe";

  // The manifest carries only the module name.
  ProbeRuntime() : ModuleRuntimeBaseImpl(MakeManifest(), framework::Resource::GetInstance()) {}
  // Created once with the runtime, so every build hands out this same cell and the test can
  // inspect what the view model sent to it.
  std::shared_ptr<ProbeCell> cell = std::make_shared<ProbeCell>();

 protected:
  framework::extension::ExtensionProviderBase* CreateExtensionProvider() override { return new Provider(this); }

 private:
  static std::shared_ptr<framework::module::ModuleManifest> MakeManifest() {
    auto manifest = std::make_shared<framework::module::ModuleManifest>();
    manifest->module_name = kName;
    return manifest;
  }
  class Provider : public framework::extension::ExtensionProviderBase {
   public:
    explicit Provider(ProbeRuntime* runtime) : runtime_(runtime) {}

   protected:
    std::shared_ptr<framework::extension::IExtensionInterface> InnerBuild(
        const framework::ExtensionBuilderParam& param) override {
      // Only the probe's id builds anything; any other extension id gets null.
      return param.extension_id == kCellId ? runtime_->cell : nullptr;
    }

   private:
    ProbeRuntime* runtime_;
  };
};

class ScheduleViewModelTestBase : public ::testing::Test {
 protected:
  // 2026-02-03 10:17:00 in Shanghai (UTC+8, no daylight saving), a Tuesday.
  static constexpr char kZone[] = "Asia/Shanghai";

  // The clock is pinned first. The factory returns the fixture's own probe_runtime_, and the cell
  // is registered under the form's contribution id, so the cell() helper sees the same instance
  // the view model calls. The application models are installed after that.
  void SetUp() override {
    PinAt(At(kZone, 2026, 2, 3, 10, 17));
    framework::module::GetModuleService()->RegisterModuleRuntimeFactory(ProbeRuntime::kName,
                                                                        [this] { return &probe_runtime_; });
    framework::module::GetModuleService()->CreateRuntime(ProbeRuntime::kName);
    framework::extension::GetExtensionService()->RegisterExtension(
        vm::kContributesId, framework::ExtensionInfo{ProbeRuntime::kCellId, ProbeRuntime::kName});

    configure_ = FakeAppModel::Install(517);
    // The read handler looks the key up in config_ and falls back on the caller's "def_value"; it
    // skips writing when output is null.
    configure_->SetHandler(3, [this](const Variant& input, Variant* output) {
      auto it = config_.find(input.Get("key").GetString());
      if (output) *output = it == config_.end() ? input.Get("def_value") : it->second;
      return true;
    });
    // The write handler merges every entry of the input map into config_ and overwrites existing
    // keys, so later reads through the read handler see the new values.
    configure_->SetHandler(4, [this](const Variant& input, Variant*) {
      for (const auto& entry : input.AsMap()) config_[entry.first] = entry.second;
      return true;
    });
    meetings_ = FakeAppModel::Install(505);
    profile_ = FakeAppModel::Install(537);
    profile_->SetReply(12, Json(R"({"nickname":"Ada","app_uid":"u-1"})"));
    profile_->SetReply(16, Json(R"({"pay_type":1})"));
    user_settings_ = FakeAppModel::Install(501);
    user_settings_->SetReply(1, Json(R"({"meeting_subject_length_limit":80})"));
    time_zones_ = FakeAppModel::Install(604);
    // 480 minutes is UTC+8, which matches Asia/Shanghai having no daylight saving.
    SetZone(kZone, 480);
    invitations_ = FakeAppModel::Install(559);
    history_ = FakeAppModel::Install(502);
    account_ = FakeAppModel::Install(504);
  }

  void TearDown() override {
    if (view_model_ && view_model_->IsViewAttached()) view_model_->DetachView(&view_);
    view_model_.reset();
    util::time::UnpinClock();
  }

  static void PinAt(int64_t utc_seconds) { util::time::PinClock(utc_seconds * 1000); }

  // The host's zone list: one selected entry (offset in minutes) and a second zone.
  void SetZone(const std::string& zone_id, int32_t offset_minutes) {
    Variant list = Variant::MakeArray();
    Variant entry = Variant::MakeMap();
    entry.Set("time_zone_id", zone_id);
    entry.Set("alias", zone_id);
    entry.Set("desc", "(" + zone_id + ")");
    entry.Set("time_zone_offset", offset_minutes);
    list.Add(entry);
    Variant other = Json(R"({"time_zone_id":"Asia/Kathmandu","alias":"Kathmandu","desc":"(GMT+05:45) Kathmandu",)"
                         R"("time_zone_offset":345})");
    list.Add(other);
    Variant reply = Variant::MakeMap();
    reply.Set("time_zone_list", list);
    reply.Set("select_index", 0);
    reply.Set("time_zone_id", zone_id);
    time_zones_->SetReply(7, reply);
  }

  // Kept apart from Attach so a test can act on the view model before any view is attached. Attach
  // builds only if nothing has been built yet.
  void Build() {
    view_model_ = std::dynamic_pointer_cast<ScheduleViewModel>(
        ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleViewModel));
    ASSERT_NE(view_model_, nullptr);
  }
  void Attach() {
    if (!view_model_) Build();
    view_model_->AttachView(&view_);
  }

  Variant Prop(int id) { return view_.last[id]; }
  Variant Window() { return Prop(vm::kPropTimeWindow); }
  ProbeCell& cell() { return *probe_runtime_.cell; }

  void Send(int command, const Variant& args = {}) { view_model_->Handle(command, args); }
  // The entrance defaults to "time_picker"; the service test passes "calendar".
  void SelectBegin(int64_t begin, const char* entrance = "time_picker") {
    Variant args = Variant::MakeMap();
    args.Set("time_stamp", begin);
    args.Set("entrance", entrance);
    Send(vm::kActionSelectBeginDate, args);
  }
  // The duration also travels under the "time_stamp" key.
  void SelectDuration(int64_t duration) {
    Variant args = Variant::MakeMap();
    args.Set("time_stamp", duration);
    Send(vm::kActionSelectDuration, args);
  }

  tarvix_test::RecordingHost host_;
  tarvix_test::AnalyticsRecorder analytics_;
  ProbeRuntime probe_runtime_;
  std::shared_ptr<FakeAppModel> configure_;
  std::shared_ptr<FakeAppModel> meetings_;
  std::shared_ptr<FakeAppModel> profile_;
  std::shared_ptr<FakeAppModel> user_settings_;
  std::shared_ptr<FakeAppModel> time_zones_;
  std::shared_ptr<FakeAppModel> invitations_;
  std::shared_ptr<FakeAppModel> history_;
  std::shared_ptr<FakeAppModel> account_;
  // Backing store for the fake configuration model. It starts empty in each test, so reads return
  // their defaults until a test or a write fills it.
  std::map<std::string, Variant> config_;
  PropertyRecorder view_;
  std::shared_ptr<ScheduleViewModel> view_model_;
};

}  // namespace schedule_meeting::schedule_vm_test
