#pragma once

#include <cstdint>

// The integer ids by which the module's providers build its models and view models. They are
// shared with the host and the views; nothing computes them.
namespace schedule_meeting {

inline constexpr char kModuleName[] = "schedule_meeting";

// Model ids (ScheduleMeetingModelProvider::BuildById).
namespace model_id {
inline constexpr int kAfterScheduleDialogModel = 219493336;   // 0x0D1533D8
inline constexpr int kScheduleShareBizModel = 299182459;      // 0x11D5297B
inline constexpr int kNotifyDownloadPluginModel = 743261818;  // 0x2C4D467A
inline constexpr int kScheduleMeetingModel = 1205137277;      // 0x47D4EF7D
}  // namespace model_id

// View-model ids (ScheduleMeetingViewModelBuilder::Build).
namespace view_model_id {
inline constexpr int kScheduleWebinarViewModel = 49444457;                // 0x02F27669
inline constexpr int kNotifyDownloadPluginViewModel = 58968884;           // 0x0383CB34
inline constexpr int kEnrollQuestionMeetingInfoViewModel = 153580200;     // 0x092772A8
inline constexpr int kNotificationSettingViewModel = 176607141;           // 0x0A86CFA5
inline constexpr int kScheduleRecurringSettingViewModel = 196247912;      // 0x0BB28168
inline constexpr int kScheduleViewModel = 243295470;                      // 0x0E8064EE
inline constexpr int kPeriodMeetingCustomRepeatViewModel = 283587553;     // 0x10E733E1
inline constexpr int kAdvancedContainerViewModel = 305648283;             // 0x1237D29B
inline constexpr int kScheduleEndTimeSelectorViewModel = 326360679;       // 0x1373DE67
inline constexpr int kScheduleSelectVideoViewModel = 350648020;           // 0x14E676D4
inline constexpr int kWebinarSettingMeetingInfoViewModel = 355475144;     // 0x15301EC8
inline constexpr int kScheduleMeetingViewModel = 398781794;               // 0x17C4ED62
inline constexpr int kAfterScheduleDialogViewModel = 436956271;           // 0x1A0B6C6F
inline constexpr int kJoinMeetingTipsViewModel = 437783400;               // 0x1A180B68
inline constexpr int kPeriodMeetingListViewModel = 483920131;             // 0x1CD80903
inline constexpr int kPromotionCardViewModel = 527388665;                 // 0x1F6F4FF9
inline constexpr int kEnrollCountMeetingInfoViewModel = 554174164;        // 0x210806D4
inline constexpr int kEnrollMeetingInfoViewModel = 563335370;             // 0x2193D0CA
inline constexpr int kHomeMeetingListViewModel = 591697074;               // 0x234494B2
inline constexpr int kMeetingInfoViewModel = 592849199;                   // 0x2356292F
inline constexpr int kPayOrderInfoViewModel = 694794286;                  // 0x2969B82E
inline constexpr int kScheduleShareViewModel = 698768050;                 // 0x29A65AB2
inline constexpr int kScheduleTimeSelectViewModel = 729300117;            // 0x2B783C95
inline constexpr int kScheduleSelectViewModel = 809831731;                // 0x30450D33
inline constexpr int kSafeContainerViewModel = 871273401;                 // 0x33EE93B9
inline constexpr int kCalanderViewModel = 986537838;                      // 0x3ACD5F6E
inline constexpr int kScheduleUntilSettingViewModel = 1063060999;         // 0x3F5D0607
inline constexpr int kPrivateMeetingInfoViewModel = 1126098887;           // 0x431EE7C7
}  // namespace view_model_id

}  // namespace schedule_meeting
