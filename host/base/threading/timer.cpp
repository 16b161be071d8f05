/*
 * Owns a QTimer whose timeout signal calls Fire, which runs a copy of the callback that Start
 * stored. Start and Stop return early unless they are called on the QTimer's thread, which is the
 * thread that constructed this Timer.
 */
#include "base/threading/timer.h"

#include <climits>

#include <QThread>
#include <QTimer>

#include "base/log/log.h"

namespace base::threading {

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
  timer_->setTimerType(Qt::PreciseTimer);
  // Using timer_ as the connection's context means destroying the QTimer also drops this lambda
  // and its captured this.
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Fire(); });
}

Timer::~Timer() = default;

void Timer::Start(int64_t interval_ms, bool repeating, std::function<void()> callback) {
  if (!HOST_SOFT_ASSERT(timer_->thread() == QThread::currentThread())) return;
  if (!callback) {
    TLOG(1) << "Timer::Start without a callback";
    return;
  }
  if (interval_ms < 0) interval_ms = 0;
  callback_ = std::move(callback);
  timer_->setSingleShot(!repeating);
  // QTimer takes an int, so a very large interval such as 3000000000 ms becomes INT_MAX.
  timer_->start(interval_ms > INT_MAX ? INT_MAX : static_cast<int>(interval_ms));
}

void Timer::Stop() {
  if (!HOST_SOFT_ASSERT(timer_->thread() == QThread::currentThread())) return;
  timer_->stop();
  callback_ = nullptr;
}

bool Timer::IsRunning() const { return timer_->isActive(); }

void Timer::Fire() {
  // A copy: the callback may restart (replacing callback_) or destroy this timer.
  std::function<void()> callback = callback_;
  if (callback) callback();
}

std::unique_ptr<Timer> CreateTimer() { return std::make_unique<Timer>(); }

}  // namespace base::threading
