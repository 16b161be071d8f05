/*
 * Tests ContributeQTWindowView, which wraps a view's widget in a window made by CreateWindow and
 * drives it through Activate, Show, Close and Dispose. PageView wraps the widget in a BaseDialog
 * and records each lifecycle hook by name, so the tests can check the order of hooks and which
 * objects survive each step. The last test registers a factory in the global extension-view
 * service and checks that the page creates, finds and detaches extension views through it.
 */
#include "ui/view/contribute_qt_window_view.h"

#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <gtest/gtest.h>

#include "framework/extension/extension_impl.h"
#include "framework/extension/extension_view_service.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "ui/dialog/base_dialog.h"

namespace {

using base::variant::Variant;

class PageView : public ContributeQTWindowView {
 public:
  std::vector<std::string> calls;
  Variant activate_params;
  // Guarded pointer, so tests can see the dialog deleted instead of dangling.
  QPointer<BaseDialog> dialog;

 protected:
  // The content widget is reparented into the dialog's main widget, so deleting the dialog also
  // deletes it.
  QWidget* CreateWindow(QWidget* widget, QWidget* parent) override {
    dialog = new BaseDialog(parent, "schedule_meeting");
    widget->setParent(dialog->GetMainWidget());
    return dialog;
  }
  void OnActivate(const Variant& params) override {
    calls.push_back("activate");
    activate_params = params;
  }
  void OnDeactivate() override { calls.push_back("deactivate"); }
  void OnCloseEvent() override { calls.push_back("close"); }
  void OnDispose() override { calls.push_back("dispose"); }
};

class CellView : public AppQTView {};

TEST(ContributeQTWindowViewTest, LifecycleRunsItsHooksInOrder) {
  auto view = std::make_shared<PageView>();
  view->SetViewModel(std::make_shared<framework::StatefulViewModel>());
  Variant params = Variant::MakeMap();
  params.Set("from_where", Variant("home_navigation"));
  // Activate creates the window through CreateWindow and passes the params unchanged to
  // OnActivate.
  view->Activate(params);
  ASSERT_NE(view->GetWindow(), nullptr);
  EXPECT_EQ(view->GetWindow(), view->dialog.data());
  EXPECT_TRUE(view->IsActivated());
  EXPECT_EQ(view->activate_params.Get("from_where").GetString(), "home_navigation");

  view->Show();
  EXPECT_TRUE(view->IsWindowVisible());
  // Close only hides the window and runs OnCloseEvent; the window stays until Dispose.
  view->Close();
  EXPECT_FALSE(view->IsWindowVisible());
  ASSERT_NE(view->GetWindow(), nullptr);  // closed, not disposed

  QPointer<QWidget> widget = view->widget();
  view->Dispose();
  // Dispose runs OnDeactivate and OnDispose after the earlier close, then deletes the dialog with
  // the content widget and detaches the view model.
  EXPECT_EQ(view->calls, (std::vector<std::string>{"activate", "close", "deactivate", "dispose"}));
  EXPECT_EQ(view->GetWindow(), nullptr);
  EXPECT_TRUE(view->dialog.isNull());
  EXPECT_TRUE(widget.isNull());
  EXPECT_FALSE(view->GetViewModel()->IsViewAttached());
}

TEST(ContributeQTWindowViewTest, DestroyingTheViewTakesTheWindowAlong) {
  auto view = std::make_shared<PageView>();
  // Activate without a view model still builds the window.
  view->Activate();
  QPointer<BaseDialog> dialog = view->dialog;
  view.reset();
  EXPECT_TRUE(dialog.isNull());
}

TEST(ContributeQTWindowViewTest, ExtensionViewsAreMadeFromTheRegisteredFactoryAndBoundToTheExtension) {
  // The service is global, so it is cleared before and after to keep other tests' factories out.
  framework::GetExtensionViewService()->Clear();
  framework::GetExtensionViewService()->RegisterViewFactory(
      "contributes:app.schedule_meeting", "extension:schedule.safe",
      [](const framework::ExtensionInfo&) { return std::make_shared<CellView>(); });
  auto extension = std::make_shared<framework::extension::ExtensionImpl>();
  framework::ExtensionInfo info;
  info.extension_id = "extension:schedule.safe";
  extension->SetExtensionInfo(info);
  auto view_model = std::make_shared<framework::StatefulViewModel>();
  extension->SetViewModel(view_model);

  PageView page;
  // Looks up the factory by the contributes id and the extension's id, and binds the new view to
  // the extension's view model.
  std::shared_ptr<AppQTView> cell = page.AttachExtensionView("contributes:app.schedule_meeting", extension);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetViewModel(), view_model);
  EXPECT_EQ(page.GetExtensionView("extension:schedule.safe"), cell);
  // No factory is registered for this contributes id, so nothing is attached.
  EXPECT_EQ(page.AttachExtensionView("contributes:app.meeting_info", extension), nullptr);
  page.DetachExtensionViews();
  EXPECT_EQ(page.GetExtensionView("extension:schedule.safe"), nullptr);
  framework::GetExtensionViewService()->Clear();
}

}  // namespace
