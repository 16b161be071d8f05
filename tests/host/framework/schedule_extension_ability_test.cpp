/*
 * Tests ScheduleExtensionAbilityViewModelT through a subclass, whose hooks are reached by events
 * sent to its extension once it is given the extension and attached to a view.
 * FillExtensionUiParams picks the schedule or modify filler from the modify flag.
 * ScheduleCommonEvent dispatches on event_type to flag updates, meeting-item updates and parameter
 * checks. Extra events can be registered in OnViewCreated, and destroying the view model removes
 * every handler from the extension.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/module/schedule_extension_ability_view_model.h"
#include "framework/tarvix/extension_view_model.h"
#include "framework/viewmodel/view.h"
#include "support/log_capture.h"
#include "support/recording_view.h"

namespace {

using base::variant::Variant;

// An extension with no module runtime, enough to carry event handlers.
class Cell : public tarvix::ModuleExtension {
 public:
  framework::module::IModuleRuntime* GetModuleRuntime() override { return nullptr; }
};

class PromotionLikeViewModel
    : public framework::module::ScheduleExtensionAbilityViewModelT<tarvix::ExtensionViewModel> {
 public:
  void OnViewCreated() override {
    // Keeps the base behaviour before adding the subclass's own event, whose input is stored in
    // card.
    ScheduleExtensionAbilityViewModelT::OnViewCreated();
    RegisterAbilityEvent("CapacityCardSelectedChangeEvent", [this](const Variant& in, Variant*) { card = in; });
  }
  void OnFillScheduleParams(Variant* request) override { request->Set("consume_promotion_card", Variant(checked)); }
  void OnFillModifyParams(Variant* request) override { request->Set("modify_fill", Variant(true)); }
  // The result becomes the check_params output, so setting accept to false vetoes the check.
  bool OnCheckParams(const Variant&) override { return accept; }
  void UpdateMeetingItem(const Variant& item) override { meeting_item = item; }

  bool checked = true;
  bool accept = true;
  Variant meeting_item;
  Variant card;
};

using tarvix_test::NullView;

// Builds ScheduleCommonEvent input, where event_type names the sub-event and param carries its
// data.
Variant Common(const std::string& type, const Variant& param) {
  Variant input;
  input.Set("event_type", Variant(type));
  input.Set("param", param);
  return input;
}

TEST(ScheduleExtensionAbilityTest, FillsTheRequestForScheduleOrModifyAndVetoesChecks) {
  auto extension = std::make_shared<Cell>();
  auto vm = std::make_shared<PromotionLikeViewModel>();
  vm->SetExtension(extension);
  NullView view;
  vm->AttachView(&view);

  Variant request;
  request.Set("subject", Variant("s"));
  extension->OnContributesEvent("FillExtensionUiParams", Variant(), &request);
  EXPECT_TRUE(request.Get("consume_promotion_card").GetBoolean());
  EXPECT_FALSE(request.Has("modify_fill"));

  // This flag switches the view model into modify mode, after which FillExtensionUiParams uses the
  // modify filler.
  extension->OnContributesEvent("ScheduleCommonEvent", Common("update_modify_meeting_flag", Variant(true)), nullptr);
  EXPECT_TRUE(vm->IsModify());
  Variant modify_request;
  extension->OnContributesEvent("FillExtensionUiParams", Variant(), &modify_request);
  EXPECT_TRUE(modify_request.Get("modify_fill").GetBoolean());

  Variant item;
  item.Set("consume_promotion_card", Variant(false));
  extension->OnContributesEvent("ScheduleCommonEvent", Common("update_meeting_item", item), nullptr);
  EXPECT_EQ(vm->meeting_item, item);

  Variant output(true);
  vm->accept = false;
  // check_params hands param to OnCheckParams and overwrites the output with its result.
  extension->OnContributesEvent("ScheduleCommonEvent", Common("check_params", request), &output);
  EXPECT_EQ(output, Variant(false));

  extension->OnContributesEvent("CapacityCardSelectedChangeEvent", Variant("card-1"), nullptr);
  EXPECT_EQ(vm->card, Variant("card-1"));

  {
    tarvix_test::LogCapture log(1);
    Variant untouched("untouched");
    // Input that is not a map has no event_type, so the event is logged at level 1 and the output
    // is left untouched.
    extension->OnContributesEvent("ScheduleCommonEvent", Variant("check_params"), &untouched);
    EXPECT_EQ(untouched, Variant("untouched"));
    EXPECT_TRUE(log.Contains("ScheduleCommonEvent without an event_type ignored", 1)) << log.Dump();
  }

  vm->DetachView(&view);
  // Releasing the last reference removes every handler, including the subclass's.
  vm.reset();
  EXPECT_FALSE(extension->HasEventHandler("FillExtensionUiParams"));
  EXPECT_FALSE(extension->HasEventHandler("CapacityCardSelectedChangeEvent")) << "the subclass's event too";
}

}  // namespace
