// The eleven extension contributions: which class each id builds, the properties it reports,
// its view model, and the promotion card's account subscription.
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/tarvix/module_extension.h"
#include "schedule_meeting/home_meeting_list_extension.h"
#include "schedule_meeting/meeting_info_extensions.h"
#include "schedule_meeting/meeting_record_extension.h"
#include "schedule_meeting/promotion_card_schedule_setting_extension.h"
#include "schedule_meeting/schedule_meeting_extension.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/schedule_meeting_setting_extensions.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "support/json_variant.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;

// Builds through the runtime's extension provider with the module name set. dynamic_pointer_cast
// gives null both when the provider builds nothing and when the product is not a ModuleExtension;
// the tests treat both cases as failure.
std::shared_ptr<tarvix::ModuleExtension> Build(const std::string& extension_id) {
  framework::ExtensionBuilderParam param;
  param.extension_id = extension_id;
  param.module_name = "schedule_meeting";
  return std::dynamic_pointer_cast<tarvix::ModuleExtension>(
      ScheduleMeetingModuleRuntime::GetInstance()->GetExtensionProvider()->BuildExtension(param));
}

using tarvix_test::Json;

class ExtensionProviderTest : public ::testing::Test {
 protected:
  // Installs model 504 and scripts its reply to request 3 with auth_type 1 and recycle_res_state
  // false.
  void SetUp() override {
    account_ = FakeAppModel::Install(504);
    SetRecycleState(false);
  }
  // Replaces the whole reply, so later queries to request 3 see the new recycle_res_state. The
  // promotion card test flips it between fired events.
  void SetRecycleState(bool recycled) {
    Variant info = Variant::MakeMap();
    info.Set("auth_type", Variant(1));
    info.Set("recycle_res_state", Variant(recycled));
    account_->SetReply(3, info);
  }

  tarvix_test::RecordingHost host_;
  std::shared_ptr<FakeAppModel> account_;
};

// One expected row. The class is held as a type_info reference so one array can hold different
// types. The properties are JSON text that is parsed before comparing, and the last field is the
// view model type id.
struct ExtensionCase {
  const char* extension_id;
  const std::type_info& type;
  const char* properties;
  int view_model_type;
};

TEST_F(ExtensionProviderTest, EachIdBuildsItsClassWithItsPropertiesAndViewModel) {
  // The rows cover all eleven ids. The meeting info cells start hidden at positions 8 to 12, the
  // two settings cells sit at 18 and 19, and the home list and the tab list share one view model
  // type.
  const ExtensionCase cases[] = {
      {extension_id::kScheduleMeeting, typeid(ScheduleMeetingExtension), R"({"position":3})", 398781794},
      {extension_id::kEnrollMeetingInfo, typeid(EnrollMeetingInfoExtension), R"({"visible":false,"position":10})",
       563335370},
      {extension_id::kEnrollCountMeetingInfo, typeid(EnrollCountMeetingInfoExtension),
       R"({"visible":false,"position":8})", 554174164},
      {extension_id::kWebinarSettingMeetingInfo, typeid(WebinarSettingMeetingInfoExtension),
       R"({"visible":false,"position":11})", 355475144},
      {extension_id::kEnrollQuestionMeetingInfo, typeid(EnrollQuestionMeetingInfoExtension),
       R"({"visible":false,"position":9})", 153580200},
      {extension_id::kPayOrderMeetingInfo, typeid(PayOrderInfoExtension), R"({"visible":false,"position":12})",
       694794286},
      {extension_id::kHomeMeetingList, typeid(HomeMeetingListExtension), "{}", 591697074},
      {extension_id::kMeetingListWithTab, typeid(MeetingRecordExtension), "{}", 591697074},
      {extension_id::kPromotionCard, typeid(PromotionCardScheduleSettingExtension), R"({"position":0,"visible":false})",
       527388665},
      {extension_id::kScheduleAdvanced, typeid(ScheduleMeetingAdvancedExtension), R"({"position":19})", 305648283},
      {extension_id::kScheduleSafe, typeid(ScheduleMeetingSafeExtension), R"({"position":18})", 871273401},
  };
  for (const ExtensionCase& c : cases) {
    // SCOPED_TRACE names the id in any failure. The ASSERT_NE below ends the whole test at the
    // first id that builds nothing, so the later rows go unchecked.
    SCOPED_TRACE(c.extension_id);
    std::shared_ptr<tarvix::ModuleExtension> extension = Build(c.extension_id);
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(typeid(*extension), c.type);
    EXPECT_EQ(extension->GetExtensionId(), c.extension_id);
    EXPECT_EQ(extension->GetExtensionPropertites(), Json(c.properties));
    EXPECT_EQ(extension->GetViewModelType(), c.view_model_type);
    EXPECT_EQ(extension->GetModuleRuntime(), ScheduleMeetingModuleRuntime::GetInstance());
  }
}

TEST_F(ExtensionProviderTest, UnknownIdBuildsNothingAndIsLogged) {
  tarvix_test::LogCapture logs;
  // An id the provider does not know yields null and a log line that carries the id.
  EXPECT_EQ(Build("extension:not.ours"), nullptr);
  EXPECT_TRUE(logs.Contains("extension_id: extension:not.ours", 1)) << logs.Dump();
}

TEST_F(ExtensionProviderTest, MeetingRecordTabInfo) {
  // The tab list extension is also a TabExtension. Its tab info has empty icon paths and style
  // type 1.
  auto tab = std::dynamic_pointer_cast<tarvix::TabExtension>(Build(extension_id::kMeetingListWithTab));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetTabInfo(), Json(R"({"tab_name":"Meetings","tab_icon_path_normal":"",)"
                                    R"("tab_icon_path_select":"","tab_style_type":1})"));
}

TEST_F(ExtensionProviderTest, MeetingInfoCellsReportTheVisibilityTheirViewModelsSet) {
  std::shared_ptr<tarvix::ModuleExtension> enroll = Build(extension_id::kEnrollMeetingInfo);
  ASSERT_NE(enroll, nullptr);
  // UpdateItemStatus(true) turns visible on while position 10 stays the same.
  enroll->UpdateItemStatus(true);
  EXPECT_EQ(enroll->GetExtensionPropertites(), Json(R"({"visible":true,"position":10})"));
}

TEST_F(ExtensionProviderTest, PromotionCardFollowsTheAccountWhileActive) {
  // Installs model 537, whose events the card follows once it is activated.
  std::shared_ptr<FakeAppModel> profile = FakeAppModel::Install(537);
  std::shared_ptr<tarvix::ModuleExtension> card = Build(extension_id::kPromotionCard);
  ASSERT_NE(card, nullptr);
  card->OnContributesActivate(Variant());

  // After each of events 14, 18 and 12, the card's visibility must match the recycle_res_state
  // currently scripted on model 504: true shows the card and false hides it.
  for (int event : {14, 18, 12}) {
    SCOPED_TRACE(event);
    SetRecycleState(true);
    profile->FireEvent(event, Variant());
    EXPECT_TRUE(card->IsItemVisible());
    SetRecycleState(false);
    profile->FireEvent(event, Variant());
    EXPECT_FALSE(card->IsItemVisible());
  }
  // No event follows this change, yet the properties report visible true. They are therefore
  // expected to reflect the current reply rather than the result of the last event.
  SetRecycleState(true);
  EXPECT_EQ(card->GetExtensionPropertites().Get("visible"), Variant(true));

  // After deactivation no subscription remains. Event 14 then fires with recycle_res_state still
  // true and leaves the card hidden, where an active card would have shown it.
  card->OnContributesUnActivate();
  EXPECT_EQ(profile->SubscriptionCount(), 0u);
  profile->FireEvent(14, Variant());
  EXPECT_FALSE(card->IsItemVisible());
}

}  // namespace
}  // namespace schedule_meeting
