/*
 * Declares QFLabel, a QLabel subclass with QLabel's two constructor forms and nothing more.
 */
#pragma once

#include <QLabel>
#include <QString>

#include "base/host_api.h"

// The host's label.
class HOST_API QFLabel : public QLabel {
  Q_OBJECT

 public:
  explicit QFLabel(QWidget* parent = nullptr);
  explicit QFLabel(const QString& text, QWidget* parent = nullptr);
  ~QFLabel() override;
};
