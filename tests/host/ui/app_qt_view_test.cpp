/*
 * Exercises AppQTView binding between a Qt widget and a StatefulViewModel, using LabelView as a
 * probe whose overrides record every value, unbound property, stateful update and widget teardown
 * they see. A view model is either set directly with SetViewModel or built by id through
 * TestRuntime, whose provider makes a RecordingViewModel for one id only. GetWidget builds the
 * widget and attaches the view model, so each test calls it after choosing the view model and
 * before driving properties or clicks. The later tests check that destroying the widget,
 * destroying the view or swapping the view model cuts every path back into the old objects.
 */
#include "ui/view/app_qt_view.h"

#include <memory>
#include <vector>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "framework/model/model_impl.h"
#include "framework/module/module_manifest.h"
#include "framework/module/module_runtime_base_impl.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "support/log_capture.h"
#include "ui/widget/qf_widget.h"

namespace {

using base::variant::Variant;

// Property and command ids are only compared, never interpreted; kOtherProp is deliberately left
// without a binding in LabelView.
constexpr int kTitleProp = 11;
constexpr int kOtherProp = 12;
constexpr int kClickCommand = 70;
// The only id TestViewModelProvider builds; any other id yields no view model.
constexpr int kTestViewModelId = 4242;

class RecordingViewModel : public framework::StatefulViewModel {
 public:
  struct Command {
    int id;
    Variant args;
  };
  // Records every command in arrival order so tests can check both the id and the argument map.
  void Handle(int command, const Variant& args) override { commands.push_back({command, args}); }
  void OnViewAttached() override {
    StatefulViewModel::OnViewAttached();
    // A value set while the view attaches must already reach its binding.
    SetPropValue(kTitleProp, Variant("attached"));
  }
  std::vector<Command> commands;
};

// A label bound to kTitleProp and a button that sends kClickCommand.
class LabelView : public AppQTView {
 public:
  using AppQTView::AppQTView;
  QLabel* label = nullptr;
  QPushButton* button = nullptr;
  // One entry per delivery to the kTitleProp binding, duplicates included, so repeated equal
  // values show up twice.
  std::vector<std::string> titles;
  // Ids that reached OnViewPropertyChanged, which the tests expect only for properties with no
  // binding.
  std::vector<int> unbound_ids;
  std::vector<std::pair<int, Variant>> states;
  int destroyed_calls = 0;

 protected:
  // Builds a frame holding the label and button; the returned frame is what GetWidget hands out
  // and what a parent may later destroy.
  QWidget* CreateWidget(QWidget* parent) override {
    auto* frame = new QFWidget(parent);
    auto* layout = new QVBoxLayout(frame);
    label = new QLabel(frame);
    button = new QPushButton("go", frame);
    layout->addWidget(label);
    layout->addWidget(button);
    // The frame is the connection context, so Qt drops this lambda when the frame is deleted and a
    // click can no longer reach a dead view.
    QObject::connect(button, &QPushButton::clicked, frame, [this]() {
      Variant args = Variant::MakeMap();
      args.Set("from", Variant("button"));
      SendCommand(kClickCommand, args);
    });
    return frame;
  }
  // The title binding registered here receives the value set in OnViewAttached, which is why
  // titles starts with attached in the tests.
  void OnViewModelBound() override {
    BindProperty(kTitleProp, [this](const Variant& value) {
      titles.push_back(value.GetString());
      label->setText(QString::fromStdString(value.GetString()));
    });
  }
  void OnViewPropertyChanged(int prop_id, const Variant&) override { unbound_ids.push_back(prop_id); }
  void OnViewStatefulChanged(int state, const Variant& data) override { states.emplace_back(state, data); }
  void OnWidgetDestroyed() override { ++destroyed_calls; }
};

class TestViewModelProvider : public framework::ViewModelProviderBaseImpl {
 public:
  using ViewModelProviderBaseImpl::ViewModelProviderBaseImpl;

 protected:
  // Returning nullptr for any other id leaves the view unbound, as the unknown-id test expects.
  std::shared_ptr<framework::StatefulViewModel> BuildById(int id) override {
    if (id != kTestViewModelId) return nullptr;
    return std::make_shared<RecordingViewModel>();
  }
};

class TestRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  TestRuntime() : ModuleRuntimeBaseImpl(std::make_shared<framework::module::ModuleManifest>(), nullptr) {}

 protected:
  // Hands the runtime a provider that can build RecordingViewModel, which the id-based LabelView
  // constructor resolves through.
  framework::ViewModelProviderBaseImpl* CreateViewModelProvider() override { return new TestViewModelProvider(this); }
};

TEST(AppQTViewTest, BoundViewShowsEverySetAndSendsCommandsOnClick) {
  auto view_model = std::make_shared<RecordingViewModel>();
  auto view = std::make_shared<LabelView>();
  view->SetViewModel(view_model);
  // Building the widget attaches the view model, and OnViewAttached has already set the title to
  // attached.
  QWidget* widget = view->GetWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(view_model->IsViewAttached());
  EXPECT_EQ(view->label->text(), "attached");

  view_model->SetPropValue(kTitleProp, Variant("hello"));
  // The same value twice is delivered twice, so titles holds attached, hello, hello with no
  // deduplication.
  view_model->SetPropValue(kTitleProp, Variant("hello"));
  EXPECT_EQ(view->label->text(), "hello");
  EXPECT_EQ(view->titles, (std::vector<std::string>{"attached", "hello", "hello"}));

  // kOtherProp has no binding, so it lands in OnViewPropertyChanged instead.
  view_model->SetPropValue(kOtherProp, Variant(3));
  EXPECT_EQ(view->unbound_ids, std::vector<int>{kOtherProp});

  // The click runs the lambda from CreateWidget, which sends kClickCommand with a map whose from
  // key is button.
  QTest::mouseClick(view->button, Qt::LeftButton);
  ASSERT_EQ(view_model->commands.size(), 1u);
  EXPECT_EQ(view_model->commands[0].id, kClickCommand);
  EXPECT_EQ(view_model->commands[0].args.Get("from").GetString(), "button");
}

TEST(AppQTViewTest, StatefulDataReachesItsHook) {
  auto view_model = std::make_shared<RecordingViewModel>();
  auto view = std::make_shared<LabelView>();
  view->SetViewModel(view_model);
  view->GetWidget();
  Variant data = Variant::MakeMap();
  data.Set("error_msg", Variant("no"));
  // Stateful data bypasses property bindings and reaches OnViewStatefulChanged with the state
  // number and the map unchanged.
  view_model->SetStatefulData(3, data);
  ASSERT_EQ(view->states.size(), 1u);
  EXPECT_EQ(view->states[0].first, 3);
  EXPECT_EQ(view->states[0].second.Get("error_msg").GetString(), "no");
}

TEST(AppQTViewTest, BuildsItsViewModelByIdThroughTheRuntime) {
  TestRuntime runtime;
  auto view = std::make_shared<LabelView>(kTestViewModelId, &runtime);
  // The view model is resolved by kTestViewModelId through the runtime provider when the widget is
  // built, and it reports that id as its type.
  view->GetWidget();
  auto view_model = view->GetViewModelAs<RecordingViewModel>();
  ASSERT_NE(view_model, nullptr);
  EXPECT_EQ(view_model->GetType(), kTestViewModelId);
  EXPECT_EQ(view->label->text(), "attached");
}

TEST(AppQTViewTest, UnknownViewModelIdLeavesTheViewUnboundAndCommandsAreDropped) {
  TestRuntime runtime;
  tarvix_test::LogCapture log;
  // The provider does not build 999, so the widget is still created but stays unbound; SendCommand
  // then returns false and a release message is logged.
  auto view = std::make_shared<LabelView>(999, &runtime);
  ASSERT_NE(view->GetWidget(), nullptr);
  EXPECT_EQ(view->GetViewModel(), nullptr);
  EXPECT_FALSE(view->IsBound());
  EXPECT_FALSE(view->SendCommand(kClickCommand));
  EXPECT_TRUE(log.Contains("view model is released", 4)) << log.Dump();
}

TEST(AppQTViewTest, EverythingEndsWhenTheParentDestroysTheWidget) {
  auto view_model = std::make_shared<RecordingViewModel>();
  auto model = std::make_shared<framework::ModelImpl>();
  auto view = std::make_shared<LabelView>();
  view->SetViewModel(view_model);
  auto parent = std::make_unique<QWidget>();
  view->GetWidget(parent.get());
  // Two subscriptions on the model, one recorded by the view model and one made by the view, so a
  // count of zero after teardown proves both were dropped.
  view_model->RecordSubscribe(model);
  model->Subscribe(1, view_model.get(), [](const Variant&) {});
  int view_events = 0;
  view->SubscribeModelEvent(model, 2, [&view_events](const Variant&) { ++view_events; });
  model->FireEvent(2, Variant());
  EXPECT_EQ(view_events, 1);

  // Deleting the parent deletes the widget as its Qt child; the view must notice, call
  // OnWidgetDestroyed once, detach the view model and drop its subscriptions.
  parent.reset();
  EXPECT_EQ(view->widget(), nullptr);
  EXPECT_EQ(view->destroyed_calls, 1);
  EXPECT_FALSE(view_model->IsViewAttached());
  EXPECT_EQ(model->SubscriptionCount(), 0u);
  model->FireEvent(2, Variant());
  EXPECT_EQ(view_events, 1);
  // Nothing reaches the destroyed widget any more.
  view_model->SetPropValue(kTitleProp, Variant("late"));
  // The binding is gone, so the last recorded title is still attached.
  EXPECT_EQ(view->titles.back(), "attached");
}

TEST(AppQTViewTest, DestroyingTheViewDeletesItsWidgetAndDetaches) {
  auto view_model = std::make_shared<RecordingViewModel>();
  auto view = std::make_shared<LabelView>();
  view->SetViewModel(view_model);
  QPointer<QWidget> widget = view->GetWidget();
  // The view owns its widget, so releasing the last shared_ptr deletes the widget and detaches the
  // view model.
  view.reset();
  EXPECT_TRUE(widget.isNull());
  EXPECT_FALSE(view_model->IsViewAttached());
  view_model->SetPropValue(kTitleProp, Variant("after"));  // must not reach the dead view
}

TEST(AppQTViewTest, ReplacingTheViewModelMovesTheBinding) {
  auto first = std::make_shared<RecordingViewModel>();
  auto second = std::make_shared<RecordingViewModel>();
  auto view = std::make_shared<LabelView>();
  view->SetViewModel(first);
  view->GetWidget();
  // Swapping view models moves bindings and command routing: the first is detached and its later
  // values and commands no longer touch the view.
  view->SetViewModel(second);
  EXPECT_FALSE(first->IsViewAttached());
  EXPECT_TRUE(second->IsViewAttached());
  first->SetPropValue(kTitleProp, Variant("old"));
  second->SetPropValue(kTitleProp, Variant("new"));
  EXPECT_EQ(view->label->text(), "new");
  QTest::mouseClick(view->button, Qt::LeftButton);
  EXPECT_TRUE(first->commands.empty());
  EXPECT_EQ(second->commands.size(), 1u);
}

}  // namespace
