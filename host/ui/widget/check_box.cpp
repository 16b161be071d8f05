/*
 * Host check boxes show a pointing-hand cursor, whichever constructor builds them.
 */
#include "ui/widget/check_box.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

CheckBox::~CheckBox() = default;
