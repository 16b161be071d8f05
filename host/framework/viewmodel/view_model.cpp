/*
 * Implements the view model base: a map of integer-keyed property values, whose every set is
 * pushed to the attached views and then to the observers of that id. The list of attached views
 * drives the lifecycle hooks, which run on the moves from zero views to one and from one to zero.
 * Model subscriptions recorded through RecordSubscribe are ended when the last view detaches and
 * again in the destructor. A per-command record of the last arguments and time backs the debounce
 * check.
 */
#include "framework/viewmodel/view_model.h"

#include <algorithm>
#include <atomic>

#include "base/log/log.h"
#include "sdk/util/time_util.h"
#include "framework/viewmodel/view.h"

namespace framework {

using base::variant::Variant;

namespace {
// A process-wide atomic counter starting at 1, so the first view model gets context id 1 and no
// two get the same id.
uint64_t NextContextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}
}  // namespace

ViewModel::ViewModel() { context_.id = NextContextId(); }

ViewModel::~ViewModel() { EndRecordedSubscriptions(); }

void ViewModel::SetType(int type) { type_ = type; }
int ViewModel::GetType() const { return type_; }

// The value is stored before anyone is told, so a view or observer that calls GetPropValue from
// its callback already reads the new value; views are told before observers.
void ViewModel::SetPropValue(int prop_id, Variant value) {
  props_[prop_id] = value;
  // Views and observers may detach or bind while being told: walk snapshots and re-check membership.
  const std::vector<IView*> views = views_;
  for (IView* view : views) {
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) view->OnPropertyChanged(prop_id, value);
  }
  // The copies share each callback through its shared_ptr, so a callback that removes another
  // observer (or itself) does not destroy a callback still to be run.
  std::vector<Observer> observers;
  for (const Observer& observer : observers_) {
    if (observer.prop_id == prop_id) observers.push_back(observer);
  }
  for (const Observer& observer : observers) {
    // An observer removed by an earlier callback in this pass is skipped; one added during the
    // pass was not in the snapshot and first hears the next set.
    const bool present = std::any_of(observers_.begin(), observers_.end(),
                                     [&observer](const Observer& o) { return o.token == observer.token; });
    if (present) (*observer.callback)(prop_id, value);
  }
}

Variant ViewModel::GetPropValue(int prop_id) const {
  auto it = props_.find(prop_id);
  return it == props_.end() ? Variant() : it->second;
}

bool ViewModel::HasPropValue(int prop_id) const { return props_.count(prop_id) != 0; }

void ViewModel::Handle(int command, const Variant&) { TLOG(6) << "command " << command << " not handled"; }

std::vector<int> ViewModel::CommandIds() const { return {}; }

void ViewModel::HandleAction(int command, const Variant&) {
  TLOG(6) << "view model " << type_ << " handles command " << command;
}

void ViewModel::OnNewParams(const Variant&) {}

// Only checks and records nothing; the caller records with RecordLastAction4Threshold. Example:
// recorded at 5000 ms with args A and threshold 1000: at 5999 true, at 6000 false, with args B
// false, and false when the clock reads earlier than the record.
bool ViewModel::IsHitActionThreshold(int command, const Variant& args, int64_t threshold_ms) const {
  auto it = last_actions_.find(command);
  if (it == last_actions_.end() || it->second.args != args) return false;
  const int64_t elapsed = util::time::GetTimestamp(util::time::kClockMilliseconds) - it->second.time_ms;
  return elapsed >= 0 && elapsed < threshold_ms;
}

void ViewModel::RecordLastAction4Threshold(int command, const Variant& args) {
  last_actions_[command] = LastAction{args, util::time::GetTimestamp(util::time::kClockMilliseconds)};
}

// A view already attached is ignored. The hooks run only when the count goes from 0 to 1, and
// OnViewCreated only on the first such attach in the view model's life.
void ViewModel::AttachView(IView* view) {
  if (!view) {
    TLOG(1) << "null view";
    return;
  }
  if (std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
  if (views_.size() != 1) return;
  if (!view_created_) {
    view_created_ = true;
    OnViewCreated();
  }
  OnViewAttached();
}

// Unknown views are ignored. OnViewDetached runs before the subscriptions end, so the hook can
// still reach its models.
void ViewModel::DetachView(IView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it == views_.end()) return;
  views_.erase(it);
  if (!views_.empty()) return;
  OnViewDetached();
  EndRecordedSubscriptions();
}

bool ViewModel::IsViewAttached() const { return !views_.empty(); }

// A null observer gets 0; tokens start at 1, so 0 never names an observer.
int ViewModel::AddPropertyObserver(int prop_id, PropertyObserver observer) {
  if (!observer) return 0;
  const int token = next_observer_token_++;
  observers_.push_back(Observer{token, prop_id, std::make_shared<PropertyObserver>(std::move(observer))});
  return token;
}

// An unknown token removes nothing.
void ViewModel::RemovePropertyObserver(int token) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [token](const Observer& o) { return o.token == token; }),
                   observers_.end());
}

// A null subscriber means this view model. The same subscriber and model pair is kept once; an
// entry whose model has expired locks to null and never matches.
void ViewModel::RecordSubscribe(const std::shared_ptr<ModelImpl>& model, SubscriberId subscriber) {
  if (!model) {
    TLOG(4) << "no model to record";
    return;
  }
  if (!subscriber) subscriber = this;
  for (const RecordedSubscription& r : recorded_) {
    if (r.subscriber == subscriber && r.model.lock() == model) return;
  }
  recorded_.push_back(RecordedSubscription{model, subscriber});
}

// Swapping first empties recorded_ before any Unsubscribe runs, so a re-entrant RecordSubscribe or
// EndRecordedSubscriptions does not disturb this loop. Models already destroyed are skipped.
void ViewModel::EndRecordedSubscriptions() {
  std::vector<RecordedSubscription> recorded;
  recorded.swap(recorded_);
  for (const RecordedSubscription& r : recorded) {
    if (std::shared_ptr<ModelImpl> model = r.model.lock()) model->Unsubscribe(r.subscriber);
  }
}

void ViewModel::OnViewCreated() {}
void ViewModel::OnViewAttached() {}
void ViewModel::OnViewDetached() {}

}  // namespace framework
