/*
 * Keeps the host-wide alert registry and the presenter that displays feedback. An alert is first
 * registered, which assigns the next id and stores its request, optional owner guard and callback;
 * PresentAlert then hands the stored request to the current presenter, and the presenter reports
 * the user's choice through AnswerAlert, which forgets the alert and runs the callback at most
 * once. DisposeRegisteredAlert withdraws an alert without answering. All this state sits in one
 * object created on first use and never freed, with a logging presenter until the host installs
 * its own.
 */
#include "framework/feedback/feedback_presenter.h"

#include <map>

#include "base/log/log.h"

namespace framework {

using base::variant::Variant;

IFeedbackPresenter::~IFeedbackPresenter() = default;

namespace {

// Used until the host installs a presenter: nothing is shown, everything is logged.
class LoggingFeedbackPresenter : public IFeedbackPresenter {
 public:
  void ShowAlert(const AlertRequest& alert) override {
    TLOG(6) << "alert " << alert.alert_id << " (no presenter): " << alert.title << " | " << alert.content;
  }
  void DisposeAlert(uint32_t alert_id) override { TLOG(6) << "alert " << alert_id << " disposed"; }
  void ShowToast(const std::string& text, int duration_ms, int, const Context&) override {
    TLOG(6) << "toast (no presenter, " << duration_ms << " ms): " << text;
  }
  void ShowLoading(const std::string& text, const Context& context) override {
    TLOG(6) << "loading shown for " << context.id << ": " << text;
  }
  void DisposeLoading(const Context& context) override { TLOG(6) << "loading hidden for " << context.id; }
};

struct PendingAlert {
  AlertRequest request;
  std::weak_ptr<void> owner;
  // Captured at registration because once the owner expires, lock() yields null both for an
  // unguarded alert and for an expired one.
  bool has_owner = false;
  AlertInteractiveFunc func;
};

// True for a weak pointer that was made from a shared owner (even an expired one).
bool HasOwner(const std::weak_ptr<void>& owner) {
  const std::weak_ptr<void> empty;
  // Two weak pointers are equivalent under owner_before only when they share a control block, and
  // an empty one has none; a pointer made from a shared_ptr that has since been reset still has
  // its block, so this returns true.
  return owner.owner_before(empty) || empty.owner_before(owner);
}

struct FeedbackState {
  std::shared_ptr<IFeedbackPresenter> presenter = std::make_shared<LoggingFeedbackPresenter>();
  std::map<uint32_t, PendingAlert> alerts;
  // Starts at 1, so the default alert_id of 0 never names a registered alert.
  uint32_t next_alert_id = 1;
};

FeedbackState& State() {
  static FeedbackState* state = new FeedbackState();  // lives until exit; alerts may be answered late
  return *state;
}

}  // namespace

void SetFeedbackPresenter(std::shared_ptr<IFeedbackPresenter> presenter) {
  // Null installs a fresh logging presenter, so GetFeedbackPresenter always has an object to
  // dereference.
  State().presenter = presenter ? std::move(presenter) : std::make_shared<LoggingFeedbackPresenter>();
}

IFeedbackPresenter& GetFeedbackPresenter() { return *State().presenter; }

uint32_t RegisterAlert(AlertRequest request, std::weak_ptr<void> owner, AlertInteractiveFunc func) {
  FeedbackState& state = State();
  const uint32_t id = state.next_alert_id++;
  request.alert_id = id;
  const bool has_owner = HasOwner(owner);
  // The stored request carries the assigned id, which the presenter later passes back to
  // AnswerAlert or DisposeAlert.
  state.alerts[id] = PendingAlert{std::move(request), std::move(owner), has_owner, std::move(func)};
  return id;
}

bool PresentAlert(uint32_t alert_id) {
  FeedbackState& state = State();
  auto it = state.alerts.find(alert_id);
  if (it == state.alerts.end()) {
    TLOG(1) << "unknown alert " << alert_id;
    return false;
  }
  const AlertRequest request = it->second.request;
  // Request and presenter are copied so ShowAlert may answer or dispose the alert, or swap the
  // presenter, without invalidating what it is running on.
  std::shared_ptr<IFeedbackPresenter> presenter = state.presenter;
  presenter->ShowAlert(request);
  return true;
}

void DisposeRegisteredAlert(uint32_t alert_id) {
  FeedbackState& state = State();
  // Only an alert still registered is reported to the presenter; a second dispose, or one after an
  // answer, does nothing.
  if (state.alerts.erase(alert_id) == 0) return;
  std::shared_ptr<IFeedbackPresenter> presenter = state.presenter;
  presenter->DisposeAlert(alert_id);
}

bool AnswerAlert(uint32_t alert_id, int button, const Variant& data) {
  FeedbackState& state = State();
  auto it = state.alerts.find(alert_id);
  if (it == state.alerts.end()) {
    TLOG(4) << "answer for unknown alert " << alert_id;
    return false;
  }
  PendingAlert pending = std::move(it->second);
  // Erased before the callback runs, so a repeated answer, even from inside the callback, finds
  // nothing and returns false.
  state.alerts.erase(it);
  // An alert without a callback is still consumed and counts as answered.
  if (!pending.func) return true;
  std::shared_ptr<void> owner = pending.owner.lock();
  // A guarded alert whose owner is gone is dropped without running; the lock above also keeps a
  // live owner alive for the whole callback.
  if (pending.has_owner && !owner) {
    TLOG(4) << "alert " << alert_id << " answered after its owner was released";
    return true;
  }
  pending.func(alert_id, button, data);
  return true;
}

const AlertRequest* FindAlert(uint32_t alert_id) {
  FeedbackState& state = State();
  auto it = state.alerts.find(alert_id);
  // The pointer stays valid until the alert is answered or disposed, since std::map nodes do not
  // move when other alerts are added.
  return it == state.alerts.end() ? nullptr : &it->second.request;
}

}  // namespace framework
