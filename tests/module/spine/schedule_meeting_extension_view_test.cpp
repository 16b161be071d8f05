// The home page's schedule button: a real view bound to its real view model, offscreen.
#include <memory>

#include <QTest>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_view_model_builder.h"
#include "schedule_meeting/ui/desktop/view/extension/schedule_meeting_extension_view.h"
#include "support/fake_app_model.h"
#include "support/recording_host.h"
#include "ui/view/home_option_button.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;

TEST(ScheduleMeetingExtensionViewTest, ShowsTheButtonAndClickOpensTheScheduleForm) {
  tarvix_test::RecordingHost host;
  std::shared_ptr<FakeAppModel> account = FakeAppModel::Install(504);
  bool ok = false;
  account->SetReply(10, Variant::FromJson(R"({"auth_state":2})", &ok));
  account->SetReply(3, Variant::FromJson(R"({"auth_type":1})", &ok));
  std::shared_ptr<FakeAppModel> meetings = FakeAppModel::Install(505);
  FakeAppModel::Install(517)->SetReply(4, Variant(true));

  auto view = std::make_shared<ScheduleMeetingExtensionView>();
  view->SetViewModel(ScheduleMeetingViewModelBuilder::Build(view_model_id::kScheduleMeetingViewModel));
  // The view owns its widget.
  QWidget* widget = view->GetWidget();
  ASSERT_NE(widget, nullptr);

  HomeOptionButton* button = widget->findChild<HomeOptionButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Schedule");
  EXPECT_EQ(button->CurrentIconPath(), ":/images/schedule_meeting/home_icon_book_mousenormal");
  EXPECT_FALSE(button->IsMenuPartVisible());

  meetings->FireEvent(13, Variant::FromJson(R"({"schedule_button_text":"Plan a meeting"})", &ok));
  EXPECT_EQ(button->text(), "Plan a meeting");

  widget->show();
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_NE(host.LastPush(), nullptr);
  EXPECT_EQ(host.LastPush()->route, "tarvix://page/premeeting/schedule");
}

}  // namespace
}  // namespace schedule_meeting
