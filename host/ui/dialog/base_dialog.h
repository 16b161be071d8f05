#pragma once

#include <string>

#include <QDialog>
#include <QString>

#include "base/host_api.h"

class QVBoxLayout;
class QWidget;
class TitleBar;

// A frameless dialog: a TitleBar (title, close button, drag to move) above the main widget, which
// holds the dialog's own content (give it a layout, or add to main_layout()). The close button
// rejects the dialog.
class HOST_API BaseDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BaseDialog(QWidget* parent = nullptr, const std::string& module_name = std::string());
  ~BaseDialog() override;

  const std::string& module_name() const { return module_name_; }

  void ShowTitleBar(bool show);
  bool IsTitleBarShown() const;
  void SetTitle(const QString& title);
  QString GetTitle() const;
  TitleBar* GetTitleBar() const { return title_bar_; }
  // Replaces the title bar (the dialog takes ownership); the close button keeps rejecting.
  void SetTitleBar(TitleBar* title_bar);

  // Where the content goes ("dialog_main_widget"), below the title bar.
  QWidget* GetMainWidget() const { return main_widget_; }

 private:
  void ConnectTitleBar();

  std::string module_name_;
  QVBoxLayout* frame_layout_;
  TitleBar* title_bar_;
  QWidget* main_widget_;
};
