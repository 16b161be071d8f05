#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "framework/viewmodel/view.h"

namespace framework {
class ViewModel;
namespace module {
class IModuleRuntime;
}
}  // namespace framework

// A desktop view: one widget bound to one view model through its property and command ids.
//
// The view model is either handed in (SetViewModel: an extension's, or one a controller made) or,
// when the widget is built without one, built by id through the module runtime's view-model
// provider. Building the widget binds the view: OnViewModelBound runs (bind the property ids
// there), then the view attaches itself to the view model, which runs the view model's view hooks.
//
// Everything the view set up ends with its widget: when the widget is destroyed (by its Qt parent
// or with the view), the view detaches from its view model (ending the view model's recorded
// subscriptions when it was the last view), drops its property bindings and ends its own model
// subscriptions. The view deletes a widget that still exists when the view itself is destroyed.
//
// Held by shared_ptr (extension-view factories make them so). UI thread only.
class HOST_API AppQTView : public framework::IView, public std::enable_shared_from_this<AppQTView> {
 public:
  using PropertyCallback = std::function<void(const base::variant::Variant& value)>;

  explicit AppQTView(int view_model_type = 0, framework::module::IModuleRuntime* runtime = nullptr);
  ~AppQTView() override;
  AppQTView(const AppQTView&) = delete;
  AppQTView& operator=(const AppQTView&) = delete;

  // The view-model id built when no view model was handed in.
  int GetViewModelType() const { return view_model_type_; }
  void SetViewModelType(int view_model_type) { view_model_type_ = view_model_type; }
  // The runtime whose view-model provider builds that view model.
  framework::module::IModuleRuntime* GetModuleRuntime() const { return runtime_; }
  void SetModuleRuntime(framework::module::IModuleRuntime* runtime) { runtime_ = runtime; }

  // Binds to view_model (null unbinds). Once the widget exists, the old binding ends and the new
  // one is made at once; before that, the widget's construction binds it.
  void SetViewModel(std::shared_ptr<framework::ViewModel> view_model);
  std::shared_ptr<framework::ViewModel> GetViewModel() const { return view_model_; }
  template <typename T>
  std::shared_ptr<T> GetViewModelAs() const {
    return std::dynamic_pointer_cast<T>(view_model_);
  }

  // The view's widget, built (CreateWidget with parent) and bound on the first call; a later call
  // returns the same widget and ignores parent. Null once the widget has been destroyed.
  QWidget* GetWidget(QWidget* parent = nullptr);
  // The widget if it has been built and still exists; never builds.
  QWidget* widget() const { return widget_.data(); }
  bool IsBound() const { return bound_; }

  // Runs callback on every set of prop_id (also of an equal value or null). One callback per id:
  // a second binding replaces the first.
  void BindProperty(int prop_id, PropertyCallback callback);
  void UnbindProperty(int prop_id);
  bool IsPropertyBound(int prop_id) const;

  // Hands the command to the view model. False (logged at level 4) without one.
  bool SendCommand(int command, const base::variant::Variant& args = base::variant::Variant());

  // Subscribes this view to a model event; the subscription ends with the widget (or the view).
  void SubscribeModelEvent(const std::shared_ptr<framework::ModelImpl>& model, int event_id,
                           framework::ModelEventCallback callback);

  // framework::IView: dispatches to the bound callback, the stateful-data hook, or
  // OnViewPropertyChanged for ids nobody bound.
  void OnPropertyChanged(int prop_id, const base::variant::Variant& value) override;

 protected:
  // Makes the widget. The base makes an empty QFWidget.
  virtual QWidget* CreateWidget(QWidget* parent);
  // The view model is set and the widget exists: bind property ids here. Runs before the view
  // attaches, so values the view model sets while attaching already reach the bindings.
  virtual void OnViewModelBound();
  // A property no callback is bound to. The base ignores it.
  virtual void OnViewPropertyChanged(int prop_id, const base::variant::Variant& value);
  // The view model's stateful data ({"state", "data"} under StatefulViewModel's property) changed,
  // unless that property was bound explicitly. The base ignores it.
  virtual void OnViewStatefulChanged(int state, const base::variant::Variant& data);
  // The widget is being destroyed by someone else than the view; bindings are still in place.
  // The base does nothing.
  virtual void OnWidgetDestroyed();

  // A weak reference to this view typed as the caller's class, for callbacks that may outlive it.
  // Empty while no shared_ptr owns the view.
  template <typename T>
  std::weak_ptr<T> WeakSelf(T* self) {
    std::shared_ptr<AppQTView> locked = weak_from_this().lock();
    if (!locked) return std::weak_ptr<T>();
    return std::weak_ptr<T>(std::shared_ptr<T>(locked, self));
  }

 private:
  struct Subscription {
    std::weak_ptr<framework::ModelImpl> model;
  };

  void Bind();
  void Unbind();
  void HandleWidgetDestroyed();
  std::shared_ptr<framework::ViewModel> ObtainViewModel();

  int view_model_type_;
  framework::module::IModuleRuntime* runtime_;
  std::shared_ptr<framework::ViewModel> view_model_;
  QPointer<QWidget> widget_;
  QMetaObject::Connection destroyed_connection_;
  bool widget_built_ = false;
  bool bound_ = false;
  std::map<int, std::shared_ptr<PropertyCallback>> bindings_;
  std::vector<Subscription> subscriptions_;
  // Expires with the view: lets Bind notice that a subclass hook destroyed it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
