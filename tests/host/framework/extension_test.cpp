/*
 * Exercises the extension registry, the contributes view model that hosts the extensions of one
 * point, and ExtensionManager's view factories. SetUp registers a runtime factory and creates the
 * "schedule_meeting" runtime. It then gives that runtime two view-model factories and two
 * extension makers, each of which builds a CellExtension. A CellExtension reports its runtime,
 * view-model type and a position property, and records its OnInit params and OnUninit calls. Tests
 * register ExtensionInfo entries against contribution point ids and check building, activation,
 * event and command routing, the published data source and teardown.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/extension_contributes_impl.h"
#include "framework/extension/extension_manager.h"
#include "framework/extension/extension_service.h"
#include "framework/extension/extension_view_service.h"
#include "framework/module/module_service.h"
#include "framework/tarvix/contributes_view_model.h"
#include "framework/tarvix/module_extension.h"
#include "framework/viewmodel/view.h"
#include "support/recording_host.h"
#include "test_runtime.h"
#include "support/recording_view.h"

namespace {

using base::variant::Variant;
using framework::ExtensionInfo;

// The contribution point that every cell test registers under and hosts.
constexpr char kPoint[] = "contributes:app.meeting_info";

// Records its lifecycle so tests can check that activation passed the params through and that
// teardown uninitialised it exactly once.
class CellExtension : public tarvix::ModuleExtension {
 public:
  CellExtension(framework::module::IModuleRuntime* runtime, int view_model_type, int position)
      : runtime_(runtime), view_model_type_(view_model_type), position_(position) {}
  framework::module::IModuleRuntime* GetModuleRuntime() override { return runtime_; }
  int GetViewModelType() override { return view_model_type_; }
  // Keeps the base properties and adds position, so each published entry carries it; the
  // contributes test reads 8 back for enrollCount.
  void FillExtensionProperties(Variant& properties) override {
    ModuleExtension::FillExtensionProperties(properties);
    properties.Set("position", Variant(position_));
  }
  void OnInit(const Variant& params) override { init_params.push_back(params); }
  void OnUninit() override { ++uninits; }

  std::vector<Variant> init_params;
  int uninits = 0;

 private:
  framework::module::IModuleRuntime* runtime_;
  int view_model_type_;
  int position_;
};

class ExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory returns the fixture's own runtime_, so the service holds a pointer to a member
    // and every use must end before the fixture is destroyed.
    framework::module::GetModuleService()->RegisterModuleRuntimeFactory("schedule_meeting", [this] { return &runtime_; });
    framework::module::GetModuleService()->CreateRuntime("schedule_meeting");
    // View-model factories are keyed by type; each CellExtension's view-model type selects which
    // one the point builds for it.
    runtime_.view_models[563335370] = [] { return std::make_shared<tarvix::ExtensionViewModel>(); };
    runtime_.view_models[554174164] = [] { return std::make_shared<tarvix::ExtensionViewModel>(); };
    // Extension makers keyed by extension id; enroll gets position 10 and enrollCount gets
    // position 8.
    runtime_.extensions["extension:enroll.meeting_info"] = [this] {
      return std::make_shared<CellExtension>(&runtime_, 563335370, 10);
    };
    runtime_.extensions["extension:enrollCount.meeting_info"] = [this] {
      return std::make_shared<CellExtension>(&runtime_, 554174164, 8);
    };
  }

  framework::extension::ExtensionService* service() { return framework::extension::GetExtensionService(); }

  tarvix_test::RecordingHost host_;
  framework_test::TestRuntime runtime_{"schedule_meeting"};
};

// Registration keeps arrival order across points, drops a repeat of the same point and extension
// pair, and refuses an empty point id, so three of the five calls remain. GetExtensions filters by
// point, keeps that order, and returns empty for an unknown point.
TEST_F(ExtensionTest, RegistrationsAreKeptInOrderAndQueryableByPoint) {
  service()->RegisterExtension("contributes:app.home_navigation",
                               ExtensionInfo{"schedule_meeting:extension:schedule_meeting", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enroll.meeting_info", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enrollCount.meeting_info", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enroll.meeting_info", "schedule_meeting"});  // repeat
  service()->RegisterExtension("", ExtensionInfo{"x", "schedule_meeting"});                                  // refused

  ASSERT_EQ(service()->registrations().size(), 3u);
  EXPECT_EQ(service()->registrations()[0].contributes_id, "contributes:app.home_navigation");
  const std::vector<ExtensionInfo> cells = service()->GetExtensions(kPoint);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].extension_id, "extension:enroll.meeting_info");
  EXPECT_EQ(cells[1].extension_id, "extension:enrollCount.meeting_info");
  EXPECT_EQ(cells[1].module_name, "schedule_meeting");
  EXPECT_TRUE(service()->GetExtensions("contributes:app.schedule_meeting").empty());
}

// BuildExtension needs three things: the pair registered at that point, a runtime for the module
// named in the info, and that runtime knowing the extension id. Any missing piece gives nullptr,
// and each successful call makes a fresh object.
TEST_F(ExtensionTest, BuildsThroughTheOwningRuntimesProvider) {
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enroll.meeting_info", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:unknown.meeting_info", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:elsewhere", "not_loaded"});

  auto built = service()->BuildExtension(kPoint, "extension:enroll.meeting_info");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetExtensionId(), "extension:enroll.meeting_info");
  EXPECT_EQ(built->GetContributesId(), kPoint);
  EXPECT_NE(service()->BuildExtension(kPoint, "extension:enroll.meeting_info"), built) << "a new object each time";
  EXPECT_EQ(service()->BuildExtension(kPoint, "extension:unknown.meeting_info"), nullptr);
  EXPECT_EQ(service()->BuildExtension(kPoint, "extension:elsewhere"), nullptr) << "module without runtime";
  EXPECT_EQ(service()->BuildExtension("contributes:other", "extension:enroll.meeting_info"), nullptr);
}

TEST_F(ExtensionTest, ContributesPointActivatesBindsAndTalksBothWays) {
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enroll.meeting_info", "schedule_meeting"});
  service()->RegisterExtension(kPoint, ExtensionInfo{"extension:enrollCount.meeting_info", "schedule_meeting"});

  // The point's context route is set before activation so the test can check that the cells
  // inherit it.
  auto host_vm = std::make_shared<tarvix::ContributesViewModel>(kPoint);
  host_vm->context().route = "tarvix://page/premeeting/meetinginfo";
  Variant activation;
  activation.Set("meeting_id", Variant(uint64_t{7}));
  // ActivateExtensions builds each registered extension that is not yet active and returns how
  // many it built, so a repeat call returns 0.
  EXPECT_EQ(host_vm->ActivateExtensions(activation), 2);
  EXPECT_EQ(host_vm->ActivateExtensions(activation), 0) << "active extensions are not built again";

  auto contributes = host_vm->GetContributes();
  // OnInit received the activation variant unchanged, exactly once.
  auto enroll = std::dynamic_pointer_cast<CellExtension>(contributes->GetExtension("extension:enroll.meeting_info"));
  ASSERT_NE(enroll, nullptr);
  ASSERT_EQ(enroll->init_params.size(), 1u);
  EXPECT_EQ(enroll->init_params[0], activation);
  // The cell's view model is made from its view-model type and linked back to its extension.
  auto cell_vm = std::dynamic_pointer_cast<tarvix::ExtensionViewModel>(enroll->GetViewModel());
  ASSERT_NE(cell_vm, nullptr);
  EXPECT_EQ(cell_vm->GetType(), 563335370);
  EXPECT_EQ(cell_vm->GetExtension(), enroll);
  EXPECT_EQ(cell_vm->context().route, "tarvix://page/premeeting/meetinginfo") << "cells live in the point's window";

  // Events go down to every extension that handles them.
  std::vector<std::string> seen;
  enroll->RegisterEventHandler("MeetingInfoCommonEvent", [&](const Variant& in, Variant* out) {
    seen.push_back(in.Get("event_type").GetString());
    *out = Variant(false);
  });
  Variant output(true);
  // The call returns 2 with two active extensions although only enroll registered a handler. That
  // handler writes false over the caller's true output.
  EXPECT_EQ(host_vm->FireExtensionEvent("MeetingInfoCommonEvent", Variant(Variant::Map{{"event_type", Variant("x")}}), &output), 2);
  EXPECT_EQ(seen, std::vector<std::string>{"x"});
  EXPECT_EQ(output, Variant(false));

  // Commands go up to the point, marked with the sender.
  host_vm->RegisterCommandHandler("QueryMeetingItemCommand", [](const Variant& args, Variant* reply) {
    // The command path adds the sender's id to the args under "from_entension_id", so the point's
    // handler can tell which cell asked.
    reply->Set("meeting_item_result", Variant(args.Get("from_entension_id").GetString()));
  });
  Variant reply;
  // A command with a handler at the point returns true; an unknown name returns false.
  EXPECT_TRUE(cell_vm->ExecuteExtensionCommand("QueryMeetingItemCommand", Variant(), &reply));
  EXPECT_EQ(reply.Get("meeting_item_result").GetString(), "extension:enroll.meeting_info");
  EXPECT_FALSE(cell_vm->ExecuteExtensionCommand("UnknownCommand", Variant(), &reply));

  // The published list follows the items' visibility.
  std::vector<Variant> published;
  host_vm->AddPropertyObserver(tarvix::ContributesViewModel::kContributesDataSourcePropertyId,
                               [&](int, const Variant& v) { published.push_back(v); });
  // The sort and the status change together publish once. The list keeps both entries, enrollCount
  // first, with the hidden enroll still present but marked invisible.
  host_vm->SortByExtensionsId({"extension:enrollCount.meeting_info"});
  enroll->UpdateItemStatus(false);
  ASSERT_EQ(published.size(), 1u);
  ASSERT_EQ(published[0].Size(), 2u);
  EXPECT_EQ(published[0].At(0).Get("extension_id").GetString(), "extension:enrollCount.meeting_info");
  EXPECT_EQ(published[0].At(0).Get("properties").Get("position").GetInt32(), 8);
  // The default of true means this check fails unless the visible key exists and is false.
  EXPECT_FALSE(published[0].At(1).Get("properties").Get("visible").GetBoolean(true));

  // Deactivation calls OnUninit once and unlinks the view model, and the cell's commands no longer
  // reach the point.
  host_vm->UnActivateExtensions();
  EXPECT_EQ(enroll->uninits, 1);
  EXPECT_EQ(enroll->GetViewModel(), nullptr);
  EXPECT_FALSE(cell_vm->ExecuteExtensionCommand("QueryMeetingItemCommand", Variant(), &reply))
      << "the extension left the point";
}

using tarvix_test::NullView;

// The manager registers view factories only for home-navigation extensions whose module is its own
// runtime's. The factory passed to InitExtensionManager runs once per CreateView, and
// UninitExtensionManager removes the factory again.
TEST_F(ExtensionTest, ExtensionManagerGivesTheModulesHomeNavigationExtensionsTheirView) {
  service()->RegisterExtension("contributes:app.home_navigation",
                               ExtensionInfo{"schedule_meeting:extension:schedule_meeting", "schedule_meeting"});
  service()->RegisterExtension("contributes:app.home_navigation", ExtensionInfo{"other:extension:x", "other"});
  std::vector<std::string> made_for;
  framework::ExtensionManager manager(&runtime_);
  manager.InitExtensionManager([&](const ExtensionInfo& info) {
    made_for.push_back(info.extension_id);
    return std::make_shared<NullView>();
  });
  auto views = framework::GetExtensionViewService();
  EXPECT_TRUE(views->HasViewFactory("contributes:app.home_navigation", "schedule_meeting:extension:schedule_meeting"));
  EXPECT_FALSE(views->HasViewFactory("contributes:app.home_navigation", "other:extension:x"));
  EXPECT_NE(views->CreateView("contributes:app.home_navigation",
                              ExtensionInfo{"schedule_meeting:extension:schedule_meeting", "schedule_meeting"}),
            nullptr);
  EXPECT_EQ(made_for, std::vector<std::string>{"schedule_meeting:extension:schedule_meeting"});
  manager.UninitExtensionManager();
  EXPECT_FALSE(views->HasViewFactory("contributes:app.home_navigation", "schedule_meeting:extension:schedule_meeting"));
}

}  // namespace
