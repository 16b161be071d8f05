/*
 * Turns a stored meeting record into the variant maps the module reads: one item per meeting, and
 * one row per occurrence of a series. Build starts from the record's settings map and overlays
 * identity, texts, times and state. It takes times and texts from the shown occurrence when there
 * is one. Period fills a shorter row for a single occurrence. Both derive the started state from
 * StateAt, using a now that the caller passes in.
 */
#include "meeting_service/meeting_item_builder.h"

#include "meeting_service/invitation_text.h"
#include "meeting_service/meeting_model_ids.h"

namespace tarvix::meeting_service {

using base::variant::Variant;

namespace {

// Monthly is tested first. Weekly rules and every-weekday give 1, and all other kinds give 0.
int32_t Frequency(const RecurringRule& rule) {
  if (rule.IsMonthly()) return 2;
  if (rule.IsWeekly() || rule.type == RecurringRule::kEveryWeekday) return 1;
  return 0;
}

}  // namespace

int32_t MeetingItemBuilder::StateAt(int64_t begin, int64_t end, int64_t now) {
  // The interval is half-open, so at now == end the meeting is no longer started.
  return now >= begin && now < end ? meeting_state::kStarted : meeting_state::kNotStarted;
}

Variant MeetingItemBuilder::Period(const MeetingRecord& record, const ActiveOccurrence& occurrence, int64_t now) {
  const MeetingTexts texts = record.TextsOf(occurrence.period);
  Variant row = Variant::MakeMap();
  row.Set("period_id", std::to_string(occurrence.period));
  // begin_time and start_time both carry the occurrence's start.
  row.Set("begin_time", static_cast<uint64_t>(occurrence.begin));
  row.Set("start_time", static_cast<uint64_t>(occurrence.begin));
  row.Set("end_time", static_cast<uint64_t>(occurrence.end));
  row.Set("state", StateAt(occurrence.begin, occurrence.end, now));
  row.Set("subject", texts.subject);
  row.Set("location", texts.location);
  row.Set("description", texts.description);
  return row;
}

Variant MeetingItemBuilder::Build(const MeetingRecord& record, const std::vector<ActiveOccurrence>& active,
                                  const ActiveOccurrence* shown, const Context& context) {
  const int64_t begin = shown ? shown->begin : record.begin_time;
  const int64_t end = shown ? shown->end : record.end_time;
  // When no occurrence is shown, -1 is passed as the period, and the times fall back to the
  // record's first ones.
  const MeetingTexts texts = record.TextsOf(shown ? shown->period : -1);
  Variant item = record.Settings();
  item.Set("meeting_id", record.meeting_id);
  item.Set("meeting_code", record.meeting_code);
  item.Set("formatted_meeting_code", InvitationText::FormatCode(record.meeting_code));
  item.Set("subject", texts.subject);
  item.Set("location", texts.location);
  item.Set("description", texts.description);
  item.Set("password", record.password);
  item.Set("begin_time", static_cast<uint64_t>(begin));
  item.Set("end_time", static_cast<uint64_t>(end));
  item.Set("last_modify_time", static_cast<uint64_t>(record.last_modify_time));
  // A cancelled record reports the cancelled state at any time; otherwise the state comes from
  // StateAt against context.now.
  item.Set("state", record.cancelled ? meeting_state::kCancelled : StateAt(begin, end, context.now));
  item.Set("meeting_type", record.meeting_type);
  item.Set("create_type", record.create_type);
  item.Set("bit_mask_meeting_info_mask_flag", static_cast<uint32_t>(0));
  item.Set("time_zone_id", record.time_zone_id);
  item.Set("creator_time_zone", record.creator_time_zone);
  item.Set("meeting_url", ServiceSettings::JoinUrl(record.meeting_code));
  item.Set("host_uid", record.host_uid);
  item.Set("host_appid", record.host_app_id);
  item.Set("host_nickname", record.host_nickname);
  // The creator fields repeat the host's uid and app id.
  item.Set("creator_uid", record.host_uid);
  item.Set("creator_appid", record.host_app_id);
  item.Set("nick_name", context.owner.nickname);
  item.Set("in_meeting", false);
  item.Set("is_not_my_meeting", record.is_invitation);
  item.Set("data_source", context.data_source);
  item.Set("is_recurring_single", false);
  if (record.rule) {
    Variant rule = record.rule->ToVariant();
    rule.Set("first_start_time", record.begin_time);
    rule.Set("first_end_time", record.end_time);
    rule.Set("recurring_frequency", Frequency(*record.rule));
    item.Set("recurring_rule", rule);
    int32_t remaining = 0;
    // Counts the active occurrences that have not ended at now, including one in progress. An
    // occurrence whose end equals now is not counted.
    for (const ActiveOccurrence& a : active) remaining += a.end > context.now ? 1 : 0;
    item.Set("remain_periods", remaining);
    // Period ids are set only for a series that has a shown occurrence.
    if (shown) {
      item.Set("current_period_id", std::to_string(shown->period));
      item.Set("period_id", std::to_string(shown->period));
    }
  }
  return item;
}

}  // namespace tarvix::meeting_service
