#include "ui/widget/qf_widget.h"

#include <QPainter>
#include <QStyleOption>

QFWidget::QFWidget(QWidget* parent) : QWidget(parent) {}

QFWidget::~QFWidget() = default;

void QFWidget::paintEvent(QPaintEvent*) {
  // A plain QWidget subclass ignores "background" in style sheets unless it paints through the style.
  QStyleOption option;
  option.initFrom(this);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
