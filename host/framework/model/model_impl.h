#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// Identifies who subscribed, so that everything one object subscribed can be ended at once.
// Conventionally the subscribing object's address.
using SubscriberId = const void*;
using ModelEventCallback = std::function<void(const base::variant::Variant& data)>;
using AsyncCallCallback = std::function<void(bool handled, const base::variant::Variant& output)>;

// A model: answers integer-numbered synchronous calls and publishes integer-numbered events.
// UI thread only. Events are delivered synchronously in subscription order; a callback may
// subscribe or unsubscribe (itself or others) while an event is being delivered: callbacks
// removed during delivery are not called, callbacks added during delivery are not called for it.
class HOST_API ModelImpl : public std::enable_shared_from_this<ModelImpl> {
 public:
  ModelImpl();
  virtual ~ModelImpl();
  ModelImpl(const ModelImpl&) = delete;
  ModelImpl& operator=(const ModelImpl&) = delete;

  // Called once by the model provider after creation, and before the provider drops it.
  virtual void Init();
  virtual void UnInit();

  // The call slot. Subclasses dispatch on call_id; an unknown id answers false.
  // output may be null when the caller wants no result.
  virtual bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output);

  // Calls the application model app_model_id (framework::module::GetAppModuleModel).
  // A missing model logs at level 4 and answers false.
  static bool P2PCall(int app_model_id, int call_id, const base::variant::Variant& input,
                      base::variant::Variant* output);

  // Runs Call on the UI thread's next turn and hands the result to done there.
  // Nothing runs when this model is gone by then.
  void AsyncCall(int call_id, base::variant::Variant input, AsyncCallCallback done);

  void Subscribe(int event_id, SubscriberId subscriber, ModelEventCallback callback);
  // Ends every subscription of subscriber.
  void Unsubscribe(SubscriberId subscriber);
  // Ends the subscriptions of subscriber to one event.
  void Unsubscribe(int event_id, SubscriberId subscriber);
  bool IsSubscribed(int event_id, SubscriberId subscriber) const;
  size_t SubscriptionCount() const;

  void FireEvent(int event_id, const base::variant::Variant& data);

 private:
  struct Subscription {
    uint64_t serial;
    SubscriberId subscriber;
    std::shared_ptr<ModelEventCallback> callback;
  };
  std::map<int, std::vector<Subscription>> subscriptions_;
  uint64_t next_serial_ = 1;
};

}  // namespace framework
