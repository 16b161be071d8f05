/*
 * Builds a fixed-height title strip with a label that takes the spare width and a close button at
 * the right, and lets a left-button drag on the strip move its top-level window. A press records
 * where the cursor sits relative to the window frame, each move places the window by that offset
 * while the left button is held, and any release ends the drag.
 */
#include "ui/dialog/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

TitleBar::TitleBar(QWidget* parent) : QFWidget(parent) {
  setObjectName("title_bar");
  setFixedHeight(kDefaultHeight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 0, 6, 0);
  layout->setSpacing(6);
  title_label_ = new QLabel(this);
  title_label_->setObjectName("title_bar_title");
  title_label_->setAccessibleName("atg__title_bar_title__name");
  // Stretch factor 1 gives the label all spare width, which pushes the close button to the right
  // edge.
  layout->addWidget(title_label_, 1);
  close_button_ = new QToolButton(this);
  close_button_->setObjectName("title_bar_close");
  close_button_->setAccessibleName("atg__title_bar_close__name");
  close_button_->setText(QString::fromUtf8("\u2715"));
  close_button_->setAutoRaise(true);
  close_button_->setCursor(Qt::PointingHandCursor);
  // NoFocus stops a click on the button from taking keyboard focus away from the window's content.
  close_button_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(close_button_);
  connect(close_button_, &QToolButton::clicked, this, &TitleBar::CloseClicked);
}

TitleBar::~TitleBar() = default;

void TitleBar::SetTitle(const QString& title) { title_label_->setText(title); }

QString TitleBar::GetTitle() const { return title_label_->text(); }

void TitleBar::SetCloseButtonVisible(bool visible) { close_button_->setVisible(visible); }

bool TitleBar::IsCloseButtonVisible() const { return !close_button_->isHidden(); }

void TitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    // The offset is measured against the frame's corner, so the grabbed point stays under the
    // cursor: window frame at (100,50) and press at (130,60) give (30,10), and a cursor at
    // (230,160) later puts the window at (200,150).
    drag_offset_ = event->globalPos() - window()->frameGeometry().topLeft();
  }
  QFWidget::mousePressEvent(event);
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
  // The window moves only while a drag started here and the left button is still held.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) window()->move(event->globalPos() - drag_offset_);
  QFWidget::mouseMoveEvent(event);
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
  // Any button's release ends the drag, not only the left one.
  dragging_ = false;
  QFWidget::mouseReleaseEvent(event);
}
