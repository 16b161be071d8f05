#pragma once

// Internal to the SDK services: one process-wide, replaceable instance of a service.

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <mutex>

#include "base/log/log.h"
#include "base/scope_singleton.h"

namespace tarvixsdk::service_internal {

// Created lazily on the UI thread, released at host shutdown (base::RunScopeSingletonDeleters),
// replaceable by the shell and tests. Make() builds the default instance.
template <typename Interface>
class ReplaceableService {
 public:
  template <typename MakeFn>
  std::shared_ptr<Interface> Get(const char* name, MakeFn make) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (service_ || replaced_ || shut_down_) return service_;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
      TLOG(1) << name << ": created on the UI thread of a running application only";
      return nullptr;
    }
    service_ = make();
    if (!registered_) {
      registered_ = true;
      base::RegisterScopeSingleton(this, [](void* context) { static_cast<ReplaceableService*>(context)->ShutDown(); });
    }
    return service_;
  }

  // Null means "there is none" until Reset.
  void Set(std::shared_ptr<Interface> service) {
    std::shared_ptr<Interface> old;  // released after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(service_);
    service_ = std::move(service);
    replaced_ = true;
  }

  void Reset() {
    std::shared_ptr<Interface> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(service_);
    replaced_ = false;
  }

 private:
  void ShutDown() {
    std::shared_ptr<Interface> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old.swap(service_);
    shut_down_ = true;
  }

  std::mutex mutex_;
  std::shared_ptr<Interface> service_;
  bool replaced_ = false;
  bool shut_down_ = false;
  bool registered_ = false;
};

}  // namespace tarvixsdk::service_internal
