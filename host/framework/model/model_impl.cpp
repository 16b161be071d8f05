/*
 * Implements the model base: a call slot that refuses every id by default, a static route to the
 * application models held by the module service, deferral of calls to the main looper, and
 * synchronous event delivery to subscribers. Subscriptions map an event id to a vector of entries,
 * each stamped with a serial from next_serial_. Unsubscription matches entries by subscriber,
 * while delivery matches them by serial. AsyncCall and FireEvent rely on weak_from_this, so
 * deferred calls run, and delivery keeps the model alive, only when the model is owned by a
 * shared_ptr. The anonymous-namespace constant installs P2PCall into the sdk during static
 * initialisation.
 */
#include "framework/model/model_impl.h"

#include <algorithm>

#include "base/log/log.h"
#include "base/threading/looper_thread.h"
#include "framework/module/module_service.h"
#include "sdk/common/app_model_call.h"

namespace framework {

using base::variant::Variant;

namespace {
// The sdk's account and meeting predicates reach the application models through P2PCall.
[[maybe_unused]] const bool kAppModelCallInstalled =
    (tarvix_common::utils::InstallAppModelCall(&ModelImpl::P2PCall), true);
}  // namespace

ModelImpl::ModelImpl() = default;
ModelImpl::~ModelImpl() = default;

void ModelImpl::Init() {}
void ModelImpl::UnInit() {}

// Default for models that handle no call: it logs the id at level 6, answers false and leaves
// output untouched.
bool ModelImpl::Call(int call_id, const Variant&, Variant*) {
  TLOG(6) << "model has no call " << call_id;
  return false;
}

bool ModelImpl::P2PCall(int app_model_id, int call_id, const Variant& input, Variant* output) {
  // The returned shared_ptr keeps the model alive for the whole call, even if it is unregistered
  // from the module service meanwhile.
  std::shared_ptr<ModelImpl> model = module::GetAppModuleModel(app_model_id);
  if (!model) {
    TLOG(4) << "application model " << app_model_id << " is missing; call " << call_id << " dropped";
    return false;
  }
  return model->Call(call_id, input, output);
}

void ModelImpl::AsyncCall(int call_id, Variant input, AsyncCallCallback done) {
  // weak_from_this is empty when no shared_ptr owns this model (for example a stack object or one
  // held by unique_ptr), which the expired check detects.
  std::weak_ptr<ModelImpl> weak = weak_from_this();
  if (weak.expired()) {
    TLOG(1) << "AsyncCall on a model not held by shared_ptr; call " << call_id << " dropped";
    return;
  }
  base::threading::LooperThread::MainLooper()->PostTask(
      [weak, call_id, input = std::move(input), done = std::move(done)]() {
        std::shared_ptr<ModelImpl> self = weak.lock();
        if (!self) {
          TLOG(4) << "model released before async call " << call_id;
          return;
        }
        Variant output;
        // A local output is used, so done always receives a Variant, default-constructed if Call
        // wrote nothing; handled is false for unknown ids.
        const bool handled = self->Call(call_id, input, &output);
        if (done) done(handled, output);
      });
}

// Each entry gets a fresh serial, so one subscriber may subscribe twice to the same event and both
// callbacks run in order. The callback is boxed in a shared_ptr so snapshot copies in FireEvent
// share it.
void ModelImpl::Subscribe(int event_id, SubscriberId subscriber, ModelEventCallback callback) {
  if (!callback) {
    TLOG(1) << "empty callback for event " << event_id;
    return;
  }
  subscriptions_[event_id].push_back(
      Subscription{next_serial_++, subscriber, std::make_shared<ModelEventCallback>(std::move(callback))});
}

void ModelImpl::Unsubscribe(SubscriberId subscriber) {
  // Event ids are collected first because the per-event overload erases emptied map entries, which
  // would invalidate a live iteration over subscriptions_.
  std::vector<int> event_ids;
  for (const auto& entry : subscriptions_) event_ids.push_back(entry.first);
  for (int event_id : event_ids) Unsubscribe(event_id, subscriber);
}

void ModelImpl::Unsubscribe(int event_id, SubscriberId subscriber) {
  auto it = subscriptions_.find(event_id);
  if (it == subscriptions_.end()) return;
  auto& list = it->second;
  // Removes every entry of subscriber for this event. The key is dropped once its list is empty,
  // so no empty lists linger.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [subscriber](const Subscription& s) { return s.subscriber == subscriber; }),
             list.end());
  if (list.empty()) subscriptions_.erase(it);
}

bool ModelImpl::IsSubscribed(int event_id, SubscriberId subscriber) const {
  auto it = subscriptions_.find(event_id);
  if (it == subscriptions_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [subscriber](const Subscription& s) { return s.subscriber == subscriber; });
}

size_t ModelImpl::SubscriptionCount() const {
  size_t count = 0;
  // Counts entries, not subscribers: one subscriber on two events counts as 2.
  for (const auto& entry : subscriptions_) count += entry.second.size();
  return count;
}

void ModelImpl::FireEvent(int event_id, const Variant& data) {
  auto it = subscriptions_.find(event_id);
  if (it == subscriptions_.end()) return;
  // Callbacks may change the subscriptions: deliver to a snapshot, skipping entries removed meanwhile.
  const std::vector<Subscription> snapshot = it->second;
  // Keeps the model alive if a callback drops its last owner. It is null when no shared_ptr owns
  // the model, but delivery still proceeds.
  std::shared_ptr<ModelImpl> keep_alive = weak_from_this().lock();
  for (const Subscription& entry : snapshot) {
    // Looked up again on each pass because a callback may have erased the event's list. If the
    // list is gone, every remaining snapshot entry was removed too, so the loop stops.
    auto current = subscriptions_.find(event_id);
    if (current == subscriptions_.end()) break;
    // Matching by serial tells a removed entry apart from a re-added one. Example: with a snapshot
    // of serials 1 and 2, callback 1 unsubscribes entry 2's subscriber, who subscribes again as 3;
    // 2 is skipped and 3 is not called for this event.
    const bool still_subscribed =
        std::any_of(current->second.begin(), current->second.end(),
                    [&entry](const Subscription& s) { return s.serial == entry.serial; });
    // Calls through the snapshot's shared_ptr, so the callback object survives even if its own
    // subscription is erased while it runs.
    if (still_subscribed) (*entry.callback)(data);
  }
}

}  // namespace framework
