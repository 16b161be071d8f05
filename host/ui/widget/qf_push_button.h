#pragma once

#include <QPushButton>
#include <QString>

#include "base/host_api.h"

// The host's push button (pointing-hand cursor, no focus frame).
class HOST_API QFPushButton : public QPushButton {
  Q_OBJECT

 public:
  explicit QFPushButton(QWidget* parent = nullptr);
  explicit QFPushButton(const QString& text, QWidget* parent = nullptr);
  ~QFPushButton() override;
};
