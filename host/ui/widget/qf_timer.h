#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QObject>
#include <QTimer>

#include "base/host_api.h"

// A UI-thread timer whose expiry runs registered callbacks, in registration order. Callbacks
// never run after the timer is destroyed; ones that reach objects with their own lifetime should
// hold weak references.
class HOST_API QFTimer : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void()>;

  explicit QFTimer(QObject* parent = nullptr);
  ~QFTimer() override;

  // Returns an id for UnregisterCallback (> 0); 0 for an empty callback.
  int RegisterCallback(Callback callback);
  void UnregisterCallback(int id);
  void ClearCallbacks();

  // Single-shot by default.
  void SetSingleShot(bool single_shot);
  bool IsSingleShot() const;
  // Starts (or restarts) with an interval in seconds.
  void Start(double interval_seconds);
  void Stop();
  bool IsActive() const;
  // The interval last started with, in milliseconds.
  int IntervalMs() const;

 private:
  void Fire();

  QTimer timer_;
  std::map<int, std::shared_ptr<Callback>> callbacks_;
  int next_id_ = 1;
};
