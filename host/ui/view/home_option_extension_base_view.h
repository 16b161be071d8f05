#pragma once

#include <QPointer>
#include <QString>

#include "base/host_api.h"
#include "ui/view/app_qt_view.h"
#include "ui/view/home_option_button.h"

// The view of one option of the home navigation: a frame holding a HomeOptionButton.
// Subclasses dress the button in BuildFrame (call the base first), bind their view model in
// OnViewModelBound, and answer OnOptionClicked.
class HOST_API HomeOptionExtensionBaseView : public AppQTView {
 public:
  explicit HomeOptionExtensionBaseView(int view_model_type = 0,
                                       framework::module::IModuleRuntime* runtime = nullptr);
  ~HomeOptionExtensionBaseView() override;

  // The option's button (already during BuildFrame); null before the widget is built or after it is gone.
  HomeOptionButton* GetOptionButton() const;
  void SetOptionText(const QString& text);
  QString GetOptionText() const;

 protected:
  // Makes the frame ("home_option_frame") with its button ("home_option_button") and runs BuildFrame.
  QWidget* CreateWidget(QWidget* parent) override;
  // The frame and its button exist. The base does nothing more.
  virtual void BuildFrame(QWidget* frame);
  // The option's button was clicked. The base does nothing.
  virtual void OnOptionClicked();
  // The button's menu part was clicked. The base does nothing.
  virtual void OnOptionMenuClicked();

 private:
  QPointer<HomeOptionButton> button_;
};
