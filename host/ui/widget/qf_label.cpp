/*
 * QFLabel adds nothing to QLabel; its constructors only forward arguments.
 */
#include "ui/widget/qf_label.h"

QFLabel::QFLabel(QWidget* parent) : QLabel(parent) {}

QFLabel::QFLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QFLabel::~QFLabel() = default;
