/*
 * Tests MeetingInfoExtensionAbilityViewModelT, which links a view model to its extension's
 * contributes events. Attaching a view registers eleven event handlers on the extension.
 * MeetingInfoCommonEvent dispatches by its "event_type" to one operation with the "param" member,
 * while named events pass their whole input. FillExtensionUiParams sets the fill property to null
 * so the attached view can write into the caller's request while the event lasts. CellViewModel
 * records each operation call by name and param. Detaching and destroying removes the handlers
 * while the extension lives and touches nothing once it is gone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/module/meeting_info_extension_ability_view_model.h"
#include "framework/tarvix/extension_view_model.h"
#include "framework/tarvix/module_extension.h"
#include "framework/viewmodel/view.h"
#include "support/log_capture.h"

namespace {

using base::variant::Variant;

// Passed to the constructor as the property fired on fill requests; FillingView reacts to this id
// only.
constexpr int kFillProp = 4242;

// Has no runtime; the tests call OnContributesEvent directly, so none is needed.
class Cell : public tarvix::ModuleExtension {
 public:
  framework::module::IModuleRuntime* GetModuleRuntime() override { return nullptr; }
};

struct Recorded {
  std::string operation;
  Variant param;
};

class CellViewModel : public framework::module::MeetingInfoExtensionAbilityViewModelT<tarvix::ExtensionViewModel> {
 public:
  CellViewModel() : MeetingInfoExtensionAbilityViewModelT(kFillProp, -1) {}

  void OnUpdateMeetingItem(const Variant& v) override { Add("OnUpdateMeetingItem", v); }
  void OnUpdateInternalMeetingInfo(const Variant& v) override { Add("OnUpdateInternalMeetingInfo", v); }
  void OnUpdateMeetingRoomData(const Variant& v) override { Add("OnUpdateMeetingRoomData", v); }
  // Returns check_result, so a test chooses whether check_params writes false into the output.
  bool OnCheckParams(const Variant& v) override {
    Add("OnCheckParams", v);
    return check_result;
  }
  void OnSetSpecificPeriodInfo(const Variant& v) override { Add("OnSetSpecificPeriodInfo", v); }
  void OnUpdateRouterParams(const Variant& v) override { Add("OnUpdateRouterParams", v); }
  void OnSetCreateDetailsInfo(const Variant& v) override { Add("OnSetCreateDetailsInfo", v); }
  void OnQueryEnrollStatus(const Variant& v) override { Add("OnQueryEnrollStatus", v); }
  void OnSetupVisibleItems(const Variant& v) override { Add("OnSetupVisibleItems", v); }
  void OnSetupEnrollStatus(const Variant& v) override { Add("OnSetupEnrollStatus", v); }
  void OnUpdateInviteHostInfo(const Variant& v) override { Add("OnUpdateInviteHostInfo", v); }
  void OnUpdateInviteCommonParams(const Variant& v) override { Add("OnUpdateInviteCommonParams", v); }
  void OnUpdateInviteMember(const Variant& v) override { Add("OnUpdateInviteMember", v); }
  void OnUpdateInviteCrewlyCount(const Variant& v) override { Add("OnUpdateInviteCrewlyCount", v); }
  void OnUpdateInviteSettingVisible(const Variant& v) override { Add("OnUpdateInviteSettingVisible", v); }
  void OnUpdateAllInviteMember(const Variant& v) override { Add("OnUpdateAllInviteMember", v); }
  void OnUpdateWebinarSettingVisibility(const Variant& v) override { Add("OnUpdateWebinarSettingVisibility", v); }
  void OnUpdateEnrollQuestion(const Variant& v) override { Add("OnUpdateEnrollQuestion", v); }
  void OnQueryMemberCountLimit(const Variant& v) override { Add("OnQueryMemberCountLimit", v); }

  // Appends in call order, so a test can assert exactly one operation per event.
  void Add(const std::string& name, const Variant& v) { calls.push_back({name, v}); }
  std::vector<Recorded> calls;
  bool check_result = true;
};

// The cell's view: fills the window's request when the fill property is set.
class FillingView : public framework::IView {
 public:
  explicit FillingView(CellViewModel* vm) : vm_(vm) {}
  // The fill property always arrives as null. The request pointer exists only during
  // FillExtensionUiParams, so the view writes into it here and nowhere else.
  void OnPropertyChanged(int prop_id, const Variant& value) override {
    if (prop_id != kFillProp) return;
    EXPECT_TRUE(value.IsNull());
    ++fills;
    if (base::variant::Variant* request = vm_->fill_request()) request->Set("enroll_cell", Variant(true));
  }
  int fills = 0;

 private:
  CellViewModel* vm_;
};

// The eleven events that attaching a view registers and destruction must remove.
const char* const kAllEvents[] = {"FillExtensionUiParams",          "MeetingInfoCommonEvent",
                                  "SetSpecificPeriodInfoEvent",     "UpdateInviteSettingVisibleEvent",
                                  "UpdateAllInviteMemberEvent",     "UpdateInviteHostInfoEvent",
                                  "UpdateInviteMemberEvent",        "UpdateInviteCrewlyCountEvent",
                                  "UpdateInviteCommonParamsEvent",  "SetCreateDetailsInfoEvent",
                                  "SetupEnrollStatusEvent"};

class MeetingInfoAbilityTest : public ::testing::Test {
 protected:
  // SetExtension must come before AttachView, because registration happens on attach and needs the
  // extension; the first test checks the handlers right after SetUp.
  void SetUp() override {
    extension_ = std::make_shared<Cell>();
    vm_ = std::make_shared<CellViewModel>();
    vm_->SetExtension(extension_);
    view_ = std::make_unique<FillingView>(vm_.get());
    vm_->AttachView(view_.get());
  }
  // Skips detaching when a test has already destroyed vm_.
  void TearDown() override {
    if (vm_) vm_->DetachView(view_.get());
  }

  // Builds the input shape MeetingInfoCommonEvent expects: the event_type string plus a separate
  // param member.
  Variant Common(const std::string& event_type, const Variant& param) {
    Variant input;
    input.Set("event_type", Variant(event_type));
    input.Set("param", param);
    return input;
  }

  std::shared_ptr<Cell> extension_;
  std::shared_ptr<CellViewModel> vm_;
  std::unique_ptr<FillingView> view_;
};

TEST_F(MeetingInfoAbilityTest, ViewCreationRegistersTheElevenEvents) {
  for (const char* name : kAllEvents) EXPECT_TRUE(extension_->HasEventHandler(name)) << name;
}

TEST_F(MeetingInfoAbilityTest, CommonEventDispatchesByEventTypeWithItsParam) {
  struct Case {
    const char* event_type;
    const char* operation;
  };
  const Case cases[] = {
      {"update_meeting_item", "OnUpdateMeetingItem"},
      {"update_internal_meeting_info", "OnUpdateInternalMeetingInfo"},
      {"update_meeting_room_data", "OnUpdateMeetingRoomData"},
      {"check_params", "OnCheckParams"},
      {"update_router_params", "OnUpdateRouterParams"},
      {"query_enroll_status", "OnQueryEnrollStatus"},
      {"setup_visible_items", "OnSetupVisibleItems"},
      {"update_webinar_setting_visibility", "OnUpdateWebinarSettingVisibility"},
      {"update_enroll_question", "OnUpdateEnrollQuestion"},
      {"query_member_count_limit", "OnQueryMemberCountLimit"},
  };
  // Every case makes exactly one call with the param member alone and leaves the output slot
  // alone, including check_params while check_result is true.
  for (const Case& c : cases) {
    vm_->calls.clear();
    Variant param;
    param.Set("meeting_id", Variant(uint64_t{99}));
    Variant output("untouched");
    extension_->OnContributesEvent("MeetingInfoCommonEvent", Common(c.event_type, param), &output);
    ASSERT_EQ(vm_->calls.size(), 1u) << c.event_type;
    EXPECT_EQ(vm_->calls[0].operation, c.operation);
    EXPECT_EQ(vm_->calls[0].param, param) << "the \"param\" member, not the whole input";
    EXPECT_EQ(output, Variant("untouched")) << c.event_type;
  }
}

// Only a false check writes false into the output; a null output slot is accepted, and a true
// result leaves the output as it was.
TEST_F(MeetingInfoAbilityTest, CheckParamsFalseTurnsTheOutputFalse) {
  Variant output(true);
  vm_->check_result = false;
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Common("check_params", Variant()), &output);
  EXPECT_EQ(output, Variant(false));
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Common("check_params", Variant()), nullptr);  // no slot
  vm_->check_result = true;
  output = Variant(true);
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Common("check_params", Variant()), &output);
  EXPECT_EQ(output, Variant(true));
}

// A missing event_type and a non-map input are each logged once at level 1, giving a count of 2.
// An unknown event type is logged at level 6, and none of the three calls an operation or writes
// the output.
TEST_F(MeetingInfoAbilityTest, CommonEventWithoutEventTypeOrNotAMapDoesNothing) {
  tarvix_test::LogCapture log(6);
  Variant output("untouched");
  Variant no_type;
  no_type.Set("param", Variant(1));
  extension_->OnContributesEvent("MeetingInfoCommonEvent", no_type, &output);
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Variant("check_params"), &output);
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Common("no_such_type", Variant()), &output);
  EXPECT_TRUE(vm_->calls.empty());
  EXPECT_EQ(output, Variant("untouched"));
  EXPECT_EQ(log.Count("without an event_type ignored", 1), 2) << log.Dump();
  EXPECT_TRUE(log.Contains("\"no_such_type\" has no operation", 6)) << log.Dump();
}

// Unlike the common event, these pass the entire input to their operation.
TEST_F(MeetingInfoAbilityTest, NamedEventsCallTheirOperationWithTheInput) {
  const std::pair<const char*, const char*> cases[] = {
      {"SetSpecificPeriodInfoEvent", "OnSetSpecificPeriodInfo"},
      {"UpdateInviteSettingVisibleEvent", "OnUpdateInviteSettingVisible"},
      {"UpdateAllInviteMemberEvent", "OnUpdateAllInviteMember"},
      {"UpdateInviteHostInfoEvent", "OnUpdateInviteHostInfo"},
      {"UpdateInviteMemberEvent", "OnUpdateInviteMember"},
      {"UpdateInviteCrewlyCountEvent", "OnUpdateInviteCrewlyCount"},
      {"UpdateInviteCommonParamsEvent", "OnUpdateInviteCommonParams"},
      {"SetCreateDetailsInfoEvent", "OnSetCreateDetailsInfo"},
      {"SetupEnrollStatusEvent", "OnSetupEnrollStatus"},
  };
  for (const auto& c : cases) {
    vm_->calls.clear();
    Variant input;
    input.Set("event", Variant(c.first));
    extension_->OnContributesEvent(c.first, input, nullptr);
    ASSERT_EQ(vm_->calls.size(), 1u) << c.first;
    EXPECT_EQ(vm_->calls[0].operation, c.second);
    EXPECT_EQ(vm_->calls[0].param, input);
  }
}

// Filling calls the view once, which writes into the caller's request. The input is kept, but the
// request pointer is cleared when the event returns, so it cannot dangle.
TEST_F(MeetingInfoAbilityTest, FillRequestSetsTheFillPropertyToNullSoTheViewFills) {
  Variant input;
  input.Set("action", Variant(1));
  Variant request;
  request.Set("subject", Variant("s"));
  extension_->OnContributesEvent("FillExtensionUiParams", input, &request);
  EXPECT_EQ(view_->fills, 1);
  EXPECT_TRUE(request.Get("enroll_cell").GetBoolean());
  EXPECT_EQ(vm_->last_fill_input(), input);
  EXPECT_EQ(vm_->fill_request(), nullptr) << "not kept once the event returned";
}

// The item status set on the view model is forwarded to the extension.
TEST_F(MeetingInfoAbilityTest, UpdateItemStatusReachesTheExtension) {
  vm_->UpdateItemStatus(false);
  EXPECT_FALSE(extension_->IsItemVisible());
}

// Detaching and destroying while the extension lives removes all eleven handlers, so a later event
// reaches no freed view model.
TEST_F(MeetingInfoAbilityTest, DestructionUnregistersFromALiveExtension) {
  vm_->DetachView(view_.get());
  vm_.reset();
  for (const char* name : kAllEvents) EXPECT_FALSE(extension_->HasEventHandler(name)) << name;
  extension_->OnContributesEvent("MeetingInfoCommonEvent", Variant(), nullptr);  // reaches nothing
}

// The extension is gone before attach, so nothing registers, ability_extension is null and
// UpdateItemStatus has nothing to forward to.
TEST(MeetingInfoAbilityGoneTest, ViewModelWhoseExtensionIsGoneRegistersAndUnregistersNothing) {
  auto extension = std::make_shared<Cell>();
  auto vm = std::make_shared<CellViewModel>();
  vm->SetExtension(extension);
  extension.reset();
  FillingView view(vm.get());
  vm->AttachView(&view);
  EXPECT_EQ(vm->ability_extension(), nullptr);
  vm->UpdateItemStatus(true);  // nothing to forward to
  vm->DetachView(&view);

  // Registered while alive, extension destroyed before the view model.
  auto second = std::make_shared<Cell>();
  auto vm2 = std::make_shared<CellViewModel>();
  vm2->SetExtension(second);
  FillingView view2(vm2.get());
  vm2->AttachView(&view2);
  EXPECT_TRUE(second->HasEventHandler("MeetingInfoCommonEvent"));
  second.reset();
  vm2->DetachView(&view2);
  vm2.reset();  // must not touch the destroyed extension
}

}  // namespace
