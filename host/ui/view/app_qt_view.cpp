/*
 * Base view that makes its widget once, fetches a view model from the runtime's provider when none
 * was set, and binds the two. A bound view attaches to the view model and gets its property
 * changes, each routed to a callback set with BindProperty, else to the stateful hook, else to
 * OnViewPropertyChanged. Binding needs both a widget and a view model; Unbind detaches, drops
 * callbacks and unsubscribes model events, and runs when the view model is replaced, the widget is
 * destroyed or the view is deleted. Subclasses supply CreateWidget and the On hooks.
 */
#include "ui/view/app_qt_view.h"

#include "base/log/log.h"
#include "framework/module/module_runtime.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "framework/viewmodel/stateful_view_model.h"
#include "framework/viewmodel/view_model.h"
#include "ui/widget/qf_widget.h"

using base::variant::Variant;

AppQTView::AppQTView(int view_model_type, framework::module::IModuleRuntime* runtime)
    : view_model_type_(view_model_type), runtime_(runtime) {}

AppQTView::~AppQTView() {
  // Disconnected first so deleting the widget below does not call HandleWidgetDestroyed on a view
  // being destroyed.
  QObject::disconnect(destroyed_connection_);
  Unbind();
  delete widget_.data();
}

void AppQTView::SetViewModel(std::shared_ptr<framework::ViewModel> view_model) {
  // The same view model again keeps the current binding and its callbacks.
  if (view_model == view_model_) return;
  Unbind();
  view_model_ = std::move(view_model);
  // Without a widget, binding waits for GetWidget.
  if (widget_) Bind();
}

QWidget* AppQTView::GetWidget(QWidget* parent) {
  // The flag is set before CreateWidget, so a failed creation is not retried, and after the widget
  // is destroyed later calls return null.
  if (widget_built_) return widget_.data();
  widget_built_ = true;
  QWidget* widget = CreateWidget(parent);
  if (!widget) {
    TLOG(1) << "view of view model " << view_model_type_ << " made no widget";
    return nullptr;
  }
  widget_ = widget;
  destroyed_connection_ = QObject::connect(widget, &QObject::destroyed, [this]() { HandleWidgetDestroyed(); });
  if (!view_model_) view_model_ = ObtainViewModel();
  Bind();
  return widget_.data();
}

std::shared_ptr<framework::ViewModel> AppQTView::ObtainViewModel() {
  // Type 0 means no view model is fetched.
  if (view_model_type_ == 0) return nullptr;
  framework::ViewModelProviderBaseImpl* provider = runtime_ ? runtime_->GetViewModelProvider() : nullptr;
  if (!provider) {
    TLOG(4) << "no view-model provider for view model " << view_model_type_;
    return nullptr;
  }
  std::shared_ptr<framework::ViewModel> view_model = provider->BuildViewModel(view_model_type_);
  if (!view_model) TLOG(3) << "view model " << view_model_type_ << " was not built";
  return view_model;
}

void AppQTView::Bind() {
  if (bound_ || !view_model_ || !widget_) return;
  bound_ = true;
  // Copies are taken because OnViewModelBound may delete the view or replace the view model; an
  // expired alive_ shows the view is gone, and a new view model is attached by the Bind that
  // SetViewModel runs for it.
  std::shared_ptr<framework::ViewModel> view_model = view_model_;
  std::weak_ptr<bool> alive = alive_;
  // The hook runs before AttachView, so bindings it sets up are in place when the view attaches.
  OnViewModelBound();
  if (alive.expired() || view_model_ != view_model) return;
  view_model->AttachView(this);
}

void AppQTView::Unbind() {
  // Detaches only when Bind got as far as setting bound_.
  if (bound_ && view_model_) view_model_->DetachView(this);
  bound_ = false;
  bindings_.clear();
  for (const Subscription& subscription : subscriptions_) {
    if (std::shared_ptr<framework::ModelImpl> model = subscription.model.lock()) model->Unsubscribe(this);
  }
  subscriptions_.clear();
}

void AppQTView::HandleWidgetDestroyed() {
  // The view model may outlive the widget; nothing may reach the widget any more.
  OnWidgetDestroyed();
  Unbind();
  // widget_built_ stays set, so GetWidget returns null from now on instead of making a new widget.
  widget_.clear();
}

void AppQTView::BindProperty(int prop_id, PropertyCallback callback) {
  if (!callback) {
    TLOG(1) << "empty callback for property " << prop_id;
    return;
  }
  // A second bind of prop_id replaces the first; the shared_ptr lets OnPropertyChanged keep a
  // callback alive while it runs, even if the callback unbinds itself.
  bindings_[prop_id] = std::make_shared<PropertyCallback>(std::move(callback));
}

void AppQTView::UnbindProperty(int prop_id) { bindings_.erase(prop_id); }

bool AppQTView::IsPropertyBound(int prop_id) const { return bindings_.count(prop_id) != 0; }

bool AppQTView::SendCommand(int command, const Variant& args) {
  // Held for the call: a command may close the page and release the view model elsewhere.
  std::shared_ptr<framework::ViewModel> view_model = view_model_;
  if (!view_model) {
    TLOG(4) << "view model is released, command " << command << " dropped";
    return false;
  }
  view_model->Handle(command, args);
  return true;
}

void AppQTView::SubscribeModelEvent(const std::shared_ptr<framework::ModelImpl>& model, int event_id,
                                    framework::ModelEventCallback callback) {
  if (!model || !callback) {
    TLOG(1) << "subscription to event " << event_id << " without model or callback";
    return;
  }
  // Without a widget there is nothing to update, so the subscription is dropped.
  if (!widget_) {
    TLOG(4) << "subscription to event " << event_id << " without a widget dropped";
    return;
  }
  // Each event is subscribed, but each model is recorded only once, so Unbind unsubscribes it
  // once.
  model->Subscribe(event_id, this, std::move(callback));
  for (const Subscription& subscription : subscriptions_) {
    if (subscription.model.lock() == model) return;
  }
  subscriptions_.push_back(Subscription{model});
}

void AppQTView::OnPropertyChanged(int prop_id, const Variant& value) {
  auto it = bindings_.find(prop_id);
  if (it != bindings_.end()) {
    std::shared_ptr<PropertyCallback> callback = it->second;
    (*callback)(value);
    return;
  }
  if (prop_id == framework::StatefulViewModel::kStatefulDataPropertyId) {
    // A stateful change is split into its "state" integer and its "data" value.
    OnViewStatefulChanged(value.Get("state").GetInt32(), value.Get("data"));
    return;
  }
  OnViewPropertyChanged(prop_id, value);
}

// The default widget is an empty QFWidget under parent.
QWidget* AppQTView::CreateWidget(QWidget* parent) { return new QFWidget(parent); }

void AppQTView::OnViewModelBound() {}
void AppQTView::OnViewPropertyChanged(int, const Variant&) {}
void AppQTView::OnViewStatefulChanged(int, const Variant&) {}
void AppQTView::OnWidgetDestroyed() {}
