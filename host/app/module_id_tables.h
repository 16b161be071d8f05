#pragma once

#include <array>
#include <cstdint>

// The model and view-model ids the schedule-meeting module is known to build. The shell asks the
// module's providers for each of them when it describes what the module brings.
namespace tarvix::shell {

inline constexpr std::array<int32_t, 4> kScheduleMeetingModelIds = {
    219493336,   // AfterScheduleDialogModel
    299182459,   // ScheduleShareBizModel
    743261818,   // NotifyDownloadPluginModel
    1205137277,  // ScheduleMeetingModel
};

inline constexpr std::array<int32_t, 28> kScheduleMeetingViewModelIds = {
    49444457,    // ScheduleWebinarViewModel
    58968884,    // NotifyDownloadPluginViewModel
    153580200,   // EnrollQuestionMeetingInfoViewModel
    176607141,   // NotificationSettingViewModel
    196247912,   // ScheduleRecurringSettingViewModel
    243295470,   // ScheduleViewModel
    283587553,   // PeriodMeetingCustomRepeatViewModel
    305648283,   // AdvancedContainerViewModel
    326360679,   // ScheduleEndTimeSelectorViewModel
    350648020,   // ScheduleSelectVideoViewModel
    355475144,   // WebinarSettingMeetingInfoViewModel
    398781794,   // ScheduleMeetingViewModel
    436956271,   // AfterScheduleDialogViewModel
    437783400,   // JoinMeetingTipsViewModel
    483920131,   // PeriodMeetingListViewModel
    527388665,   // PromotionCardViewModel
    554174164,   // EnrollCountMeetingInfoViewModel
    563335370,   // EnrollMeetingInfoViewModel
    591697074,   // HomeMeetingListViewModel
    592849199,   // MeetingInfoViewModel
    694794286,   // PayOrderInfoViewModel
    698768050,   // ScheduleShareViewModel
    729300117,   // ScheduleTimeSelectViewModel
    809831731,   // ScheduleSelectViewModel
    871273401,   // SafeContainerViewModel
    986537838,   // CalanderViewModel
    1063060999,  // ScheduleUntilSettingViewModel
    1126098887,  // PrivateMeetingInfoViewModel
};

}  // namespace tarvix::shell
