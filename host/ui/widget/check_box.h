/*
 * Declares the host's check box, a QCheckBox with QCheckBox's two constructor forms.
 */
#pragma once

#include <QCheckBox>
#include <QString>

#include "base/host_api.h"

// The host's check box.
class HOST_API CheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit CheckBox(QWidget* parent = nullptr);
  explicit CheckBox(const QString& text, QWidget* parent = nullptr);
  ~CheckBox() override;
};
