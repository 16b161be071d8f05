/*
 * Keeps one listener per schedule form id in a process-wide map, each entry tied to a weak owner.
 * Listen replaces an entry and Deliver calls it, and both first sweep out entries whose owner has
 * expired. The map has no lock.
 */
#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"

#include <map>

#include "base/log/log.h"

namespace schedule_meeting::recurring_answer {

using base::variant::Variant;

namespace {

struct Entry {
  std::weak_ptr<void> owner;
  std::shared_ptr<Listener> listener;
};

std::map<uint64_t, Entry>& Listeners() {
  // A function-local static, so the map is built on first use.
  static std::map<uint64_t, Entry> listeners;
  return listeners;
}

void ForgetGone() {
  auto& listeners = Listeners();
  for (auto it = listeners.begin(); it != listeners.end();) {
    // erase returns the next iterator, so the loop moves on whether or not the entry was removed.
    it = it->second.owner.expired() ? listeners.erase(it) : std::next(it);
  }
}

}  // namespace

void Listen(uint64_t form_id, std::weak_ptr<void> owner, Listener listener) {
  ForgetGone();
  // The sweep above runs even for rejected calls. Id 0 is what FormIdOf gives for route data
  // without an id, so it is never registered. An expired owner or an empty function is dropped as
  // well.
  if (form_id == 0 || owner.expired() || !listener) return;
  Listeners()[form_id] = Entry{std::move(owner), std::make_shared<Listener>(std::move(listener))};
}

bool Deliver(uint64_t form_id, const Variant& answer) {
  ForgetGone();
  auto it = Listeners().find(form_id);
  if (it == Listeners().end()) {
    TLOG(3) << "no schedule form " << form_id << " for the recurrence answer";
    return false;
  }
  // Keeps the form and its listener alive while it runs, even if it listens anew.
  std::shared_ptr<void> owner = it->second.owner.lock();
  // The shared_ptr copy keeps the function object alive if the listener calls Listen for its own
  // id and so replaces this map entry mid-call.
  std::shared_ptr<Listener> listener = it->second.listener;
  if (!owner) return false;
  (*listener)(answer);
  return true;
}

uint64_t FormIdOf(const Variant& route_data) { return route_data.Get(kFormIdKey).GetUint64(0); }

}  // namespace schedule_meeting::recurring_answer
