#pragma once

#include <QString>

#include "base/host_api.h"
#include "ui/dialog/base_dialog.h"

class QLabel;
class QFPushButton;

// A message box on BaseDialog: title, content and up to two buttons. Answered emits the button
// code (framework's kAlertButtonNegative / kAlertButtonPositive, or kAlertButtonClosed when the
// dialog is closed without a button) once.
class HOST_API AlertDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit AlertDialog(QWidget* parent = nullptr);
  ~AlertDialog() override;

  void SetContent(const QString& content);
  // An empty text hides the button.
  void SetPositiveText(const QString& text);
  void SetNegativeText(const QString& text);
  // "#RRGGBB" or "RRGGBB"; empty keeps the default.
  void SetPositiveColor(const QString& color);
  // Whether pressing a button also closes the dialog (default true).
  void SetAutoDismiss(bool auto_dismiss) { auto_dismiss_ = auto_dismiss; }

  QLabel* content_label() const { return content_label_; }
  QFPushButton* positive_button() const { return positive_button_; }
  QFPushButton* negative_button() const { return negative_button_; }
  // Closes without emitting Answered (the alert was withdrawn).
  void Withdraw();

 signals:
  void Answered(int button);

 protected:
  void done(int result) override;

 private:
  void Answer(int button);

  QLabel* content_label_;
  QFPushButton* positive_button_;
  QFPushButton* negative_button_;
  bool auto_dismiss_ = true;
  bool answered_ = false;
};
