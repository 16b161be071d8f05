/*
 * A frameless QDialog whose vertical frame layout stacks a replaceable TitleBar over a main widget
 * for content. The title bar's CloseClicked is wired to reject, and SetTitleBar wires a new bar
 * the same way.
 */
#include "ui/dialog/base_dialog.h"

#include <QVBoxLayout>

#include "base/log/log.h"
#include "ui/dialog/title_bar.h"
#include "ui/widget/qf_widget.h"

BaseDialog::BaseDialog(QWidget* parent, const std::string& module_name)
    : QDialog(parent), module_name_(module_name) {
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Dialog);
  setObjectName("base_dialog");
  frame_layout_ = new QVBoxLayout(this);
  frame_layout_->setContentsMargins(0, 0, 0, 0);
  frame_layout_->setSpacing(0);
  title_bar_ = new TitleBar(this);
  frame_layout_->addWidget(title_bar_);
  main_widget_ = new QFWidget(this);
  main_widget_->setObjectName("dialog_main_widget");
  // Stretch 1 gives the main widget all the height the title bar does not take.
  frame_layout_->addWidget(main_widget_, 1);
  ConnectTitleBar();
}

BaseDialog::~BaseDialog() = default;

void BaseDialog::ShowTitleBar(bool show) { title_bar_->setVisible(show); }

// isHidden reflects the setting even before the dialog is shown, where isVisible would report
// false.
bool BaseDialog::IsTitleBarShown() const { return !title_bar_->isHidden(); }

void BaseDialog::SetTitle(const QString& title) {
  title_bar_->SetTitle(title);
  setWindowTitle(title);
}

QString BaseDialog::GetTitle() const { return title_bar_->GetTitle(); }

void BaseDialog::SetTitleBar(TitleBar* title_bar) {
  // The soft assert fires only for a null bar; passing the current bar returns quietly.
  if (!title_bar || title_bar == title_bar_) {
    HOST_SOFT_ASSERT(title_bar);
    return;
  }
  const bool shown = IsTitleBarShown();
  title_bar->setParent(this);
  // replaceWidget returns the layout item that held the old bar, which is deleted here; the old
  // bar itself is deleted next.
  delete frame_layout_->replaceWidget(title_bar_, title_bar);
  delete title_bar_;
  title_bar_ = title_bar;
  title_bar_->setVisible(shown);
  ConnectTitleBar();
}

void BaseDialog::ConnectTitleBar() { connect(title_bar_, &TitleBar::CloseClicked, this, &QDialog::reject); }
