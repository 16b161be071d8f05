#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/viewmodel/context.h"

namespace framework {

// Button codes an alert is answered with.
constexpr int kAlertButtonClosed = 0;    // dismissed without a button (closed, or disposed by the host)
constexpr int kAlertButtonNegative = 1;
constexpr int kAlertButtonPositive = 2;

// One alert as the presenter shows it. Texts are already localised.
struct HOST_API AlertRequest {
  uint32_t alert_id = 0;
  int type = 0;
  int priority = 0;
  std::string title;
  std::string content;
  std::string positive_text;
  std::string negative_text;
  std::string positive_color;  // "#RRGGBB" or "RRGGBB"; empty for the default
  bool auto_dismiss = true;    // a button press closes the alert
  bool top_most = false;
  base::variant::Variant params;  // free-form data handed back with the answer
  Context context;                // the view model that asked
};

// Shows alerts, toasts and loading indicators. The host installs one; the default logs only.
// A presenter reports a pressed button with AnswerAlert.
class HOST_API IFeedbackPresenter {
 public:
  virtual ~IFeedbackPresenter();
  virtual void ShowAlert(const AlertRequest& alert) = 0;
  virtual void DisposeAlert(uint32_t alert_id) = 0;
  virtual void ShowToast(const std::string& text, int duration_ms, int type, const Context& context) = 0;
  virtual void ShowLoading(const std::string& text, const Context& context) = 0;
  virtual void DisposeLoading(const Context& context) = 0;
};

// Installs the host-wide presenter; null restores the logging default.
HOST_API void SetFeedbackPresenter(std::shared_ptr<IFeedbackPresenter> presenter);
HOST_API IFeedbackPresenter& GetFeedbackPresenter();

// The alert's interactive function: (alert id, button code, data).
using AlertInteractiveFunc = std::function<void(uint32_t alert_id, int button, const base::variant::Variant& data)>;

// Registry of created alerts (UIViewModel::AlertBuilder fills it).
// Registers an alert. When owner came from a shared owner, the callback runs only while it is
// alive; an empty owner means no guard. Returns the new id.
HOST_API uint32_t RegisterAlert(AlertRequest request, std::weak_ptr<void> owner, AlertInteractiveFunc func);
// Hands a registered alert to the presenter; false for an unknown id.
HOST_API bool PresentAlert(uint32_t alert_id);
// Withdraws an alert: the presenter closes it and its callback is dropped unanswered.
HOST_API void DisposeRegisteredAlert(uint32_t alert_id);
// Called by the presenter when the user answers: runs the interactive function once (when its
// owner is still alive) and forgets the alert. False for an unknown or already answered id.
HOST_API bool AnswerAlert(uint32_t alert_id, int button, const base::variant::Variant& data = {});
// The request of a registered, unanswered alert; null when unknown.
HOST_API const AlertRequest* FindAlert(uint32_t alert_id);

}  // namespace framework
