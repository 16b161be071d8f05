#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/variant/variant.h"

// The pop-up recurrence pages (the custom rule, the end of the series) answer the schedule form
// that opened them. The form's id travels in the pages' route data under kFormIdKey; the form
// listens for answers while it lives. UI thread only.
namespace schedule_meeting::recurring_answer {

inline constexpr char kFormIdKey[] = "schedule_form_id";
// "answer_type" of an answer.
inline constexpr char kAnswerTypeKey[] = "answer_type";
inline constexpr char kAnswerCustom[] = "custom";  // OnSelectRecurringCustom's map
inline constexpr char kAnswerUntil[] = "until";    // {"until_type", "until_date", "until_times"}

using Listener = std::function<void(const base::variant::Variant& answer)>;

// Replaces the listener of form_id. It is called only while owner lives; a form that is gone is
// forgotten at the next Listen or Deliver.
void Listen(uint64_t form_id, std::weak_ptr<void> owner, Listener listener);
// Hands the answer to the form; false (logged) when no live form has that id.
bool Deliver(uint64_t form_id, const base::variant::Variant& answer);
// The id a page's route data names; 0 when none.
uint64_t FormIdOf(const base::variant::Variant& route_data);

}  // namespace schedule_meeting::recurring_answer
