#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <QLabel>
#include <QPointer>

#include "base/host_api.h"
#include "framework/feedback/feedback_presenter.h"

class AlertDialog;
class QWidget;

// Shows the host's feedback with widgets: alerts as AlertDialog (answered through
// framework::AnswerAlert), toasts as a transient label over the anchor window, and one loading
// overlay per view model. The anchor is the active window, else the one set with SetAnchorWindow.
class HOST_API QtFeedbackPresenter : public framework::IFeedbackPresenter {
 public:
  QtFeedbackPresenter();
  ~QtFeedbackPresenter() override;

  void SetAnchorWindow(QWidget* window);

  void ShowAlert(const framework::AlertRequest& alert) override;
  void DisposeAlert(uint32_t alert_id) override;
  void ShowToast(const std::string& text, int duration_ms, int type, const framework::Context& context) override;
  void ShowLoading(const std::string& text, const framework::Context& context) override;
  void DisposeLoading(const framework::Context& context) override;

  // What is on screen now (for the shell's tests and screenshots).
  AlertDialog* GetAlertDialog(uint32_t alert_id) const;
  QLabel* GetToast() const { return toast_.data(); }
  QWidget* GetLoading(uint64_t context_id) const;

 private:
  QWidget* Anchor() const;

  QPointer<QWidget> anchor_;
  std::map<uint32_t, QPointer<AlertDialog>> alerts_;
  QPointer<QLabel> toast_;
  std::map<uint64_t, QPointer<QWidget>> loadings_;
};
