#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/model/model_impl.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "framework/viewmodel/view.h"
#include "sdk/util/time_util.h"
#include "support/fake_app_model.h"
#include "support/recording_host.h"
#include "support/recording_view.h"

namespace {

using base::variant::Variant;

using RecordingView = tarvix_test::PropertyRecorder;

class LifecycleViewModel : public framework::StatefulViewModel {
 public:
  void OnViewCreated() override {
    StatefulViewModel::OnViewCreated();
    ++created;
  }
  void OnViewAttached() override {
    StatefulViewModel::OnViewAttached();
    ++attached;
  }
  void OnViewDetached() override {
    StatefulViewModel::OnViewDetached();
    ++detached;
  }
  Variant InitStatefulData() override { return text_map; }

  int created = 0;
  int attached = 0;
  int detached = 0;
  Variant text_map;
};

TEST(ViewModelTest, EverySetNotifiesViewAndObserversEvenWhenEqualOrNull) {
  auto vm = std::make_shared<LifecycleViewModel>();
  RecordingView view;
  vm->AttachView(&view);
  std::vector<Variant> observed;
  vm->AddPropertyObserver(7, [&](int, const Variant& v) { observed.push_back(v); });

  vm->SetPropValue(7, Variant(true));
  vm->SetPropValue(7, Variant(true));
  vm->SetPropValue(7, Variant());
  vm->SetPropValue(8, Variant("other"));

  ASSERT_EQ(view.changes.size(), 4u);
  EXPECT_EQ(view.changes[1].value, Variant(true));
  EXPECT_TRUE(view.changes[2].value.IsNull());
  ASSERT_EQ(observed.size(), 3u) << "observers of id 7 only";
  EXPECT_TRUE(observed[2].IsNull());
  EXPECT_TRUE(vm->HasPropValue(7));
  EXPECT_TRUE(vm->GetPropValue(7).IsNull());
  EXPECT_TRUE(vm->GetPropValue(99).IsNull());
  vm->DetachView(&view);
}

TEST(ViewModelTest, ObserverRemovedDuringNotificationIsNotCalled) {
  auto vm = std::make_shared<LifecycleViewModel>();
  int second_token = 0;
  int second_calls = 0;
  vm->AddPropertyObserver(1, [&](int, const Variant&) { vm->RemovePropertyObserver(second_token); });
  second_token = vm->AddPropertyObserver(1, [&](int, const Variant&) { ++second_calls; });
  vm->SetPropValue(1, Variant(1));
  EXPECT_EQ(second_calls, 0);
}

TEST(ViewModelTest, StatefulDataIsPublishedUnderItsPropertyAsStateAndData) {
  auto vm = std::make_shared<LifecycleViewModel>();
  vm->text_map.Set("text_title", Variant("Title"));
  RecordingView view;
  vm->AttachView(&view);
  ASSERT_EQ(view.changes.size(), 1u) << "the initial text map is published when the view is created";
  EXPECT_EQ(view.changes[0].id, 16842752);
  EXPECT_EQ(view.changes[0].value.Get("state").GetInt32(-1), 0);
  EXPECT_EQ(view.changes[0].value.Get("data").Get("text_title").GetString(), "Title");

  Variant data;
  data.Set("meeting_list", Variant::MakeArray());
  vm->SetStatefulData(4, data);
  vm->SetStatefulData(4, data);
  EXPECT_EQ(view.changes.size(), 3u) << "a repeated state is published again";
  EXPECT_EQ(vm->GetStatefulState(), 4);
  EXPECT_TRUE(vm->GetStatefulData().Has("meeting_list"));
  EXPECT_EQ(vm->GetPropValue(framework::StatefulViewModel::kStatefulDataPropertyId).Get("state").GetInt32(), 4);
  vm->DetachView(&view);
}

TEST(ViewModelTest, HooksFollowTheFirstAndLastView) {
  auto vm = std::make_shared<LifecycleViewModel>();
  RecordingView a;
  RecordingView b;
  vm->AttachView(&a);
  vm->AttachView(&b);
  vm->AttachView(&a);
  EXPECT_EQ(vm->created, 1);
  EXPECT_EQ(vm->attached, 1);
  vm->DetachView(&a);
  EXPECT_EQ(vm->detached, 0);
  vm->DetachView(&b);
  EXPECT_EQ(vm->detached, 1);
  vm->AttachView(&a);
  EXPECT_EQ(vm->created, 1) << "created once per view model";
  EXPECT_EQ(vm->attached, 2);
  vm->DetachView(&a);
}

class SubscribingViewModel : public framework::StatefulViewModel {
 public:
  explicit SubscribingViewModel(std::shared_ptr<framework::ModelImpl> model) : model_(std::move(model)) {}
  void OnViewAttached() override {
    StatefulViewModel::OnViewAttached();
    RecordSubscribe(model_);
    model_->Subscribe(13, this, [this](const Variant& v) { SetPropValue(1, v); });
    model_->Subscribe(22, this, [this](const Variant& v) { SetPropValue(2, v); });
  }

 private:
  std::shared_ptr<framework::ModelImpl> model_;
};

TEST(ViewModelTest, RecordedSubscriptionsEndWithTheLastViewAndWithTheViewModel) {
  tarvix_test::RecordingHost host;
  auto model = tarvix_test::FakeAppModel::Install(505);
  auto vm = std::make_shared<SubscribingViewModel>(model);
  RecordingView view;
  vm->AttachView(&view);
  model->FireEvent(13, Variant("pushed"));
  EXPECT_EQ(vm->GetPropValue(1), Variant("pushed"));
  EXPECT_EQ(model->SubscriptionCount(), 2u);

  vm->DetachView(&view);
  EXPECT_EQ(model->SubscriptionCount(), 0u);
  model->FireEvent(13, Variant("late"));
  EXPECT_EQ(vm->GetPropValue(1), Variant("pushed"));

  vm->AttachView(&view);
  EXPECT_EQ(model->SubscriptionCount(), 2u);
  vm->DetachView(&view);
  vm->AttachView(&view);
  vm.reset();  // destroyed while its view is attached
  EXPECT_EQ(model->SubscriptionCount(), 0u);
  model->FireEvent(22, Variant("after death"));  // must not reach freed memory
}

TEST(ViewModelTest, ActionThresholdDropsOnlyTheSameCommandAndArgumentWithinTheWindow) {
  util::time::PinClock(1700000000000);
  auto vm = std::make_shared<LifecycleViewModel>();
  Variant args;
  args.Set("subject", Variant("a"));
  EXPECT_FALSE(vm->IsHitActionThreshold(273408789, args));
  vm->RecordLastAction4Threshold(273408789, args);
  EXPECT_TRUE(vm->IsHitActionThreshold(273408789, args));
  Variant other;
  other.Set("subject", Variant("b"));
  EXPECT_FALSE(vm->IsHitActionThreshold(273408789, other));
  EXPECT_FALSE(vm->IsHitActionThreshold(461105376, args));
  util::time::PinClock(1700000000000 + framework::ViewModel::kDefaultActionThresholdMs);
  EXPECT_FALSE(vm->IsHitActionThreshold(273408789, args));
  util::time::UnpinClock();
}

TEST(ModelImplTest, UnsubscribingDuringDeliverySkipsTheRemovedCallback) {
  auto model = std::make_shared<framework::ModelImpl>();
  int a = 0;
  int b = 0;
  int c = 0;
  model->Subscribe(1, &a, [&](const Variant&) {
    ++a;
    model->Unsubscribe(&b);
    model->Subscribe(1, &c, [&](const Variant&) { ++c; });
  });
  model->Subscribe(1, &b, [&](const Variant&) { ++b; });
  model->FireEvent(1, Variant());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0) << "added during delivery: not called for this event";
  model->Unsubscribe(1, &a);
  model->FireEvent(1, Variant());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
}

TEST(ModelImplTest, UnknownCallAnswersFalseAndP2PCallReachesApplicationModels) {
  tarvix_test::RecordingHost host;
  framework::ModelImpl plain;
  Variant out("untouched");
  EXPECT_FALSE(plain.Call(5, Variant(), &out));
  EXPECT_EQ(out, Variant("untouched"));

  EXPECT_FALSE(framework::ModelImpl::P2PCall(517, 3, Variant(), &out)) << "no model registered";
  auto config = tarvix_test::FakeAppModel::Install(517);
  config->SetReply(3, Variant(2));
  EXPECT_TRUE(framework::ModelImpl::P2PCall(517, 3, Variant("schedule.meeting.type"), &out));
  EXPECT_EQ(out, Variant(2));
  EXPECT_EQ(config->LastInput(3), Variant("schedule.meeting.type"));
}

}  // namespace
