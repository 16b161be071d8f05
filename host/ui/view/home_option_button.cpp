/*
 * Keeps the option button's icon in step with the mouse: enter, leave, press and release each set
 * a state, and SetIconState loads the pixmap for that state's path, falling back to the normal
 * path. The side arrow, when shown, emits MenuPartClicked when it is pressed on a button without a
 * menu or when an action of the menu is chosen.
 */
#include "ui/view/home_option_button.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

#include "ui/util/tr_qt_ui_util.h"

HomeOptionButton::HomeOptionButton(QWidget* parent) : QToolButton(parent) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(48, 48));
  setAttribute(Qt::WA_Hover);
  // MenuButtonPopup draws the separate arrow part.
  SetMenuPartVisible(true);
  connect(this, &QToolButton::triggered, this, [this](QAction*) { emit MenuPartClicked(); });
}

HomeOptionButton::~HomeOptionButton() = default;

void HomeOptionButton::SetIconPaths(const QString& normal, const QString& hover, const QString& pressed) {
  normal_path_ = normal;
  hover_path_ = hover;
  pressed_path_ = pressed;
  SetIconState(state_);
}

QString HomeOptionButton::CurrentIconPath() const {
  switch (state_) {
    case IconState::kHover:
      return hover_path_.isEmpty() ? normal_path_ : hover_path_;
    case IconState::kPressed:
      return pressed_path_.isEmpty() ? normal_path_ : pressed_path_;
    case IconState::kNormal:
      break;
  }
  return normal_path_;
}

void HomeOptionButton::SetMenuPartVisible(bool visible) {
  setPopupMode(visible ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
  // Showing or hiding the arrow changes the button's size hint, so the layout must ask again.
  updateGeometry();
  update();
}

bool HomeOptionButton::IsMenuPartVisible() const { return popupMode() == QToolButton::MenuButtonPopup; }

void HomeOptionButton::enterEvent(QEvent* event) {
  QToolButton::enterEvent(event);
  // Re-entering while the button is still held down shows the pressed icon.
  SetIconState(isDown() ? IconState::kPressed : IconState::kHover);
}

void HomeOptionButton::leaveEvent(QEvent* event) {
  QToolButton::leaveEvent(event);
  SetIconState(IconState::kNormal);
}

void HomeOptionButton::mousePressEvent(QMouseEvent* event) {
  if (IsMenuPartVisible() && event->button() == Qt::LeftButton) {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QRect menu_rect = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
    // Only a left press on the arrow of a button without a menu is taken here; the base never sees
    // it, so the button is not pressed down.
    if (menu_rect.contains(event->pos()) && !menu()) {
      // Without a menu of its own the arrow is a plain second action.
      emit MenuPartClicked();
      event->accept();
      return;
    }
  }
  QToolButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) SetIconState(IconState::kPressed);
}

void HomeOptionButton::mouseReleaseEvent(QMouseEvent* event) {
  QToolButton::mouseReleaseEvent(event);
  // Released outside the button, it returns to the normal icon.
  SetIconState(rect().contains(event->pos()) ? IconState::kHover : IconState::kNormal);
}

void HomeOptionButton::SetIconState(IconState state) {
  state_ = state;
  const QString path = CurrentIconPath();
  if (path.isEmpty()) return;
  const QPixmap pixmap = TRQtUiUtil::GetHdpiImage(path, devicePixelRatioF());
  // A path that fails to load keeps the previous icon, though state_ has already changed.
  if (!pixmap.isNull()) setIcon(QIcon(pixmap));
}
