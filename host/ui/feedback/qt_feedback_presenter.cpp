/*
 * Presents alerts, toasts and loading overlays as Qt widgets over an anchor window. Alerts are
 * keyed by alert id and overlays by context id in maps of QPointer, so an entry whose widget was
 * deleted reads as null rather than dangling. Showing an alert under an id already in use
 * withdraws the earlier one first. At most one toast exists at a time: a new toast deletes the old
 * one, and each toast deletes itself after its clamped duration. The destructor withdraws live
 * alerts and deletes the toast and the overlays.
 */
#include "ui/feedback/qt_feedback_presenter.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "base/log/log.h"
#include "ui/dialog/alert_dialog.h"
#include "ui/widget/qf_widget.h"

namespace {

// Toast durations are clamped to this range, so 100 ms becomes 500 and 120000 ms becomes 60000.
constexpr int kMinToastMs = 500;
constexpr int kMaxToastMs = 60000;

// Keeps an overlay covering its parent window as the window resizes.
class LoadingOverlay : public QFWidget {
 public:
  // With a parent, the overlay is a child covering the parent's whole rect and follows its resizes
  // through the event filter; without one it becomes its own frameless, always-on-top tool window
  // of 200x120.
  LoadingOverlay(const QString& text, QWidget* parent) : QFWidget(parent) {
    setObjectName("loading_overlay");
    // This lets DisposeLoading's close() delete the overlay, which turns its QPointer in loadings_
    // to null.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(
        "#loading_overlay { background: rgba(255, 255, 255, 160); }"
        "#loading_text { background: rgba(28, 31, 35, 200); color: white; border-radius: 6px;"
        " padding: 12px 20px; font-size: 14px; }");
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setObjectName("loading_text");
    label_->setAccessibleName("atg__loading_text__name");
    layout->addWidget(label_, 0, Qt::AlignCenter);
    SetText(text);
    if (parent) {
      parent->installEventFilter(this);
      setGeometry(parent->rect());
    } else {
      setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
      resize(200, 120);
    }
  }

  // An empty text falls back to a default loading text, so the label is never blank.
  void SetText(const QString& text) { label_->setText(text.isEmpty() ? QStringLiteral("Loading\u2026") : text); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the parent's resizes are acted on; every event is still handed to the base class
    // filter.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QFWidget::eventFilter(watched, event);
  }

 private:
  QLabel* label_;
};

}  // namespace

QtFeedbackPresenter::QtFeedbackPresenter() = default;

QtFeedbackPresenter::~QtFeedbackPresenter() {
  for (auto& entry : alerts_) {
    // Entries whose dialog is already gone read as null and are skipped.
    if (entry.second) entry.second->Withdraw();
  }
  delete toast_.data();
  for (auto& entry : loadings_) delete entry.second.data();
}

void QtFeedbackPresenter::SetAnchorWindow(QWidget* window) { anchor_ = window; }

QWidget* QtFeedbackPresenter::Anchor() const {
  // The active window comes first, so feedback appears over the window the user is in; anchor_ is
  // only the fallback and is null once that window is deleted.
  if (QWidget* active = QApplication::activeWindow()) return active;
  return anchor_.data();
}

void QtFeedbackPresenter::ShowAlert(const framework::AlertRequest& alert) {
  // An id that is already shown loses its earlier dialog before the new one is made.
  DisposeAlert(alert.alert_id);
  auto* dialog = new AlertDialog(Anchor());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (alert.top_most) dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog->SetTitle(QString::fromStdString(alert.title));
  dialog->SetContent(QString::fromStdString(alert.content));
  dialog->SetPositiveText(QString::fromStdString(alert.positive_text));
  dialog->SetNegativeText(QString::fromStdString(alert.negative_text));
  dialog->SetPositiveColor(QString::fromStdString(alert.positive_color));
  dialog->SetAutoDismiss(alert.auto_dismiss);
  // Copied out of the request because the lambda runs long after the request is gone.
  const uint32_t alert_id = alert.alert_id;
  const base::variant::Variant params = alert.params;
  const bool auto_dismiss = alert.auto_dismiss;
  // The dialog is also the connection's context, so the connection ends when the dialog is
  // deleted.
  QObject::connect(dialog, &AlertDialog::Answered, dialog, [this, alert_id, params, dialog, auto_dismiss](int button) {
    // A dialog that stays open after a button keeps its entry so DisposeAlert can still close it.
    if (auto_dismiss || button == framework::kAlertButtonClosed) {
      auto it = alerts_.find(alert_id);
      // Comparing with dialog keeps a newer dialog under the same id from losing its entry when an
      // older dialog answers.
      if (it != alerts_.end() && it->second == dialog) alerts_.erase(it);
    }
    framework::AnswerAlert(alert_id, button, params);
  });
  alerts_[alert_id] = dialog;
  TLOG(6) << "alert " << alert_id << " shown";
  dialog->show();
}

void QtFeedbackPresenter::DisposeAlert(uint32_t alert_id) {
  auto it = alerts_.find(alert_id);
  if (it == alerts_.end()) return;
  // Taken before the entry is erased; erasing first means anything reached from Withdraw finds no
  // entry for this id.
  QPointer<AlertDialog> dialog = it->second;
  alerts_.erase(it);
  if (dialog) dialog->Withdraw();
}

void QtFeedbackPresenter::ShowToast(const std::string& text, int duration_ms, int, const framework::Context&) {
  // Empty text shows nothing and leaves any current toast on screen.
  if (text.empty()) {
    TLOG(1) << "toast without text";
    return;
  }
  // Deletes the previous toast if it is still alive.
  delete toast_.data();
  QWidget* anchor = Anchor();
  auto* toast = new QLabel(QString::fromStdString(text), anchor);
  toast->setObjectName("toast");
  toast->setAccessibleName("atg__toast__name");
  toast->setStyleSheet(
      "#toast { background: rgba(28, 31, 35, 220); color: white; border-radius: 6px; padding: 10px 16px;"
      " font-size: 14px; }");
  // Clicks pass through the toast to the widgets beneath it.
  toast->setAttribute(Qt::WA_TransparentForMouseEvents);
  toast->setWordWrap(true);
  toast->setMaximumWidth(360);
  toast->adjustSize();
  if (anchor) {
    // Centred in anchor coordinates: an 800x600 anchor and a 300x40 toast give (250,280).
    toast->move((anchor->width() - toast->width()) / 2, (anchor->height() - toast->height()) / 2);
  } else {
    // Without an anchor the toast becomes its own frameless top-level window.
    toast->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  }
  toast->show();
  toast->raise();
  toast_ = toast;
  // The toast is the timer's context: a toast replaced earlier takes its timer with it.
  QTimer::singleShot(qBound(kMinToastMs, duration_ms, kMaxToastMs), toast, &QObject::deleteLater);
}

void QtFeedbackPresenter::ShowLoading(const std::string& text, const framework::Context& context) {
  auto it = loadings_.find(context.id);
  // One overlay per context id: a live one only gets the new text, while an entry whose overlay
  // was deleted is replaced below.
  if (it != loadings_.end() && it->second) {
    // The cast holds because ShowLoading is the only place that puts overlays in loadings_, and it
    // puts only LoadingOverlay there.
    static_cast<LoadingOverlay*>(it->second.data())->SetText(QString::fromStdString(text));
    return;
  }
  auto* overlay = new LoadingOverlay(QString::fromStdString(text), Anchor());
  loadings_[context.id] = overlay;
  overlay->show();
  overlay->raise();
}

void QtFeedbackPresenter::DisposeLoading(const framework::Context& context) {
  auto it = loadings_.find(context.id);
  if (it == loadings_.end()) return;
  QPointer<QWidget> overlay = it->second;
  loadings_.erase(it);
  // close() deletes the overlay because of WA_DeleteOnClose.
  if (overlay) overlay->close();
}

AlertDialog* QtFeedbackPresenter::GetAlertDialog(uint32_t alert_id) const {
  auto it = alerts_.find(alert_id);
  // Also null when the id is known but its dialog was deleted.
  return it == alerts_.end() ? nullptr : it->second.data();
}

QWidget* QtFeedbackPresenter::GetLoading(uint64_t context_id) const {
  auto it = loadings_.find(context_id);
  return it == loadings_.end() ? nullptr : it->second.data();
}
