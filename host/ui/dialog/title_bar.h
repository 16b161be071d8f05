#pragma once

#include <QPoint>
#include <QString>

#include "base/host_api.h"
#include "ui/widget/qf_widget.h"

class QLabel;
class QToolButton;
class QMouseEvent;

// The strip at the top of a frameless window: its title and a close button. Dragging it moves
// the window.
class HOST_API TitleBar : public QFWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultHeight = 32;

  explicit TitleBar(QWidget* parent = nullptr);
  ~TitleBar() override;

  void SetTitle(const QString& title);
  QString GetTitle() const;
  void SetCloseButtonVisible(bool visible);
  bool IsCloseButtonVisible() const;

  QLabel* title_label() const { return title_label_; }
  QToolButton* close_button() const { return close_button_; }

 signals:
  void CloseClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* title_label_;
  QToolButton* close_button_;
  bool dragging_ = false;
  QPoint drag_offset_;
};
