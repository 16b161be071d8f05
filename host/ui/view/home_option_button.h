#pragma once

#include <QString>
#include <QToolButton>

#include "base/host_api.h"

class QEvent;
class QMouseEvent;

// The button of one home-navigation option: an icon with its text under it, icons for the normal,
// hovered and pressed states (resource paths), and a menu part at its side that can be hidden.
class HOST_API HomeOptionButton : public QToolButton {
  Q_OBJECT

 public:
  enum class IconState { kNormal, kHover, kPressed };

  explicit HomeOptionButton(QWidget* parent = nullptr);
  ~HomeOptionButton() override;

  void SetIconPaths(const QString& normal, const QString& hover, const QString& pressed);
  // The resource path of the icon shown now (empty when none was given).
  QString CurrentIconPath() const;
  IconState icon_state() const { return state_; }

  // The menu part: the arrow at the button's side; pressing it emits MenuPartClicked.
  void SetMenuPartVisible(bool visible);
  bool IsMenuPartVisible() const;

 signals:
  void MenuPartClicked();

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetIconState(IconState state);

  QString normal_path_;
  QString hover_path_;
  QString pressed_path_;
  IconState state_ = IconState::kNormal;
};
