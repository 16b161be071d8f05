/*
 * Turns an extension id into a new extension object by a linear search of a fixed table that pairs
 * each id with a factory function. Each build makes a fresh shared object, and nothing is cached.
 * An unknown id is logged and gives an empty pointer.
 */
#include "schedule_meeting/schedule_meeting_extension_provider.h"

#include <functional>

#include "base/log/log.h"
#include "schedule_meeting/home_meeting_list_extension.h"
#include "schedule_meeting/meeting_info_extensions.h"
#include "schedule_meeting/meeting_record_extension.h"
#include "schedule_meeting/promotion_card_schedule_setting_extension.h"
#include "schedule_meeting/schedule_meeting_extension.h"
#include "schedule_meeting/schedule_meeting_extension_ids.h"
#include "schedule_meeting/schedule_meeting_setting_extensions.h"

namespace schedule_meeting {

namespace {

using ExtensionPtr = std::shared_ptr<framework::extension::IExtensionInterface>;

struct ExtensionFactory {
  const char* extension_id;
  // A plain function pointer rather than std::function lets the whole table be constexpr, with no
  // static initialisation.
  ExtensionPtr (*make)();
};

template <typename T>
ExtensionPtr Make() {
  // Each instantiation is a function with the signature the table needs, so one template serves
  // every entry.
  return std::make_shared<T>();
}

// Eleven entries, one for each extension id in kExtensionRegistrations; the ids are distinct, so
// the search returns on the only match.
constexpr ExtensionFactory kExtensionFactories[] = {
    {extension_id::kScheduleMeeting, &Make<ScheduleMeetingExtension>},
    {extension_id::kEnrollMeetingInfo, &Make<EnrollMeetingInfoExtension>},
    {extension_id::kEnrollCountMeetingInfo, &Make<EnrollCountMeetingInfoExtension>},
    {extension_id::kEnrollQuestionMeetingInfo, &Make<EnrollQuestionMeetingInfoExtension>},
    {extension_id::kWebinarSettingMeetingInfo, &Make<WebinarSettingMeetingInfoExtension>},
    {extension_id::kPayOrderMeetingInfo, &Make<PayOrderInfoExtension>},
    {extension_id::kMeetingListWithTab, &Make<MeetingRecordExtension>},
    {extension_id::kHomeMeetingList, &Make<HomeMeetingListExtension>},
    {extension_id::kScheduleSafe, &Make<ScheduleMeetingSafeExtension>},
    {extension_id::kScheduleAdvanced, &Make<ScheduleMeetingAdvancedExtension>},
    {extension_id::kPromotionCard, &Make<PromotionCardScheduleSettingExtension>},
};

}  // namespace

ScheduleMeetingExtensionProvider::ScheduleMeetingExtensionProvider() = default;
ScheduleMeetingExtensionProvider::~ScheduleMeetingExtensionProvider() = default;

ExtensionPtr ScheduleMeetingExtensionProvider::InnerBuild(const framework::ExtensionBuilderParam& param) {
  for (const ExtensionFactory& factory : kExtensionFactories) {
    if (param.extension_id == factory.extension_id) return factory.make();
  }
  TLOG(1) << "extension_id: " << param.extension_id;
  return nullptr;
}

}  // namespace schedule_meeting
