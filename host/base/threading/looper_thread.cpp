#include "base/threading/looper_thread.h"

#include <climits>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include "base/log/log.h"

namespace base::threading {
namespace {

bool OnUiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

int ClampDelay(int64_t delay_ms) {
  if (delay_ms < 0) return 0;
  return delay_ms > INT_MAX ? INT_MAX : static_cast<int>(delay_ms);
}

}  // namespace

LooperThread::LooperThread(QObject* receiver) : receiver_(receiver) {}

LooperThread::~LooperThread() {
  // A worker's looper normally dies with its thread, on that thread.
  if (receiver_->thread() == QThread::currentThread()) {
    delete receiver_;
  } else {
    receiver_->deleteLater();
  }
}

std::shared_ptr<LooperThread> LooperThread::MainLooper() {
  // Never destroyed: tasks may still be posted while static objects are torn down.
  static std::shared_ptr<LooperThread>* looper = [] {
    auto* receiver = new QObject();
    if (QCoreApplication* app = QCoreApplication::instance()) {
      receiver->moveToThread(app->thread());
    } else {
      TLOG(1) << "MainLooper used before the application exists; bound to the calling thread";
    }
    return new std::shared_ptr<LooperThread>(new LooperThread(receiver));
  }();
  return *looper;
}

std::shared_ptr<LooperThread> LooperThread::CurrentLooper() {
  if (OnUiThread()) return MainLooper();
  // Destroyed on this thread when it ends.
  thread_local std::shared_ptr<LooperThread> looper(new LooperThread(new QObject()));
  return looper;
}

void LooperThread::PostTask(Task task) {
  if (!task) {
    TLOG(1) << "PostTask: empty task ignored";
    return;
  }
  QMetaObject::invokeMethod(receiver_, std::move(task), Qt::QueuedConnection);
}

void LooperThread::PostDelayedTask(Task task, int64_t delay_ms) {
  if (!task) {
    TLOG(1) << "PostDelayedTask: empty task ignored";
    return;
  }
  const int delay = ClampDelay(delay_ms);
  if (BelongsToCurrentThread()) {
    QTimer::singleShot(delay, Qt::PreciseTimer, receiver_, std::move(task));
    return;
  }
  // A timer must be started on the thread it belongs to.
  QObject* receiver = receiver_;
  PostTask([receiver, delay, task = std::move(task)]() mutable {
    QTimer::singleShot(delay, Qt::PreciseTimer, receiver, std::move(task));
  });
}

bool LooperThread::BelongsToCurrentThread() const { return receiver_->thread() == QThread::currentThread(); }

}  // namespace base::threading
