/*
 * Tests the threading helpers on the Qt event loop: task posting on LooperThread, the one-shot and
 * repeating Timer, and the reverse-order scope-singleton deleters. Posted and timed work only runs
 * when the test spins the event loop, so each check waits with QTest::qWaitFor under a generous
 * bound. A separate, later event, such as a witness timer or a short qWait, is used to show that
 * something did not happen.
 */
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "base/scope_singleton.h"
#include "base/threading/looper_thread.h"
#include "base/threading/timer.h"
#include "base/threading/tr_timer.h"

namespace {

using base::threading::LooperThread;
using base::threading::Timer;

// Bounded wait: generous so a loaded machine does not fail, never a timing assertion.
constexpr int kWaitMs = 5000;

// Compares the calling thread with the thread that owns the QCoreApplication instance.
bool OnUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// On the UI thread CurrentLooper is the main looper. Tasks run in posting order and only once
// control returns to the event loop. The nullptr task is accepted and runs nothing, so exactly two
// entries appear.
TEST(LooperThreadTest, MainLooperRunsPostedTasksInOrderAfterTheCurrentEvent) {
  auto looper = LooperThread::MainLooper();
  ASSERT_TRUE(looper);
  EXPECT_EQ(looper, LooperThread::CurrentLooper());
  EXPECT_TRUE(looper->BelongsToCurrentThread());
  std::vector<int> order;
  looper->PostTask([&] { order.push_back(1); });
  looper->PostTask([&] { order.push_back(2); });
  looper->PostTask(nullptr);
  EXPECT_TRUE(order.empty()) << "posted tasks never run inline";
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, kWaitMs));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(LooperThreadTest, TaskPostedFromAnotherThreadRunsOnTheUiThread) {
  std::atomic<bool> ran{false};
  std::atomic<bool> ran_on_ui{false};
  std::atomic<bool> delayed_on_ui{false};
  std::atomic<bool> worker_looper_distinct{false};
  // A plain std::thread has a different CurrentLooper than the main one. Both posts from it must
  // still run on the UI thread.
  std::thread worker([&] {
    worker_looper_distinct = LooperThread::CurrentLooper() != LooperThread::MainLooper() &&
                             !LooperThread::MainLooper()->BelongsToCurrentThread();
    LooperThread::MainLooper()->PostTask([&] {
      ran_on_ui = OnUiThread();
      ran = true;
    });
    LooperThread::MainLooper()->PostDelayedTask([&] { delayed_on_ui = OnUiThread(); }, 1);
  });
  // Joining first guarantees both tasks are queued before the UI thread starts waiting on them.
  worker.join();
  EXPECT_TRUE(worker_looper_distinct);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran && delayed_on_ui; }, kWaitMs));
  EXPECT_TRUE(ran_on_ui);
}

// A 20 ms delay is not due during an immediate processEvents, so ran is still false there.
TEST(LooperThreadTest, DelayedTaskRunsLater) {
  bool ran = false;
  LooperThread::MainLooper()->PostDelayedTask([&] { ran = true; }, 20);
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, kWaitMs));
}

TEST(LooperThreadTest, LooperOfAWorkerThreadRunsOnItsEventLoop) {
  QThread worker;
  worker.start();
  std::atomic<bool> ran_on_worker{false};
  QObject context;
  // Moving the context object to the worker makes invokeMethod run the lambda on the worker's
  // event loop. There, CurrentLooper is the worker's looper, and the task posted to it runs on the
  // worker.
  context.moveToThread(&worker);
  QMetaObject::invokeMethod(&context, [&] {
    auto looper = LooperThread::CurrentLooper();
    looper->PostTask([&] { ran_on_worker = QThread::currentThread() == &worker; });
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran_on_worker.load(); }, kWaitMs));
  // The worker is stopped and joined before the locals its lambdas refer to go out of scope.
  worker.quit();
  worker.wait();
}

// Builds the timer with the CreateTimer from tarvix_common::utils::timer. After its single firing
// it reports not running, and the extra 20 ms wait shows it does not fire again.
TEST(TimerTest, SingleShotFiresOnceOnTheUiThread) {
  auto timer = tarvix_common::utils::timer::CreateTimer();
  int fired = 0;
  timer->Start(1, false, [&] {
    EXPECT_TRUE(OnUiThread());
    ++fired;
  });
  EXPECT_TRUE(timer->IsRunning());
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, kWaitMs));
  EXPECT_FALSE(timer->IsRunning());
  QTest::qWait(20);
  EXPECT_EQ(fired, 1);
}

TEST(TimerTest, RepeatingTimerFiresUntilStopped) {
  auto timer = base::threading::CreateTimer();
  int fired = 0;
  timer->Start(1, true, [&] {
    // Stopping from inside the third callback must prevent a fourth, as the count after the 20 ms
    // wait shows.
    if (++fired == 3) timer->Stop();
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 3; }, kWaitMs));
  EXPECT_FALSE(timer->IsRunning());
  QTest::qWait(20);
  EXPECT_EQ(fired, 3);
}

TEST(TimerTest, StoppedOrDestroyedTimerNeverFires) {
  bool stopped_fired = false;
  bool destroyed_fired = false;
  auto stopped = base::threading::CreateTimer();
  stopped->Start(0, false, [&] { stopped_fired = true; });
  stopped->Stop();
  EXPECT_FALSE(stopped->IsRunning());
  auto destroyed = base::threading::CreateTimer();
  destroyed->Start(0, true, [&] { destroyed_fired = true; });
  destroyed.reset();
  // A later timer proves the event loop ran past the point where both were due.
  bool witness = false;
  auto later = base::threading::CreateTimer();
  // Both earlier timers were due at 0 ms, so this 10 ms timer firing means the loop has passed the
  // point where they would have run.
  later->Start(10, false, [&] { witness = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return witness; }, kWaitMs));
  EXPECT_FALSE(stopped_fired);
  EXPECT_FALSE(destroyed_fired);
}

// One callback deletes its own timer mid-call. The other replaces its repeating callback with a
// one-shot, so the first callback runs once and the one-shot runs once.
TEST(TimerTest, CallbackMayDestroyOrRestartItsOwnTimer) {
  std::unique_ptr<Timer> self_destroying = base::threading::CreateTimer();
  bool destroyed = false;
  self_destroying->Start(0, true, [&] {
    self_destroying.reset();
    destroyed = true;
  });
  std::unique_ptr<Timer> restarting = base::threading::CreateTimer();
  int first = 0;
  int second = 0;
  restarting->Start(0, true, [&] {
    ++first;
    restarting->Start(1, false, [&] { ++second; });
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return destroyed && second == 1; }, kWaitMs));
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(self_destroying);
  EXPECT_FALSE(restarting->IsRunning());
}

// Deleters run in reverse registration order. b runs first and registers c during shutdown, so c
// runs next, then a: {2, 3, 1}. The registration with a null deleter is ignored, and a second run
// finds nothing left.
TEST(ScopeSingletonTest, DeletersRunInReverseOrderOnce) {
  std::vector<int> order;
  int a = 1, b = 2, c = 3;
  auto record = [&](void* p) { order.push_back(*static_cast<int*>(p)); };
  base::RegisterScopeSingleton(&a, record);
  base::RegisterScopeSingleton(&b, [&](void* p) {
    record(p);
    base::RegisterScopeSingleton(&c, record);  // registered during shutdown: still run
  });
  base::RegisterScopeSingleton(&c, nullptr);  // ignored
  base::RunScopeSingletonDeleters();
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  base::RunScopeSingletonDeleters();
  EXPECT_EQ(order.size(), 3u);
}

}  // namespace
