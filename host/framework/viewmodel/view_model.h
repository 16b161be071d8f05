#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "framework/viewmodel/context.h"
#include "framework/viewmodel/property_key.h"

namespace framework {

class IView;

using PropertyObserver = std::function<void(int prop_id, const base::variant::Variant& value)>;

// State holder of one view: integer-keyed properties out, integer-keyed commands in.
//
// Properties: SetPropValue stores the value and notifies every attached view and every
// observer of that id on every call, also when the value is equal to the stored one or null;
// several view models use a repeated set as a signal.
//
// Lifecycle: created by a view-model provider and held by shared_ptr. AttachView runs
// OnViewCreated the first time any view attaches and OnViewAttached when the first view
// attaches; DetachView of the last view runs OnViewDetached and then ends every recorded
// subscription. Destruction ends them too.
//
// Callbacks handed to timers, models or alerts should capture WeakSelf(this), never `this`.
// UI thread only.
class HOST_API ViewModel : public std::enable_shared_from_this<ViewModel> {
 public:
  ViewModel();
  virtual ~ViewModel();
  ViewModel(const ViewModel&) = delete;
  ViewModel& operator=(const ViewModel&) = delete;

  // The view-model id it was built for.
  void SetType(int type);
  int GetType() const;

  void SetPropValue(int prop_id, base::variant::Variant value);
  // The typed form: the value must be exactly the key's type (no int->bool or int->string).
  template <typename T, typename V, std::enable_if_t<kPublishable<T, V>, int> = 0>
  void Publish(const PropertyKey<T>& key, V&& value) {
    SetPropValue(key.id, base::variant::Variant(std::forward<V>(value)));
  }
  template <typename T, typename V, std::enable_if_t<!kPublishable<T, V>, int> = 0>
  void Publish(const PropertyKey<T>& key, V&& value) = delete;
  // Null when never set.
  base::variant::Variant GetPropValue(int prop_id) const;
  bool HasPropValue(int prop_id) const;

  // The command entry; subclasses dispatch on command. The base ignores every command.
  virtual void Handle(int command, const base::variant::Variant& args);
  // The ids of this view model's command table (empty for the base), for harnesses that walk
  // every command.
  virtual std::vector<int> CommandIds() const;
  // The common pre-dispatch step a subclass may run first: a level-6 trace of the command.
  void HandleAction(int command, const base::variant::Variant& args);
  // New route parameters for the page this view model backs. The base ignores them.
  virtual void OnNewParams(const base::variant::Variant& params);

  // Debounce of repeated actions: true when the same command with an equal argument was recorded
  // less than threshold_ms ago by the host clock.
  static constexpr int64_t kDefaultActionThresholdMs = 1000;
  bool IsHitActionThreshold(int command, const base::variant::Variant& args,
                            int64_t threshold_ms = kDefaultActionThresholdMs) const;
  void RecordLastAction4Threshold(int command, const base::variant::Variant& args);

  void AttachView(IView* view);
  void DetachView(IView* view);
  bool IsViewAttached() const;

  // Observers of one property (widgets binding single ids). Returns a token for removal.
  int AddPropertyObserver(int prop_id, PropertyObserver observer);
  void RemovePropertyObserver(int token);

  // Records that subscriber (this view model when null) subscribed to model, so the
  // subscriptions end with the view (last DetachView) or with this view model.
  void RecordSubscribe(const std::shared_ptr<ModelImpl>& model, SubscriberId subscriber = nullptr);
  // Ends every recorded subscription now.
  void EndRecordedSubscriptions();

  Context& context() { return context_; }
  const Context& context() const { return context_; }

  // Hooks. Overrides call the base first.
  virtual void OnViewCreated();
  virtual void OnViewAttached();
  virtual void OnViewDetached();

 protected:
  // A weak reference to this object typed as the caller's class; empty while no shared_ptr owns it
  // (for example during construction).
  template <typename T>
  std::weak_ptr<T> WeakSelf(T* self) {
    std::shared_ptr<ViewModel> locked = weak_from_this().lock();
    if (!locked) return std::weak_ptr<T>();
    return std::weak_ptr<T>(std::shared_ptr<T>(locked, self));
  }

 private:
  struct Observer {
    int token;
    int prop_id;
    std::shared_ptr<PropertyObserver> callback;
  };
  struct RecordedSubscription {
    std::weak_ptr<ModelImpl> model;
    SubscriberId subscriber;
  };

  struct LastAction {
    base::variant::Variant args;
    int64_t time_ms = 0;
  };

  int type_ = 0;
  std::map<int, base::variant::Variant> props_;
  std::map<int, LastAction> last_actions_;
  std::vector<IView*> views_;
  std::vector<Observer> observers_;
  int next_observer_token_ = 1;
  std::vector<RecordedSubscription> recorded_;
  bool view_created_ = false;
  Context context_;
};

}  // namespace framework
