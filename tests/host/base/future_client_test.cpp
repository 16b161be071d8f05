/*
 * Checks FutureClient's contract on its owner thread. SetValue stores only the first value and
 * schedules the then callback on the UI thread through the main looper, never running it inline. A
 * time-out fires if no value has come, and after that no value is delivered. Callbacks are tied to
 * a consumer's lifetime and are dropped with a log line once the consumer is gone. Calls from
 * another thread are refused. Drain posts a marker task and waits for it, so every task posted
 * earlier has run.
 */
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QThread>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "base/future/future_client.h"
#include "base/variant/variant.h"
#include "support/log_capture.h"

namespace {

using base::future::FutureClient;
using base::future::FutureError;

struct QrResult {
  // Default code that differs from every code the tests set, so a default-built record can be told
  // apart from a delivered one.
  uint32_t code = 4294967295u;
  std::string image_path;
};

// Upper bound on every wait, in milliseconds.
constexpr int kWaitMs = 5000;

// The consumer whose lifetime bounds the callbacks.
struct Consumer {
  int then_calls = 0;
  int timeouts = 0;
  std::string path;
  bool on_ui_thread = false;
};

class FutureClientTest : public testing::Test {
 protected:
  // The fixture holds the only strong reference. Callbacks capture a weak_ptr, so resetting
  // consumer_ ends the consumer's lifetime.
  std::shared_ptr<Consumer> consumer_ = std::make_shared<Consumer>();
  tarvix_test::LogCapture log_{6};

  void SetThen(const FutureClient<QrResult>& future) {
    std::weak_ptr<Consumer> weak = consumer_;
    ASSERT_TRUE(future.SetThenCallback(consumer_, [weak](const QrResult& result) {
      auto consumer = weak.lock();
      consumer->then_calls++;
      consumer->path = result.image_path;
      // Records whether the callback ran on the thread of the application object.
      consumer->on_ui_thread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }));
  }
  void SetTimeout(const FutureClient<QrResult>& future, int ms) {
    std::weak_ptr<Consumer> weak = consumer_;
    ASSERT_TRUE(future.SetTimeoutCallback(consumer_, ms, [weak] { weak.lock()->timeouts++; }));
  }
  // Lets every task already posted run; the looper keeps posting order.
  static void Drain() {
    bool done = false;
    base::threading::LooperThread::MainLooper()->PostTask([&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
  }
};

TEST_F(FutureClientTest, ThenRunsOnTheUiThreadAfterSetValueReturns) {
  auto future = FutureClient<QrResult>::Create();
  SetThen(future);
  SetTimeout(future, 60000);
  // A copy shares the future's state, so a value set through the copy reaches the callback set on
  // the original.
  FutureClient<QrResult> producer_copy = future;
  EXPECT_TRUE(producer_copy.SetValue(QrResult{1, "/tmp/qr"}));
  EXPECT_EQ(consumer_->then_calls, 0) << "never inside SetValue";
  EXPECT_TRUE(QTest::qWaitFor([&] { return consumer_->then_calls == 1; }, kWaitMs));
  EXPECT_EQ(consumer_->path, "/tmp/qr");
  EXPECT_TRUE(consumer_->on_ui_thread);
  // After the posted tasks drain, the callback has still run only once and the 60-second time-out
  // has not fired.
  Drain();
  EXPECT_EQ(consumer_->then_calls, 1);
  EXPECT_EQ(consumer_->timeouts, 0);
}

TEST_F(FutureClientTest, ThenOnAnAlreadyCompletedFutureIsDelivered) {
  // A future made ready already still delivers its value through the looper when a callback is set
  // later, so the test must wait.
  auto future = FutureClient<base::variant::Variant>::MakeReady(base::variant::Variant());
  EXPECT_TRUE(future.IsReady());
  bool called = false;
  ASSERT_TRUE(future.SetThenCallback(consumer_, [&](const base::variant::Variant& v) { called = v.IsNull(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return called; }, kWaitMs));
}

TEST_F(FutureClientTest, TimeoutFiresWhenNoValueCameAndDropsTheLateValue) {
  auto future = FutureClient<QrResult>::Create();
  SetThen(future);
  // A 1 ms time-out fires before any value comes.
  SetTimeout(future, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return consumer_->timeouts == 1; }, kWaitMs));
  EXPECT_TRUE(log_.Contains("Future call timeout!", 3));
  // A late SetValue still succeeds and stores the value. The then callback is not run for it, and
  // a new then callback is refused.
  EXPECT_TRUE(future.SetValue(QrResult{0, "late"}));
  Drain();
  EXPECT_EQ(consumer_->then_calls, 0);
  EXPECT_EQ(future.GetValue().value().image_path, "late") << "kept, just not delivered";
  EXPECT_FALSE(future.SetThenCallback(consumer_, [](const QrResult&) {}));
}

TEST_F(FutureClientTest, ResultAfterTheConsumerIsGoneIsDropped) {
  auto future = FutureClient<QrResult>::Create();
  SetThen(future);
  std::weak_ptr<Consumer> weak = consumer_;
  // The consumer is released before the value is set, so delivery finds the weak reference expired
  // and only logs.
  consumer_.reset();
  EXPECT_TRUE(future.SetValue(QrResult{}));
  Drain();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(log_.Contains("Client is not valid!"));

  // The same for a time-out whose consumer is gone.
  log_.Clear();
  auto timed = FutureClient<QrResult>::Create();
  bool fired = false;
  {
    auto short_lived = std::make_shared<int>(0);
    ASSERT_TRUE(timed.SetTimeoutCallback(short_lived, 1, [&] { fired = true; }));
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return log_.Contains("Client is not valid!"); }, kWaitMs));
  EXPECT_FALSE(fired);
}

TEST_F(FutureClientTest, CallbacksThatCannotBeSetAreRefused) {
  auto future = FutureClient<QrResult>::Create();
  SetThen(future);
  // Three refusals follow (a second callback, a null callback, and an invalid future), and each
  // logs one line, which gives the count of 3.
  EXPECT_FALSE(future.SetThenCallback(consumer_, [](const QrResult&) {})) << "already set";
  EXPECT_FALSE(future.SetThenCallback(consumer_, nullptr));
  FutureClient<QrResult> invalid;
  EXPECT_FALSE(invalid.IsValid());
  EXPECT_FALSE(invalid.SetThenCallback(consumer_, [](const QrResult&) {}));
  EXPECT_EQ(log_.Count("SetThenCallback failed, please check!", 1), 3) << log_.Dump();
  EXPECT_FALSE(invalid.SetValue(QrResult{}));
  EXPECT_EQ(invalid.GetValue().error(), FutureError::kInvalidFuture);
  SetTimeout(future, 60000);
  // A future takes one time-out callback; a second is refused.
  EXPECT_FALSE(future.SetTimeoutCallback(consumer_, 5, [] {}));
}

TEST_F(FutureClientTest, ReadingAnUnsetValueGivesTheUninitialisedError) {
  auto future = FutureClient<QrResult>::Create();
  auto unset = future.GetValue();
  EXPECT_FALSE(unset.ok());
  EXPECT_EQ(unset.error(), FutureError::kUninitializedValue);
  // An unset value still yields a default record next to its error, and value_or returns the
  // fallback instead, here code 7.
  EXPECT_EQ(unset.value().code, 4294967295u) << "a default record";
  EXPECT_TRUE(log_.Contains("uninitialized value", 1));
  EXPECT_EQ(unset.value_or(QrResult{7, ""}).code, 7u);

  EXPECT_TRUE(future.SetValue(QrResult{0, "first"}));
  // The first value wins: a second SetValue fails and does not overwrite it.
  EXPECT_FALSE(future.SetValue(QrResult{0, "second"}));
  auto set = future.GetValue();
  ASSERT_TRUE(set.ok());
  EXPECT_EQ(set.error(), FutureError::kNone);
  EXPECT_EQ(set.value().image_path, "first");
}

TEST_F(FutureClientTest, UseFromASecondThreadIsRefused) {
  auto future = FutureClient<QrResult>::Create();
  SetThen(future);
  // The flags start as true, so the checks prove that the worker wrote false.
  bool set = true;
  bool ready = true;
  FutureError error = FutureError::kNone;
  std::thread worker([&] {
    set = future.SetValue(QrResult{0, "from worker"});
    ready = future.IsReady();
    error = future.GetValue().error();
  });
  worker.join();
  EXPECT_FALSE(set);
  EXPECT_FALSE(ready);
  EXPECT_EQ(error, FutureError::kWrongThread);
  // Each of the worker's three calls logs the warning once.
  EXPECT_EQ(log_.Count("multithread found, use ThreadSafeFutureScope!", 1), 3) << log_.Dump();
  EXPECT_FALSE(future.IsReady());
  Drain();
  EXPECT_EQ(consumer_->then_calls, 0);
  // The owner thread still completes it.
  EXPECT_TRUE(future.SetValue(QrResult{0, "ui"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return consumer_->then_calls == 1; }, kWaitMs));
  EXPECT_EQ(consumer_->path, "ui");
}

}  // namespace
