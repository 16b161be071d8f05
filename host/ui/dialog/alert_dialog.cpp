/*
 * A two-button message box built in BaseDialog's main widget that reports the user's choice
 * through Answered. The answered_ flag ties button clicks, Withdraw and closing together:
 * whichever comes first decides, and done() emits kAlertButtonClosed only when nothing came before
 * it. SetAutoDismiss decides whether a click also closes the dialog and ends further answers.
 */
#include "ui/dialog/alert_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/feedback/feedback_presenter.h"
#include "ui/widget/qf_push_button.h"

namespace {

QString NormalisedColor(const QString& color) {
  if (color.isEmpty()) return color;
  // "FF0000" becomes "#FF0000"; a value already starting with '#' is kept as is.
  return color.startsWith('#') ? color : QStringLiteral("#") + color;
}

}  // namespace

AlertDialog::AlertDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("alert_dialog");
  setMinimumWidth(360);
  setStyleSheet(
      "#alert_dialog { background: white; border: 1px solid #D3D6DB; }"
      "#alert_content { color: #4E5461; font-size: 14px; }"
      "#title_bar_title { font-size: 16px; font-weight: bold; color: #1C1F23; }");
  auto* layout = new QVBoxLayout(GetMainWidget());
  layout->setContentsMargins(20, 8, 20, 20);
  layout->setSpacing(20);
  content_label_ = new QLabel(GetMainWidget());
  content_label_->setObjectName("alert_content");
  content_label_->setWordWrap(true);
  // Plain text, so content is never read as HTML markup.
  content_label_->setTextFormat(Qt::PlainText);
  layout->addWidget(content_label_);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  // The stretch pushes the buttons to the right, negative before positive.
  buttons->addStretch(1);
  negative_button_ = new QFPushButton(GetMainWidget());
  negative_button_->setObjectName("alert_negative");
  negative_button_->setAccessibleName("atg__alert_negative__name");
  // Both buttons start hidden and appear only once given a non-empty text.
  negative_button_->hide();
  buttons->addWidget(negative_button_);
  positive_button_ = new QFPushButton(GetMainWidget());
  positive_button_->setObjectName("alert_positive");
  positive_button_->setAccessibleName("atg__alert_positive__name");
  positive_button_->hide();
  buttons->addWidget(positive_button_);
  layout->addLayout(buttons);
  connect(positive_button_, &QPushButton::clicked, this, [this]() { Answer(framework::kAlertButtonPositive); });
  connect(negative_button_, &QPushButton::clicked, this, [this]() { Answer(framework::kAlertButtonNegative); });
}

AlertDialog::~AlertDialog() = default;

void AlertDialog::SetContent(const QString& content) { content_label_->setText(content); }

void AlertDialog::SetPositiveText(const QString& text) {
  positive_button_->setText(text);
  positive_button_->setVisible(!text.isEmpty());
}

void AlertDialog::SetNegativeText(const QString& text) {
  negative_button_->setText(text);
  negative_button_->setVisible(!text.isEmpty());
}

void AlertDialog::SetPositiveColor(const QString& color) {
  const QString normalised = NormalisedColor(color);
  positive_button_->setStyleSheet(normalised.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(normalised));
}

void AlertDialog::Withdraw() {
  // Set before close so that done() finds the dialog answered and emits nothing.
  answered_ = true;
  close();
}

void AlertDialog::Answer(int button) {
  if (answered_) return;
  // Without auto-dismiss answered_ stays false, so every click emits Answered again and a later
  // close still emits kAlertButtonClosed; with it, the flag is set before close so done() stays
  // silent.
  if (auto_dismiss_) answered_ = true;
  emit Answered(button);
  if (auto_dismiss_) close();
}

void AlertDialog::done(int result) {
  // Closed by the title bar, Escape or the window manager: an answer without a button.
  if (!answered_) {
    answered_ = true;
    emit Answered(framework::kAlertButtonClosed);
  }
  BaseDialog::done(result);
}
