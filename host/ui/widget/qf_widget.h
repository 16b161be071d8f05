#pragma once

#include <QWidget>

#include "base/host_api.h"

// The host's plain widget; style sheets apply to it (it paints its background).
class HOST_API QFWidget : public QWidget {
  Q_OBJECT

 public:
  explicit QFWidget(QWidget* parent = nullptr);
  ~QFWidget() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
