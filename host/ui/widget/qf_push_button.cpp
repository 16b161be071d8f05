/*
 * Host push buttons show a pointing-hand cursor and never take focus; the text-less constructor
 * delegates.
 */
#include "ui/widget/qf_push_button.h"

QFPushButton::QFPushButton(QWidget* parent) : QFPushButton(QString(), parent) {}

QFPushButton::QFPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QFPushButton::~QFPushButton() = default;
