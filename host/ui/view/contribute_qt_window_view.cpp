/*
 * Drives a window view's lifecycle around the widget AppQTView builds. Activate builds that
 * widget, wraps it in the window CreateWindow returns (or uses it as the window) and installs a
 * CloseWatcher there, so any close of the window reaches OnCloseEvent. Deactivate and Dispose undo
 * this in order, and Dispose deletes the window only when it is a separate frame.
 * MakeExtensionView gets extension views from the extension view service, and the view keeps them
 * by extension id until they are detached.
 */
#include "ui/view/contribute_qt_window_view.h"

#include <QEvent>

#include "base/log/log.h"
#include "framework/extension/extension_impl.h"
#include "framework/extension/extension_view_service.h"
#include "framework/viewmodel/view_model.h"

using base::variant::Variant;

// Tells the view when its window is about to close, however the close was asked for.
class ContributeQTWindowView::CloseWatcher : public QObject {
 public:
  explicit CloseWatcher(ContributeQTWindowView* view) : view_(view) {}
  // The watcher is owned by the window, which can outlive the view; the view calls this so a later
  // close never reaches a destroyed view.
  void Forget() { view_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (view_ && event->type() == QEvent::Close) view_->OnCloseEvent();
    // The base filter lets the close go on: the view is only told and cannot stop it here.
    return QObject::eventFilter(watched, event);
  }

 private:
  ContributeQTWindowView* view_;
};

ContributeQTWindowView::ContributeQTWindowView(int view_model_type, framework::module::IModuleRuntime* runtime)
    : AppQTView(view_model_type, runtime) {}

ContributeQTWindowView::~ContributeQTWindowView() {
  if (close_watcher_) close_watcher_->Forget();
  extension_views_.clear();
  // The window may be a frame around the widget; the base deletes the widget itself.
  if (window_ && window_.data() != widget()) delete window_.data();
}

void ContributeQTWindowView::Activate(const Variant& params, QWidget* parent) {
  // Only the first Activate builds; later calls keep the window and just run OnActivate again with
  // the new params.
  if (!window_) {
    QWidget* widget = GetWidget(parent);
    if (!widget) {
      TLOG(1) << "window view " << GetViewModelType() << " has no widget";
      return;
    }
    window_ = CreateWindow(widget, parent);
    if (!window_) window_ = widget;
    auto* watcher = new CloseWatcher(this);
    // Parented to the window, the watcher is destroyed with it, and close_watcher_'s QPointer then
    // reads null.
    watcher->setParent(window_.data());
    window_->installEventFilter(watcher);
    close_watcher_ = watcher;
  }
  activated_ = true;
  OnActivate(params);
}

void ContributeQTWindowView::Deactivate() {
  if (!activated_) return;
  activated_ = false;
  OnDeactivate();
}

void ContributeQTWindowView::Dispose() {
  // OnDeactivate runs before OnDispose, and only if the view was activated.
  Deactivate();
  OnDispose();
  DetachExtensionViews();
  if (close_watcher_) close_watcher_->Forget();
  close_watcher_.clear();
  QWidget* window = window_.data();
  window_.clear();
  if (window && window != widget()) delete window;
  // The widget goes with the view (or with the window it was part of).
}

QWidget* ContributeQTWindowView::CreateWindow(QWidget* widget, QWidget*) { return widget; }

void ContributeQTWindowView::Show() {
  if (!window_) {
    TLOG(4) << "show before activate, view " << GetViewModelType();
    return;
  }
  window_->show();
  // raise and activateWindow bring an already shown window to the front and give it focus.
  window_->raise();
  window_->activateWindow();
}

void ContributeQTWindowView::Close() {
  // The close event goes through the watcher to OnCloseEvent; the window is not deleted.
  if (window_) window_->close();
}

bool ContributeQTWindowView::IsWindowVisible() const { return window_ && window_->isVisible(); }

std::shared_ptr<AppQTView> ContributeQTWindowView::AttachExtensionView(
    const std::string& contributes_id, const std::shared_ptr<framework::extension::IExtensionInterface>& extension) {
  std::shared_ptr<AppQTView> view = MakeExtensionView(contributes_id, extension, GetModuleRuntime());
  // A view kept under the same extension id is replaced and released by the map; nothing is stored
  // when no view was made.
  if (view) extension_views_[extension->GetExtensionId()] = view;
  return view;
}

std::shared_ptr<AppQTView> ContributeQTWindowView::GetExtensionView(const std::string& extension_id) const {
  auto it = extension_views_.find(extension_id);
  return it == extension_views_.end() ? nullptr : it->second;
}

void ContributeQTWindowView::DetachExtensionViews() {
  std::map<std::string, std::shared_ptr<AppQTView>> views;
  // Swapping first leaves the member empty while the released views are destroyed with the local
  // map.
  views.swap(extension_views_);
}

void ContributeQTWindowView::OnActivate(const Variant&) {}
void ContributeQTWindowView::OnDeactivate() {}
void ContributeQTWindowView::OnCloseEvent() {}
void ContributeQTWindowView::OnDispose() {}

std::shared_ptr<AppQTView> MakeExtensionView(const std::string& contributes_id,
                                             const std::shared_ptr<framework::extension::IExtensionInterface>& extension,
                                             framework::module::IModuleRuntime* runtime) {
  if (!extension) {
    TLOG(1) << "no extension to make a view for in " << contributes_id;
    return nullptr;
  }
  framework::ExtensionInfo info;
  // Only an ExtensionImpl gives its full info; other extensions get default info carrying just
  // their id.
  if (auto* impl = dynamic_cast<framework::extension::ExtensionImpl*>(extension.get())) info = impl->extension_info();
  info.extension_id = extension->GetExtensionId();
  std::shared_ptr<framework::IView> made = framework::GetExtensionViewService()->CreateView(contributes_id, info);
  if (!made) return nullptr;
  std::shared_ptr<AppQTView> view = std::dynamic_pointer_cast<AppQTView>(made);
  if (!view) {
    TLOG(4) << "view of " << info.extension_id << " is not a desktop view";
    return nullptr;
  }
  // A runtime the view factory already gave is kept.
  if (!view->GetModuleRuntime()) view->SetModuleRuntime(runtime);
  if (std::shared_ptr<framework::ViewModel> view_model = extension->GetViewModel()) view->SetViewModel(view_model);
  return view;
}
