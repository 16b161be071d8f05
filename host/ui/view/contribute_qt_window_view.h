#pragma once

#include <map>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "ui/view/app_qt_view.h"

namespace framework::extension {
class IExtensionInterface;
}

// A view shown as a window of its own (a page behind a route) that may host views of extensions
// contributed into it.
//
// Lifecycle, as its controller drives it: Activate (builds the widget and the window, then
// OnActivate), Show / Close, Deactivate (OnDeactivate), Dispose (OnDispose, extension views
// released, window destroyed). Closing the window by the user or by Close runs OnCloseEvent first.
class HOST_API ContributeQTWindowView : public AppQTView {
 public:
  explicit ContributeQTWindowView(int view_model_type = 0, framework::module::IModuleRuntime* runtime = nullptr);
  ~ContributeQTWindowView() override;

  // Builds widget and window on the first call (parent: the window's parent), then OnActivate.
  void Activate(const base::variant::Variant& params = base::variant::Variant(), QWidget* parent = nullptr);
  void Deactivate();
  void Dispose();
  bool IsActivated() const { return activated_; }

  // The top-level window; null before Activate and after Dispose.
  QWidget* GetWindow() const { return window_.data(); }
  void Show();
  // Closes the window (OnCloseEvent runs); it stays built until Dispose.
  void Close();
  bool IsWindowVisible() const;

  // Makes the registered view of an extension contributed into contributes_id, binds it to the
  // extension's view model and keeps it under the extension's id (replacing a previous one).
  // Null (logged at level 4) when no view is registered for it.
  std::shared_ptr<AppQTView> AttachExtensionView(const std::string& contributes_id,
                                                 const std::shared_ptr<framework::extension::IExtensionInterface>& extension);
  // Null when none is kept under the id.
  std::shared_ptr<AppQTView> GetExtensionView(const std::string& extension_id) const;
  const std::map<std::string, std::shared_ptr<AppQTView>>& extension_views() const { return extension_views_; }
  void DetachExtensionViews();

 protected:
  // The window around the built widget. The base shows the widget itself as the window.
  virtual QWidget* CreateWindow(QWidget* widget, QWidget* parent);
  virtual void OnActivate(const base::variant::Variant& params);
  virtual void OnDeactivate();
  // The window is about to close. The base does nothing.
  virtual void OnCloseEvent();
  virtual void OnDispose();

 private:
  class CloseWatcher;

  QPointer<QWidget> window_;
  // Owned by the window.
  QPointer<CloseWatcher> close_watcher_;
  std::map<std::string, std::shared_ptr<AppQTView>> extension_views_;
  bool activated_ = false;
};

// The registered view of an extension contributed into contributes_id (ExtensionViewService), bound
// to the extension's view model and given runtime when it has none. Null (logged at level 4)
// when no view is registered, or when the registered view is not a desktop view.
HOST_API std::shared_ptr<AppQTView> MakeExtensionView(
    const std::string& contributes_id, const std::shared_ptr<framework::extension::IExtensionInterface>& extension,
    framework::module::IModuleRuntime* runtime = nullptr);
