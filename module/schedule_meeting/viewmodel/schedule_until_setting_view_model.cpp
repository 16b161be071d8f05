/*
 * Backs the page that picks how a recurring series ends, either on a date or after a number of
 * occurrences. OnNewParams seeds the end type, date, count, count limits and display zone from
 * route params, taking each only when it passes its check, then publishes the toast texts and the
 * two-row rule list. Commands change the count, the type or the date and republish the list.
 * Confirm checks the chosen rule, delivers an answer map to the form named by form_id_ through
 * recurring_answer::Deliver, and pops the page only when delivery succeeds.
 */
#include "schedule_meeting/viewmodel/schedule_until_setting_view_model.h"

#include <QDate>

#include "base/log/log.h"
#include "framework/module/navigator.h"
#include "framework/viewmodel/command_args.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/viewmodel/schedule_recurring_answer.h"
#include "schedule_meeting/viewmodel/schedule_recurring_state.h"
#include "schedule_meeting/viewmodel/schedule_recurring_texts.h"
#include "schedule_meeting/viewmodel/schedule_until_setting_view_model_ids.h"
#include "sdk/localization/localized_string.h"
#include "sdk/util/time_util.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace utils = tarvix_common::utils;
namespace vm = schedule_until_setting_vm;

// max_times_ starts at kDefaultUntilTimesLimit, so counts are accepted up to that limit before any
// params supply a maximum.
ScheduleUntilSettingViewModel::ScheduleUntilSettingViewModel() : max_times_(kDefaultUntilTimesLimit) {}
ScheduleUntilSettingViewModel::~ScheduleUntilSettingViewModel() = default;

void ScheduleUntilSettingViewModel::OnViewCreated() {
  StatefulViewModel::OnViewCreated();
  Publish(vm::kPropMainTitle, GetLocalizedString(vm::kStringMainTitle));
  PublishToasts();
}

void ScheduleUntilSettingViewModel::OnNewParams(const Variant& params) {
  if (!params.IsMap()) {
    TLOG(1) << "invalid params: not a map";
    return;
  }
  // The reads below go in order: min_times_, then max_times_, then until_times_, because each
  // check compares against the values already read. With {min_times: 2, max_times: 50,
  // until_times: 10}, the minimum becomes 2, the maximum becomes 50 since 50 ≥ 2, and the count
  // becomes 10 since it lies in 2..50. A count outside the limits, or a maximum below the minimum,
  // is dropped without a log and the old value stays.
  form_id_ = recurring_answer::FormIdOf(params);
  int64_t value = 0;
  if (ReadInteger(params.Get("until_type"), &value) && (value == kUntilTypeDate || value == kUntilTypeTimes)) {
    until_type_ = static_cast<int32_t>(value);
  }
  // Only a positive date is taken, so once set, until_date_ stays positive.
  if (ReadInteger(params.Get("until_date"), &value) && value > 0) until_date_ = value;
  if (ReadInteger(params.Get("min_times"), &value) && value >= 1) min_times_ = static_cast<int32_t>(value);
  if (ReadInteger(params.Get("max_times"), &value) && value >= min_times_) max_times_ = static_cast<int32_t>(value);
  if (ReadInteger(params.Get("until_times"), &value) && value >= min_times_ && value <= max_times_) {
    until_times_ = static_cast<int32_t>(value);
  }
  // The zone is replaced on every call, unlike the fields above, which keep their old value when a
  // key is missing or invalid.
  time_zone_id_ = params.Get("time_zone_id").GetString();
  // Toasts are republished after the limits may have changed, so they name the current minimum and
  // maximum.
  PublishToasts();
  PublishRuleList();
}

using Self = ScheduleUntilSettingViewModel;

const framework::Command<Self> Self::kCommands[] = {
    {vm::kActionSetCount, [](Self& self, const Variant& args) { self.HandleSetCount(args); }},
    {vm::kActionSelectRule, [](Self& self, const Variant& args) { self.HandleSelectRule(args); }},
    {vm::kActionSelectDate, [](Self& self, const Variant& args) { self.HandleSelectDate(args); }},
    {vm::kActionConfirm, [](Self& self, const Variant&) { self.HandleConfirm(); }},
};

void ScheduleUntilSettingViewModel::Handle(int command, const Variant& args) {
  framework::DispatchCommand(*this, kCommands, command, args);
}

std::vector<int> ScheduleUntilSettingViewModel::CommandIds() const { return framework::CommandIdsOf(kCommands); }

// The limits are updated and their toasts republished before the count is checked. A rejected
// count still leaves any new limits in place, and it keeps the previous until_times_ and rule
// list.
void ScheduleUntilSettingViewModel::HandleSetCount(const Variant& args) {
  if (!args.IsMap()) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need {\"count\", \"min_times\", \"max_times\"}";
    return;
  }
  int64_t value = 0;
  if (ReadInteger(args.Get("min_times"), &value) && value >= 1) min_times_ = static_cast<int32_t>(value);
  if (ReadInteger(args.Get("max_times"), &value) && value >= min_times_) max_times_ = static_cast<int32_t>(value);
  PublishToasts();
  if (!CheckCount(args.Get("count"))) return;
  // CheckCount only says whether the count is valid, so the integer is read again here to get its
  // value.
  ReadInteger(args.Get("count"), &value);
  until_times_ = static_cast<int32_t>(value);
  PublishRuleList();
}

void ScheduleUntilSettingViewModel::HandleSelectRule(const Variant& args) {
  // Accepts either {"value": n} or a bare integer. A missing or non-integer value becomes -1 and
  // is rejected.
  const Variant& value = args.IsMap() ? args.Get("value") : args;
  const int32_t type = framework::ReadInt32(value).value.value_or(-1);
  if (type != kUntilTypeDate && type != kUntilTypeTimes) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'value' 0 or 1";
    return;
  }
  until_type_ = type;
  PublishRuleList();
}

void ScheduleUntilSettingViewModel::HandleSelectDate(const Variant& args) {
  const Variant& value = args.IsMap() ? args.Get("until_date") : args;
  // Missing or non-integer input falls back to 0, which the check below rejects like any other
  // non-positive date.
  const int64_t date = framework::ReadInt64(value).value.value_or(0);
  if (date <= 0) {
    TLOG(1) << "invalid params: " << args.ToSafeString() << "; need 'until_date'";
    return;
  }
  until_date_ = date;
  PublishRuleList();
}

void ScheduleUntilSettingViewModel::HandleConfirm() {
  // An until_times_ of 0 means no count has been typed, so a null Variant is passed. CheckCount
  // then shows the empty-count toast rather than the minimum toast.
  if (until_type_ == kUntilTypeTimes && !CheckCount(until_times_ > 0 ? Variant(until_times_) : Variant())) return;
  if (until_type_ == kUntilTypeDate && until_date_ <= 0) {
    TLOG(1) << "no until date chosen";
    return;
  }
  // The answer carries only the field of the chosen end type, besides the answer type and
  // until_type.
  Variant answer = Variant::MakeMap();
  answer.Set(recurring_answer::kAnswerTypeKey, recurring_answer::kAnswerUntil);
  answer.Set("until_type", until_type_);
  if (until_type_ == kUntilTypeDate) answer.Set("until_date", until_date_);
  if (until_type_ == kUntilTypeTimes) answer.Set("until_times", until_times_);
  // If delivery fails the page stays open with its choices, and nothing is popped.
  if (!recurring_answer::Deliver(form_id_, answer)) return;
  framework::module::Navigator::Of(context(), context().page_stack).Pop();
}

// Checks run in order: unreadable, then below the minimum, then above the maximum, and each shows
// its own toast. With limits 2..50, a count of 60 passes the first two checks and shows the
// maximum toast formatted with 50.
bool ScheduleUntilSettingViewModel::CheckCount(const Variant& count) {
  int64_t value = 0;
  if (!ReadInteger(count, &value)) {
    ShowToast(GetAssetLocalizedString(vm::kStringToastEmptyTimes));
    return false;
  }
  if (value < min_times_) {
    ShowToast(utils::FormatString(vm::kStringToastMinTimes, {Variant(min_times_)}));
    return false;
  }
  if (value > max_times_) {
    ShowToast(utils::FormatString(vm::kStringToastMaxTimes, {Variant(max_times_)}));
    return false;
  }
  return true;
}

// Publishes the same three texts CheckCount can show, each formatted with the current limits.
void ScheduleUntilSettingViewModel::PublishToasts() {
  Variant toasts = Variant::MakeMap();
  toasts.Set("toast_min_times", utils::FormatString(vm::kStringToastMinTimes, {Variant(min_times_)}));
  toasts.Set("toast_max_times", utils::FormatString(vm::kStringToastMaxTimes, {Variant(max_times_)}));
  toasts.Set("toast_empty_times", GetAssetLocalizedString(vm::kStringToastEmptyTimes));
  Publish(vm::kPropToasts, toasts);
}

// Converts until_date_ to a calendar day in time_zone_id_. When there is no date or the conversion
// fails, the QDate is invalid and year, month and day are published as 0. Both rows are always
// built, date row first, and each row's subtitle uses both the count and the date. Only "selected"
// depends on until_type_.
void ScheduleUntilSettingViewModel::PublishRuleList() {
  util::time::TimeInfo day;
  const bool has_date = until_date_ > 0 && util::time::MakeTimeZoneTime(time_zone_id_, until_date_, &day);
  const QDate date = has_date ? QDate(day.year, day.month, day.day) : QDate();
  Variant list = Variant::MakeArray();
  for (int32_t type : {kUntilTypeDate, kUntilTypeTimes}) {
    Variant item = Variant::MakeMap();
    item.Set("rule_type", type);
    item.Set("rule_title", recurring_text::UntilTypeTitle(type));
    item.Set("rule_subtitle", recurring_text::UntilPhrase(type, until_times_, date));
    item.Set("selected", type == until_type_);
    if (type == kUntilTypeDate) {
      item.Set("content", recurring_text::DateText(date));
      item.Set("year", has_date ? day.year : 0);
      item.Set("month", has_date ? day.month : 0);
      item.Set("day", has_date ? day.day : 0);
    } else {
      // A count of 0 shows as an empty field rather than "0".
      item.Set("content", until_times_ > 0 ? std::to_string(until_times_) : std::string());
    }
    list.Add(item);
  }
  Publish(vm::kPropRuleList, list);
}

}  // namespace schedule_meeting
