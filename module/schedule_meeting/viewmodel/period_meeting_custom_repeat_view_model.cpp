/*
 * Drives the custom repeat-rule page of a recurring meeting. Incoming rule data sets the
 * frequency, step, month type and the three day checklists. Each command checks its argument,
 * updates the state and republishes the affected properties, and Confirm delivers the rule to the
 * waiting form and pops the page. Each path that changes the step or the frequency clamps the step
 * to at least 1 and at most the frequency's limit. Unchecking the start day given by the default
 * index is refused with a toast.
 */
#include "schedule_meeting/viewmodel/period_meeting_custom_repeat_view_model.h"

#include <algorithm>

#include "base/log/log.h"
#include "framework/module/navigator.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/viewmodel/period_meeting_custom_repeat_view_model_ids.h"
#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"
#include "schedule_meeting/viewmodel/schedule_recurring_state.h"
#include "schedule_meeting/viewmodel/schedule_recurring_texts.h"
#include "sdk/common/recurring_util.h"
#include "sdk/localization/localized_string.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace utils = tarvix_common::utils;
namespace vm = period_custom_repeat_vm;

namespace {

// A checked list of exactly count booleans; anything else becomes the list with only fallback checked.
Variant CheckedListOr(const Variant& list, size_t count, int fallback) {
  // Elements are coerced with GetBoolean, so a list of the right length is kept whatever its
  // element types; a week list of 6 entries would be replaced.
  if (list.IsArray() && list.Size() == count) {
    Variant out = Variant::MakeArray();
    for (const Variant& v : list.AsArray()) out.Add(Variant(v.GetBoolean()));
    return out;
  }
  return MakeCheckedList(count, fallback);
}

}  // namespace

PeriodMeetingCustomRepeatViewModel::PeriodMeetingCustomRepeatViewModel() {
  // Placeholders until OnNewParams supplies rule data; the frequency list starts empty.
  week_checked_ = MakeCheckedList(kWeekDayCount, -1);
  month_checked_ = MakeCheckedList(kMonthDayCount, -1);
  month_week_checked_ = MakeCheckedList(kWeekDayCount, -1);
  frequency_list_ = Variant::MakeArray();
}

PeriodMeetingCustomRepeatViewModel::~PeriodMeetingCustomRepeatViewModel() = default;

void PeriodMeetingCustomRepeatViewModel::OnViewCreated() {
  StatefulViewModel::OnViewCreated();
  Publish(vm::kPropMainTitle, GetLocalizedString(recurring_text::kCustomRepeatTitle));
}

void PeriodMeetingCustomRepeatViewModel::OnNewParams(const Variant& params) {
  // Accepts the rule either wrapped in recurring_custom_data or as the params themselves.
  const Variant data = params.Has("recurring_custom_data") ? params.Get("recurring_custom_data") : params;
  if (!data.IsMap()) {
    TLOG(1) << "invalid params: the custom rule data is not a map";
    return;
  }
  // Kept for HandleConfirm, which delivers the answer to this form.
  form_id_ = recurring_answer::FormIdOf(data);
  default_week_index_ = data.Get("default_recurring_custom_week_checked_index").GetInt32(-1);
  default_month_index_ = data.Get("default_recurring_custom_month_checked_index").GetInt32(-1);
  week_checked_ = CheckedListOr(data.Get("recurring_custom_week_checked_list"), kWeekDayCount, default_week_index_);
  month_checked_ = CheckedListOr(data.Get("recurring_custom_month_checked_list"), kMonthDayCount, default_month_index_);
  // The month-by-weekday list holds weekdays, so it uses the weekday count and the week start
  // index.
  month_week_checked_ =
      CheckedListOr(data.Get("recurring_custom_month_week_checked_list"), kWeekDayCount, default_week_index_);
  // A frequency list that is not an array leaves the previous one in place.
  if (data.Get("frequency_list").IsArray()) frequency_list_ = data.Get("frequency_list");
  uint32_t value = 0;
  // A non-numeric or out-of-range frequency or month type keeps its previous value instead of
  // rejecting the whole update.
  if (ReadUint32(data.Get("recurring_frequency"), &value) && value <= utils::kRecurringCustomMonth) {
    frequency_ = static_cast<int32_t>(value);
  }
  if (ReadUint32(data.Get("recurring_custom_month_type"), &value) && value <= utils::kRecurringCustomMonthByWeekday) {
    month_type_ = value;
  }
  // The limit is recomputed for the current frequency before the step is clamped; for example, a
  // step of 0 becomes 1 and a step above the limit becomes the limit.
  step_limit_ = GetRecurringStepLimit(frequency_);
  if (ReadUint32(data.Get("recurring_step"), &value)) step_ = value;
  step_ = std::clamp<uint32_t>(step_, 1, step_limit_);
  PublishStepInfo();
  PublishFrequencyInfo();
  PublishCheckedInfo();
}

using Self = PeriodMeetingCustomRepeatViewModel;

// Handle dispatches through this table and CommandIds lists its ids from it, so both stay in step
// when an entry is added.
const framework::Command<Self> Self::kCommands[] = {
    {vm::kActionSelectFrequency, [](Self& self, const Variant& args) { self.HandleSelectFrequency(args); }},
    {vm::kActionSelectStep, [](Self& self, const Variant& args) { self.HandleSelectStep(args); }},
    {vm::kActionSelectMonthType, [](Self& self, const Variant& args) { self.HandleSelectMonthType(args); }},
    {vm::kActionToggleDay, [](Self& self, const Variant& args) { self.HandleToggleDay(args); }},
    {vm::kActionUncheckRefused, [](Self& self, const Variant& args) { self.HandleUncheckRefused(args); }},
    {vm::kActionConfirm, [](Self& self, const Variant&) { self.HandleConfirm(); }},
};

void PeriodMeetingCustomRepeatViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> PeriodMeetingCustomRepeatViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

void PeriodMeetingCustomRepeatViewModel::HandleSelectFrequency(const Variant& args) {
  uint32_t frequency = 0;
  if (!ReadUint32(args, &frequency) || frequency > static_cast<uint32_t>(utils::kRecurringCustomMonth)) {
    TLOG(1) << "illegal frequency params: " << args.ToSafeString();
    return;
  }
  frequency_ = static_cast<int32_t>(frequency);
  // A new frequency can lower the limit, so the step is clamped again. The checklist is
  // republished too, because which list applies depends on the frequency.
  step_limit_ = GetRecurringStepLimit(frequency_);
  step_ = std::clamp<uint32_t>(step_, 1, step_limit_);
  PublishStepInfo();
  PublishFrequencyInfo();
  PublishCheckedInfo();
}

void PeriodMeetingCustomRepeatViewModel::HandleSelectStep(const Variant& args) {
  uint32_t step = 0;
  if (!ReadUint32(args, &step)) {
    TLOG(1) << "illegal step params: " << args.ToSafeString();
    return;
  }
  // Uses kDefaultStepLimit while no limit is known; a step of 0 becomes 1.
  step_ = std::clamp<uint32_t>(step, 1, step_limit_ > 0 ? step_limit_ : kDefaultStepLimit);
  PublishStepInfo();
}

void PeriodMeetingCustomRepeatViewModel::HandleSelectMonthType(const Variant& args) {
  uint32_t month_type = 0;
  if (!ReadUint32(args, &month_type) || month_type > utils::kRecurringCustomMonthByWeekday) {
    TLOG(1) << "illegal month type params: " << args.ToSafeString();
    return;
  }
  month_type_ = month_type;
  PublishCheckedInfo();
}

void PeriodMeetingCustomRepeatViewModel::HandleToggleDay(const Variant& args) {
  const bool week = frequency_ == utils::kRecurringCustomWeek;
  const char* illegal = week ? "illegal week checked params: " : "illegal month checked params: ";
  // Daily rules and month-by-weekday rules have no day list to toggle here, so the command is
  // ignored.
  if (frequency_ == utils::kRecurringCustomDay ||
      (frequency_ == utils::kRecurringCustomMonth && month_type_ == utils::kRecurringCustomMonthByWeekday)) {
    TLOG(6) << "no need set checked states";
    return;
  }
  const Variant* index = args.Find("index");
  const Variant* checked = args.Find("checked");
  const size_t count = week ? kWeekDayCount : kMonthDayCount;
  // The index must be an integer in [0, count), and checked may be a bool or an integer; the
  // negative test runs first, so a negative index never reaches the size_t cast.
  if (!index || !index->IsInteger() || index->GetInt64(-1) < 0 || static_cast<size_t>(index->GetInt64()) >= count ||
      !checked || (!checked->IsBool() && !checked->IsInteger())) {
    TLOG(1) << illegal << args.ToSafeString();
    return;
  }
  const int i = index->GetInt32();
  // Unchecking the start day is refused; republishing returns the view's checkbox to the stored
  // state.
  if (!checked->GetBoolean() && i == StartIndex()) {
    ShowStartDayToast(i);
    PublishCheckedInfo();
    return;
  }
  Variant& list = week ? week_checked_ : month_checked_;
  // An unchanged state publishes nothing.
  if (list.At(static_cast<size_t>(i)).GetBoolean() == checked->GetBoolean()) {
    TLOG(6) << "no need set checked states";
    return;
  }
  list.MutableArray()[static_cast<size_t>(i)] = Variant(checked->GetBoolean());
  PublishCheckedInfo();
}

void PeriodMeetingCustomRepeatViewModel::HandleUncheckRefused(const Variant& args) {
  // Accepts either a bare integer or {"index": integer}.
  const Variant& index = args.IsMap() ? args.Get("index") : args;
  if (!index.IsInteger()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'index'";
    return;
  }
  // An index outside the current frequency's day range is only logged by ShowStartDayToast.
  ShowStartDayToast(index.GetInt32(-1));
}

void PeriodMeetingCustomRepeatViewModel::HandleConfirm() {
  Variant answer = Variant::MakeMap();
  answer.Set(recurring_answer::kAnswerTypeKey, recurring_answer::kAnswerCustom);
  answer.Set("selected_rule_type", utils::kRecurringCustom);
  answer.Set("recurring_step", step_);
  answer.Set("recurring_month_type", month_type_);
  answer.Set("recurring_frequency", frequency_);
  // Week rules send the week list and month rules the month-day list; other frequencies send no
  // list, and month_week_checked_ is not sent.
  if (frequency_ == utils::kRecurringCustomWeek) answer.Set("recurring_checked_states", week_checked_);
  if (frequency_ == utils::kRecurringCustomMonth) answer.Set("recurring_checked_states", month_checked_);
  // The page stays open when delivery to the form fails.
  if (!recurring_answer::Deliver(form_id_, answer)) return;
  framework::module::Navigator::Of(context(), context().page_stack).Pop();
}

// -1 for any other frequency, which matches no valid index.
int PeriodMeetingCustomRepeatViewModel::StartIndex() const {
  if (frequency_ == utils::kRecurringCustomWeek) return default_week_index_;
  if (frequency_ == utils::kRecurringCustomMonth) return default_month_index_;
  return -1;
}

void PeriodMeetingCustomRepeatViewModel::ShowStartDayToast(int index) {
  // Week indexes 0 to 6 name the weekday, and month indexes 0 to 30 show as days 1 to 31; for
  // example, index 4 gives day 5.
  if (frequency_ == utils::kRecurringCustomWeek && index >= 0 && index < 7) {
    ShowToast(utils::FormatString(recurring_text::kStartDayWeekToast, {Variant(utils::GetFullWeakdayText(index))}));
  } else if (frequency_ == utils::kRecurringCustomMonth && index >= 0 && index < 31) {
    ShowToast(utils::FormatString(recurring_text::kStartDayMonthToast, {Variant(index + 1)}));
  } else {
    TLOG(1) << "invalid params: day index " << index << " for frequency " << frequency_;
  }
}

void PeriodMeetingCustomRepeatViewModel::PublishStepInfo() {
  Variant info = Variant::MakeMap();
  // The step list is built from the current limit and sent with the selected step.
  info.Set(vm::kStepInfoStepList, MakeStepList(step_limit_));
  info.Set(vm::kStepInfoStep, step_);
  Publish(vm::kPropStepInfo, info);
}

void PeriodMeetingCustomRepeatViewModel::PublishFrequencyInfo() {
  Variant info = Variant::MakeMap();
  info.Set("frequency", frequency_);
  info.Set("step_max_limit", step_limit_);
  info.Set("frequency_list", frequency_list_);
  Publish(vm::kPropFrequencyInfo, info);
}

// Sends the month type and all three lists together, whatever the frequency.
void PeriodMeetingCustomRepeatViewModel::PublishCheckedInfo() {
  Variant info = Variant::MakeMap();
  info.Set("frequency", frequency_);
  info.Set("step_max_limit", step_limit_);
  info.Set("recurring_custom_month_type", month_type_);
  info.Set("recurring_custom_week_checked_list", week_checked_);
  info.Set("recurring_custom_month_checked_list", month_checked_);
  info.Set("recurring_custom_month_week_checked_list", month_week_checked_);
  Publish(vm::kPropCheckedInfo, info);
}

}  // namespace schedule_meeting
