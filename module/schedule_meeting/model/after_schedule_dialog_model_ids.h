#pragma once

// How view models get the promotional card that may follow a successful schedule from
// AfterScheduleDialogModel, built under model_id::kAfterScheduleDialogModel (schedule_meeting_ids.h).
//
// A card is a map:
//   "dialog_style": int            kDialogStylePicture (default) or kDialogStyleSimpleAlert
//   picture card:  "background_url" (http(s), path ending in ".png" or ".pag"), "open_url"
//                  (http(s) or empty: no button), "isCountDown": bool, "countDownTime": int
//                  seconds; the model adds "background_type": "png" or "pag"
//   simple alert:  "title", "content", "btn_text", "right_btn", "left_btn" (title or content set)
//   reporting:     "reportData": [{"field", "value"}...], "expId", "taskId", "taskName",
//                  "popup_type", "sort", "page_number" (cards are kept ordered by these three)
// Other members are passed through unchanged.

namespace schedule_meeting {

namespace after_schedule_dialog_call {
// InvokeCallValidatePushInfo. Input {"open_url", "background_url"}; output {"ret_param": bool},
// true when a picture card with these URLs can be shown. Answers false for a non-map input.
inline constexpr int kValidatePushInfo = 1;
// Replaces the pending cards. Input: one card, {"cards": [card...]} or [card...]; invalid cards
// are logged and left out. Output {"ret_param": int, the cards kept}. Fires kDialogInfoChanged.
inline constexpr int kPushDialogInfo = 2;
// Output {"cards": [card...]}, the pending cards in order; they stay pending.
inline constexpr int kQueryDialogInfo = 3;
// As kQueryDialogInfo, and the cards are no longer pending (each card is shown once).
inline constexpr int kTakeDialogInfo = 4;
}  // namespace after_schedule_dialog_call

namespace after_schedule_dialog_event {
// {"cards": [card...]}: the pending cards after a push.
inline constexpr int kDialogInfoChanged = 1;
}  // namespace after_schedule_dialog_event

namespace after_schedule_dialog_key {
inline constexpr char kCards[] = "cards";
inline constexpr char kRetParam[] = "ret_param";
inline constexpr char kDialogStyle[] = "dialog_style";
inline constexpr char kOpenUrl[] = "open_url";
inline constexpr char kBackgroundUrl[] = "background_url";
inline constexpr char kBackgroundType[] = "background_type";
inline constexpr char kIsCountDown[] = "isCountDown";
inline constexpr char kCountDownTime[] = "countDownTime";
inline constexpr char kTitle[] = "title";
inline constexpr char kContent[] = "content";
inline constexpr char kPopupType[] = "popup_type";
inline constexpr char kSort[] = "sort";
inline constexpr char kPageNumber[] = "page_number";
// Configuration value (a card list as JSON text, or as a JSON value) that feeds the model, for
// deployments that set promotions locally; read at start and on every change.
inline constexpr char kDialogInfoSetting[] = "schedule.after_schedule.dialog_info";
}  // namespace after_schedule_dialog_key

inline constexpr int kDialogStylePicture = 1;
inline constexpr int kDialogStyleSimpleAlert = 2;

}  // namespace schedule_meeting
