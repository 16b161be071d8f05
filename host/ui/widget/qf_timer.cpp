/*
 * Wraps a single-shot QTimer whose timeout runs every registered callback in ascending id order;
 * ids count up from 1 and are never reused. Start checks the interval and converts seconds to
 * whole milliseconds.
 */
#include "ui/widget/qf_timer.h"

#include <cmath>
#include <vector>

#include <QPointer>

#include "base/log/log.h"

QFTimer::QFTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &QFTimer::Fire);
}

QFTimer::~QFTimer() { timer_.stop(); }

int QFTimer::RegisterCallback(Callback callback) {
  if (!callback) {
    TLOG(1) << "empty timer callback";
    return 0;
  }
  const int id = next_id_++;
  // Kept by shared_ptr so Fire's weak snapshot sees an unregistered callback as gone.
  callbacks_[id] = std::make_shared<Callback>(std::move(callback));
  return id;
}

void QFTimer::UnregisterCallback(int id) { callbacks_.erase(id); }

void QFTimer::ClearCallbacks() { callbacks_.clear(); }

void QFTimer::SetSingleShot(bool single_shot) { timer_.setSingleShot(single_shot); }

bool QFTimer::IsSingleShot() const { return timer_.isSingleShot(); }

void QFTimer::Start(double interval_seconds) {
  if (!std::isfinite(interval_seconds) || interval_seconds < 0 || interval_seconds > 24 * 3600.0) {
    TLOG(1) << "timer interval out of range: " << interval_seconds;
    return;
  }
  // Rounded to the nearest millisecond: 1.5 s starts at 1500 ms and 0.0004 s at 0 ms; the 24-hour
  // cap keeps the product within int.
  timer_.start(static_cast<int>(std::lround(interval_seconds * 1000.0)));
}

void QFTimer::Stop() { timer_.stop(); }

bool QFTimer::IsActive() const { return timer_.isActive(); }

int QFTimer::IntervalMs() const { return timer_.interval(); }

void QFTimer::Fire() {
  // A callback may unregister others or destroy the timer; run a snapshot and stop if it is gone.
  std::vector<std::pair<int, std::weak_ptr<Callback>>> snapshot;
  for (const auto& entry : callbacks_) snapshot.emplace_back(entry.first, entry.second);
  QPointer<QFTimer> self(this);
  for (const auto& entry : snapshot) {
    std::shared_ptr<Callback> callback = entry.second.lock();
    // A callback unregistered by an earlier one in this run is skipped; callbacks registered
    // during the run wait for the next expiry.
    if (!callback) continue;
    (*callback)();
    if (!self) return;
  }
}
