// The home page's schedule button: a real view bound to its real view model, offscreen.
#include <memory>

#include <QTest>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/tarvix/module_extension.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/schedule_meeting_view_model_builder.h"
#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"
#include "ui/view/home_option_button.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;

// Model 504 answers request 10 with auth_state 2 and request 3 with auth_type 1, and model 517
// answers request 4 with true. Model 505 gets no replies, but later fires the event that relabels
// the button.
TEST(ScheduleMeetingExtensionViewTest, ShowsTheButtonAndClickOpensTheScheduleForm) {
  tarvix_test::RecordingHost host;
  std::shared_ptr<FakeAppModel> account = FakeAppModel::Install(504);
  bool ok = false;
  account->SetReply(10, Variant::FromJson(R"({"auth_state":2})", &ok));
  account->SetReply(3, Variant::FromJson(R"({"auth_type":1})", &ok));
  std::shared_ptr<FakeAppModel> meetings = FakeAppModel::Install(505);
  FakeAppModel::Install(517)->SetReply(4, Variant(true));

  auto view = std::make_shared<ScheduleMeetingExtensionView>();
  // The view model comes straight from the builder, without an extension; the second test builds
  // it through the extension instead.
  view->SetViewModel(ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleMeetingViewModel));
  // The view owns its widget.
  QWidget* widget = view->GetWidget();
  ASSERT_NE(widget, nullptr);

  // findChild searches the whole widget tree, so the button may sit at any depth.
  HomeOptionButton* button = widget->findChild<HomeOptionButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Schedule");
  EXPECT_EQ(button->CurrentIconPath(), ":/images/schedule_meeting/home_icon_book_mousenormal");
  // By default the button shows the schedule text and the normal icon, with no menu part.
  EXPECT_FALSE(button->IsMenuPartVisible());

  // Event 13 on model 505 carrying schedule_button_text must relabel the live button.
  meetings->FireEvent(13, Variant::FromJson(R"({"schedule_button_text":"Plan a meeting"})", &ok));
  EXPECT_EQ(button->text(), "Plan a meeting");

  // The click must reach the view model and push the schedule route, which the recording host
  // captures.
  widget->show();
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_NE(host.LastPush(), nullptr);
  EXPECT_EQ(host.LastPush()->route, "tarvix://page/premeeting/schedule");
}

// This test has no fixture, so the models are installed here and uninstalled at the end.
TEST(ScheduleMeetingExtensionViewTest, TheButtonFollowsTheHomePagesStyle) {
  tarvix_test::RecordingHost host;
  bool ok = false;
  FakeAppModel::Install(504)->SetReply(10, Variant::FromJson(R"({"auth_state":2})", &ok));
  FakeAppModel::Install(505);
  FakeAppModel::Install(517);

  // Built as the home page builds it: through the extension, whose commands reach the view model.
  framework::ExtensionBuilderParam param;
  param.extension_id = extension_id::kScheduleMeeting;
  auto extension = std::dynamic_pointer_cast<tarvix::ModuleExtension>(
      ScheduleMeetingModuleRuntime::GetInstance()->GetExtensionProvider()->BuildExtension(param));
  ASSERT_NE(extension, nullptr);
  // The extension is activated before GetViewModel is read, so the view binds to the same view
  // model that the extension's commands reach.
  extension->OnContributesActivate(Variant());
  auto view = std::make_shared<ScheduleMeetingExtensionView>();
  view->SetViewModel(extension->GetViewModel());
  QWidget* widget = view->GetWidget();
  ASSERT_NE(widget, nullptr);
  HomeOptionButton* button = widget->findChild<HomeOptionButton*>();
  ASSERT_NE(button, nullptr);
  widget->show();
  // With no style set, the button puts its text under the icon.
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

  // Sends SetUIStyleCommand with the given JSON to the extension and returns whether it was
  // handled.
  auto set_style = [&](const char* json) {
    return extension->HandleCommand("SetUIStyleCommand", Variant::FromJson(json, &ok), nullptr);
  };
  // Compact hides the text, so the tooltip carries it instead. Wide then shows the text beside the
  // icon and clears the tooltip.
  ASSERT_TRUE(set_style(R"({"style":"compact"})"));
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(button->toolTip(), "Schedule") << "the text stays reachable";

  ASSERT_TRUE(set_style(R"({"style":"wide"})"));
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(button->toolTip(), "");

  tarvix_test::LogCapture logs(1);
  // Four rejected payloads: an unknown name, a non-string style, a missing key and a non-map
  // payload. Each must leave the style as it was and log one SetUIStyleCommand line, four in all.
  for (const char* bad : {R"({"style":"huge"})", R"({"style":1})", "{}", R"("compact")"}) set_style(bad);
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "an unknown style changes nothing";
  EXPECT_EQ(logs.Count("SetUIStyleCommand", 1), 4) << logs.Dump();

  // Normal returns the button to text under the icon.
  ASSERT_TRUE(set_style(R"({"style":"normal"})"));
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

  // The view is released before the extension is deactivated, and the fake models are uninstalled
  // last.
  view.reset();
  extension->OnContributesUnActivate();
  for (int id : {504, 505, 517}) FakeAppModel::Uninstall(id);
}

}  // namespace
}  // namespace schedule_meeting
