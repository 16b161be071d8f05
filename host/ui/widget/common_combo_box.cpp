/*
 * Fills the drop-down silently and switches its tooltip with the enabled state once a disabled
 * tooltip is set.
 */
#include "ui/widget/common_combo_box.h"

#include <QEvent>
#include <QSignalBlocker>

CommonComboBox::CommonComboBox(QWidget* parent) : QComboBox(parent) {}

CommonComboBox::~CommonComboBox() = default;

void CommonComboBox::InitCombox(const QStringList& items, int current) {
  const QSignalBlocker blocker(this);
  clear();
  addItems(items);
  if (items.isEmpty() || current < 0) {
    setCurrentIndex(-1);
  } else {
    // Clamped to the last item: three items with current 5 select index 2.
    setCurrentIndex(qMin(current, items.size() - 1));
  }
}

void CommonComboBox::SetDisableTooltip(const QString& tooltip) {
  // The enabled tooltip is captured only on the first set while enabled, so later calls keep it.
  if (disable_tooltip_.isEmpty() && isEnabled()) enabled_tooltip_ = toolTip();
  disable_tooltip_ = tooltip;
  UpdateTooltip();
}

void CommonComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) UpdateTooltip();
  QComboBox::changeEvent(event);
}

void CommonComboBox::UpdateTooltip() {
  // Without a disabled tooltip the widget's own tooltip is left alone.
  if (disable_tooltip_.isEmpty()) return;
  if (isEnabled()) {
    setToolTip(enabled_tooltip_);
  } else {
    setToolTip(disable_tooltip_);
  }
}
