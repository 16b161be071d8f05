/*
 * Tests HomeOptionExtensionBaseView, which builds a frame around a HomeOptionButton, and the
 * button's own icon states. ScheduleLikeView customises the button inside BuildFrame, binds a
 * property to the button text and routes the main click and the menu-part click to separate hooks.
 * The button tests feed enter, press, release and leave events and read back which icon path is
 * current.
 */
#include "ui/view/home_option_extension_base_view.h"

#include <memory>

#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/viewmodel/stateful_view_model.h"

namespace {

using base::variant::Variant;

constexpr int kButtonProp = 5;
constexpr int kClickCommand = 9;

class CountingViewModel : public framework::StatefulViewModel {
 public:
  void Handle(int command, const Variant&) override { commands.push_back(command); }
  std::vector<int> commands;
};

// Dresses the button as a module's home option does.
class ScheduleLikeView : public HomeOptionExtensionBaseView {
 public:
  HomeOptionButton* button_seen_in_build = nullptr;
  int menu_clicks = 0;

 protected:
  // The base call comes first because it creates the button; only after it does GetOptionButton
  // return it.
  void BuildFrame(QWidget* frame) override {
    HomeOptionExtensionBaseView::BuildFrame(frame);
    button_seen_in_build = GetOptionButton();
    if (button_seen_in_build) {
      button_seen_in_build->SetIconPaths(":/normal", ":/hover", ":/pressed");
      button_seen_in_build->SetMenuPartVisible(false);
    }
  }
  // The property value is a map, and only its text entry is shown on the button.
  void OnViewModelBound() override {
    BindProperty(kButtonProp, [this](const Variant& value) {
      SetOptionText(QString::fromStdString(value.Get("text").GetString()));
    });
  }
  // Only the main part sends a command; the menu part goes to OnOptionMenuClicked and just counts.
  void OnOptionClicked() override { SendCommand(kClickCommand); }
  void OnOptionMenuClicked() override { ++menu_clicks; }
};

TEST(HomeOptionExtensionBaseViewTest, FrameHoldsTheButtonWhileItIsBuilt) {
  auto view = std::make_shared<ScheduleLikeView>();
  QWidget* frame = view->GetWidget();
  ASSERT_NE(frame, nullptr);
  // The object names and the text-under-icon style come from the base frame, while the hidden menu
  // part comes from the override above.
  EXPECT_EQ(frame->objectName(), "home_option_frame");
  ASSERT_NE(view->button_seen_in_build, nullptr);
  EXPECT_EQ(view->button_seen_in_build, view->GetOptionButton());
  EXPECT_EQ(view->GetOptionButton()->objectName(), "home_option_button");
  EXPECT_EQ(view->GetOptionButton()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_FALSE(view->GetOptionButton()->IsMenuPartVisible());
}

TEST(HomeOptionExtensionBaseViewTest, PropertySetsTheTextAndAClickSendsTheCommand) {
  auto view_model = std::make_shared<CountingViewModel>();
  auto view = std::make_shared<ScheduleLikeView>();
  view->SetViewModel(view_model);
  view->GetWidget()->resize(120, 100);
  Variant value = Variant::MakeMap();
  value.Set("text", Variant("Schedule"));
  view_model->SetPropValue(kButtonProp, value);
  EXPECT_EQ(view->GetOptionText(), "Schedule");

  QTest::mouseClick(view->GetOptionButton(), Qt::LeftButton);
  EXPECT_EQ(view_model->commands, std::vector<int>{kClickCommand});
}

TEST(HomeOptionButtonTest, IconFollowsHoverAndPress) {
  HomeOptionButton button;
  button.resize(80, 80);
  button.SetIconPaths(":/normal", ":/hover", ":/pressed");
  EXPECT_EQ(button.CurrentIconPath(), ":/normal");
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.CurrentIconPath(), ":/hover");
  // Press and release at a point inside the 80 by 80 button; releasing while still hovered returns
  // to the hover icon, not the normal one.
  QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(button.CurrentIconPath(), ":/pressed");
  QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(button.CurrentIconPath(), ":/hover");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&button, &leave);
  EXPECT_EQ(button.CurrentIconPath(), ":/normal");
}

TEST(HomeOptionButtonTest, MissingStateIconsFallBackToTheNormalOne) {
  HomeOptionButton button;
  // Empty hover and pressed paths mean every state falls back to the normal icon.
  button.SetIconPaths(":/normal", QString(), QString());
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(&button, &enter);
  EXPECT_EQ(button.CurrentIconPath(), ":/normal");
}

TEST(HomeOptionExtensionBaseViewTest, MenuPartClickGoesToItsOwnHook) {
  auto view_model = std::make_shared<CountingViewModel>();
  auto view = std::make_shared<ScheduleLikeView>();
  view->SetViewModel(view_model);
  view->GetWidget();
  HomeOptionButton* button = view->GetOptionButton();
  button->SetMenuPartVisible(true);
  button->resize(120, 100);
  // Emits the signal directly instead of clicking, so it tests only the routing to
  // OnOptionMenuClicked and that no command reaches the view model.
  emit button->MenuPartClicked();
  EXPECT_EQ(view->menu_clicks, 1);
  EXPECT_TRUE(view_model->commands.empty());
}

}  // namespace
