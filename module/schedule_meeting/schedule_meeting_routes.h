#pragma once

// The module's page routes.
namespace schedule_meeting::route {

inline constexpr char kMeetingInfo[] = "tarvix://page/premeeting/meetinginfo";
inline constexpr char kSchedule[] = "tarvix://page/premeeting/schedule";
inline constexpr char kScheduleSelect[] = "tarvix://page/premeeting/schedule_select";
inline constexpr char kShareMeeting[] = "tarvix://page/premeeting/share_meeting";
inline constexpr char kScheduleWebinar[] = "tarvix://page/premeeting/schedule_webinar";
inline constexpr char kJoinMeetingTips[] = "tarvix://page/join_meeting_tips";

// The route the NX runtime is initialised with.
inline constexpr char kNxuiHost[] = "tarvix://page/nxui/host";

// Pages of the host this module navigates to.
inline constexpr char kMain[] = "tarvix://page/main";
inline constexpr char kProfileBindVelbo[] = "tarvix://page/profile/bind_velbo";

}  // namespace schedule_meeting::route
