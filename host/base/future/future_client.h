#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/future/future_value.h"
#include "base/host_api.h"
#include "base/log/log.h"
#include "base/threading/looper_thread.h"

namespace base::future {

namespace internal {
// Logs the level-1 assertion and returns false when called off the owner thread.
HOST_API bool CheckOwnerThread(std::thread::id owner);
}  // namespace internal

// A single result delivered later: the producer completes it once with SetValue; the
// consumer gets it in a "then" callback, or a time-out callback if it takes too long.
// Both callbacks run on the UI thread from the main looper, never inside SetValue, and
// only while their client (a weak reference to the consumer) is alive.
//
// Single-thread: every call must come from the thread that created the future; calls
// from another thread are refused and logged. The handle is cheap to copy; copies share
// one state, kept under a mutex.
template <typename T>
class FutureClient {
 public:
  using ThenCallback = std::function<void(const T&)>;
  using TimeoutCallback = std::function<void()>;

  // An invalid future: every operation fails.
  FutureClient() = default;

  static FutureClient Create() { return FutureClient(std::make_shared<State>()); }
  static FutureClient MakeReady(T value) {
    FutureClient future = Create();
    future.SetValue(std::move(value));
    return future;
  }

  bool IsValid() const { return state_ != nullptr; }

  // Completes the future. False when invalid, already completed or on a wrong thread.
  // A value that arrives after the time-out is kept but not delivered.
  bool SetValue(T value) const {
    if (!state_) {
      TLOG(1) << "SetValue on an invalid future";
      return false;
    }
    if (!internal::CheckOwnerThread(state_->owner)) return false;
    bool deliver = false;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->value) {
        TLOG(1) << "future completed twice, second value dropped";
        return false;
      }
      state_->value.emplace(std::move(value));
      if (state_->timed_out) {
        TLOG(6) << "future value arrived after its time-out, not delivered";
      } else {
        deliver = static_cast<bool>(state_->then);
      }
    }
    if (deliver) ScheduleDelivery(state_);
    return true;
  }

  bool IsReady() const {
    if (!state_ || !internal::CheckOwnerThread(state_->owner)) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->value.has_value();
  }

  FutureValue<T> GetValue() const {
    if (!state_) return FutureValue<T>(FutureError::kInvalidFuture);
    if (!internal::CheckOwnerThread(state_->owner)) return FutureValue<T>(FutureError::kWrongThread);
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->value) return FutureValue<T>(FutureError::kUninitializedValue);
    return FutureValue<T>(*state_->value);
  }

  // Sets the consumer's callback, once. When the value is already there it is delivered
  // from the looper. Fails (and logs) when invalid, already set, timed out or on a wrong thread.
  bool SetThenCallback(std::weak_ptr<void> client, ThenCallback then) const {
    bool deliver = false;
    bool ok = state_ && internal::CheckOwnerThread(state_->owner) && then;
    if (ok) {
      std::lock_guard<std::mutex> lock(state_->mutex);
      ok = !state_->then_set && !state_->timed_out;
      if (ok) {
        state_->then_set = true;
        state_->then = std::move(then);
        state_->then_client = std::move(client);
        deliver = state_->value.has_value();
      }
    }
    if (!ok) {
      TLOG(1) << "SetThenCallback failed, please check!";
      return false;
    }
    if (deliver) ScheduleDelivery(state_);
    return true;
  }

  // Calls `on_timeout` when no value arrived within `timeout_ms`; the then-callback is then
  // dropped. Once per future; fails (and logs) when invalid, already set or on a wrong thread.
  bool SetTimeoutCallback(std::weak_ptr<void> client, int64_t timeout_ms, TimeoutCallback on_timeout) const {
    bool ok = state_ && internal::CheckOwnerThread(state_->owner) && on_timeout;
    bool already_done = false;
    if (ok) {
      std::lock_guard<std::mutex> lock(state_->mutex);
      ok = !state_->timeout_set;
      if (ok) {
        state_->timeout_set = true;
        already_done = state_->value.has_value();
        state_->on_timeout = std::move(on_timeout);
        state_->timeout_client = std::move(client);
      }
    }
    if (!ok) {
      TLOG(1) << "SetTimeoutCallback failed, please check!";
      return false;
    }
    if (already_done) return true;
    std::weak_ptr<State> weak = state_;
    base::threading::LooperThread::MainLooper()->PostDelayedTask([weak] { OnTimeout(weak.lock()); }, timeout_ms);
    return true;
  }

 private:
  struct State {
    const std::thread::id owner = std::this_thread::get_id();
    std::mutex mutex;
    std::optional<T> value;
    bool timed_out = false;
    bool then_set = false;
    ThenCallback then;
    std::weak_ptr<void> then_client;
    bool timeout_set = false;
    TimeoutCallback on_timeout;
    std::weak_ptr<void> timeout_client;
  };

  explicit FutureClient(std::shared_ptr<State> state) : state_(std::move(state)) {}

  static void ScheduleDelivery(std::shared_ptr<State> state) {
    base::threading::LooperThread::MainLooper()->PostTask([state] {
      ThenCallback then;
      std::weak_ptr<void> client;
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->timed_out) return;
        then = std::move(state->then);
        state->then = nullptr;
        client = state->then_client;
      }
      if (!then) return;
      std::shared_ptr<void> alive = client.lock();
      if (!alive) {
        TLOG(4) << "Client is not valid!";
        return;
      }
      // The value never changes once set, so no lock is needed to read it.
      then(*state->value);
    });
  }

  static void OnTimeout(std::shared_ptr<State> state) {
    if (!state) return;
    TimeoutCallback on_timeout;
    std::weak_ptr<void> client;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->value || state->timed_out) return;
      state->timed_out = true;
      state->then = nullptr;
      on_timeout = std::move(state->on_timeout);
      state->on_timeout = nullptr;
      client = state->timeout_client;
    }
    TLOG(3) << "Future call timeout!";
    std::shared_ptr<void> alive = client.lock();
    if (!alive) {
      TLOG(4) << "Client is not valid!";
      return;
    }
    on_timeout();
  }

  std::shared_ptr<State> state_;
};

}  // namespace base::future
