/*
 * Builds the option's widget: a frame with a zero-margin vertical layout holding one horizontally
 * centred HomeOptionButton. The button's click and menu-part signals are routed to the view's
 * virtual handlers before subclasses dress the frame in BuildFrame.
 */
#include "ui/view/home_option_extension_base_view.h"

#include <QVBoxLayout>

#include "ui/widget/qf_widget.h"

HomeOptionExtensionBaseView::HomeOptionExtensionBaseView(int view_model_type,
                                                         framework::module::IModuleRuntime* runtime)
    : AppQTView(view_model_type, runtime) {}

HomeOptionExtensionBaseView::~HomeOptionExtensionBaseView() = default;

QWidget* HomeOptionExtensionBaseView::CreateWidget(QWidget* parent) {
  auto* frame = new QFWidget(parent);
  frame->setObjectName("home_option_frame");
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* button = new HomeOptionButton(frame);
  button->setObjectName("home_option_button");
  button->setAccessibleName("atg__home_option_button__name");
  layout->addWidget(button, 0, Qt::AlignHCenter);
  // Set before BuildFrame so GetOptionButton already works there.
  button_ = button;
  // The click handler runs in the view; the connection ends with the button.
  QObject::connect(button, &QToolButton::clicked, button, [this]() { OnOptionClicked(); });
  QObject::connect(button, &HomeOptionButton::MenuPartClicked, button, [this]() { OnOptionMenuClicked(); });
  // BuildFrame runs after the connections, so a subclass can add its own to the same button.
  BuildFrame(frame);
  return frame;
}

HomeOptionButton* HomeOptionExtensionBaseView::GetOptionButton() const { return button_.data(); }

void HomeOptionExtensionBaseView::SetOptionText(const QString& text) {
  // With the button gone, text is neither set nor read, and GetOptionText returns an empty string.
  if (HomeOptionButton* button = GetOptionButton()) button->setText(text);
}

QString HomeOptionExtensionBaseView::GetOptionText() const {
  HomeOptionButton* button = GetOptionButton();
  return button ? button->text() : QString();
}

void HomeOptionExtensionBaseView::BuildFrame(QWidget*) {}
void HomeOptionExtensionBaseView::OnOptionClicked() {}
void HomeOptionExtensionBaseView::OnOptionMenuClicked() {}
