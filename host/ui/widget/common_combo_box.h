#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

#include "base/host_api.h"

// The host's drop-down: filled from a list in one call, with a tooltip that shows only while it
// is disabled.
class HOST_API CommonComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CommonComboBox(QWidget* parent = nullptr);
  ~CommonComboBox() override;

  // Replaces the items and selects current (clamped; -1 for none) without emitting index changes.
  void InitCombox(const QStringList& items, int current);
  void SetDisableTooltip(const QString& tooltip);
  QString GetDisableTooltip() const { return disable_tooltip_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateTooltip();

  QString disable_tooltip_;
  QString enabled_tooltip_;
};
