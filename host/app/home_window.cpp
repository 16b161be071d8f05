/*
 * Builds the home page from two areas, each backed by an ExtensionContributesImpl for one
 * contribution point. The constructor lays out both areas with a trailing stretch; Build, once,
 * activates each point's extensions, pairs them with the published list, orders the navigation by
 * position, inserts their views before the stretch and follows later republished lists to toggle
 * visibility. The destructor drops views before it deactivates extensions. Lookups search the
 * navigation area first, then the list.
 */
#include "home_window.h"

#include <algorithm>
#include <climits>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "framework/extension/extension_contributes_impl.h"
#include "framework/module/module_service.h"
#include "ui/view/app_qt_view.h"
#include "ui/view/contribute_qt_window_view.h"

namespace tarvix::shell {

using base::variant::Variant;

HomeWindow::HomeWindow(QWidget* parent) : QFWidget(parent) {
  setObjectName("home_window");
  setWindowTitle("Tarvix");
  resize(960, 640);
  setStyleSheet(
      "#home_window { background: #F5F6F7; }"
      "#home_navigation { background: white; border-bottom: 1px solid #E4E6EA; }"
      "#home_list_container { background: white; }");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* navigation = new QFWidget(this);
  navigation->setObjectName("home_navigation");
  navigation->setAccessibleName("atg__home_navigation__name");
  auto* navigation_layout = new QHBoxLayout(navigation);
  navigation_layout->setContentsMargins(32, 24, 32, 24);
  navigation_layout->setSpacing(32);
  // The trailing stretch pushes views to the left and is the item BuildArea inserts before.
  navigation_layout->addStretch(1);
  layout->addWidget(navigation);

  auto* list = new QFWidget(this);
  list->setObjectName("home_list_container");
  list->setAccessibleName("atg__home_list_container__name");
  auto* list_layout = new QVBoxLayout(list);
  list_layout->setContentsMargins(0, 0, 0, 0);
  list_layout->setSpacing(0);
  list_layout->addStretch(1);
  // Stretch factor 1 gives the list all height the navigation bar does not take.
  layout->addWidget(list, 1);

  navigation_.contributes_id = kHomeNavigationContributesId;
  navigation_.layout = navigation_layout;
  list_.contributes_id = kHomeListContributesId;
  list_.layout = list_layout;
}

HomeWindow::~HomeWindow() {
  // Views first: they detach from the view models the extensions hold.
  ReleaseArea(&navigation_);
  ReleaseArea(&list_);
}

// The callback is cleared before deactivation because it holds a raw pointer to this Area and
// would otherwise outlive the window.
void HomeWindow::ReleaseArea(Area* area) {
  area->views.clear();
  if (area->contributes) {
    area->contributes->SetDataSourceCallback(nullptr);
    area->contributes->UnActivateExtensions();
    area->contributes.reset();
  }
}

void HomeWindow::Build() {
  // A second build would create new contributes and add every view again.
  if (built_) return;
  built_ = true;
  BuildArea(&navigation_, true);
  BuildArea(&list_, false);
}

void HomeWindow::BuildArea(Area* area, bool by_position) {
  area->contributes = std::make_shared<framework::extension::ExtensionContributesImpl>(area->contributes_id);
  framework::Context context;
  context.route = kHomeRoute;
  area->contributes->SetContext(context);
  const int activated = area->contributes->ActivateExtensions();
  TLOG(6) << activated << " extensions activated in " << area->contributes_id;

  struct Item {
    std::shared_ptr<framework::extension::IExtensionInterface> extension;
    framework::module::IModuleRuntime* runtime;
    int position;
    bool visible;
  };
  // The point's published list names each active extension's module and properties, in order.
  const Variant published = area->contributes->UpdateContributesDataSource();
  const auto& extensions = area->contributes->extensions();
  std::vector<Item> items;
  for (size_t i = 0; i < extensions.size(); ++i) {
    // Entry i is paired with extensions[i], so the published list must follow the extensions'
    // order. A missing position becomes INT_MAX and sorts last; a missing visible means shown.
    const Variant entry = published.At(i);
    const Variant properties = entry.Get("properties");
    items.push_back(Item{extensions[i],
                         framework::module::GetModuleService()->GetRuntime(entry.Get("module_name").GetString()),
                         properties.Get("position").GetInt32(INT_MAX), properties.Get("visible").GetBoolean(true)});
  }
  if (by_position) {
    // Example: positions 2, unset, 1 give the order 1, 2, unset; stable_sort keeps registration
    // order between equal positions.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.position < b.position; });
    std::vector<std::string> order;
    for (const Item& item : items) order.push_back(item.extension->GetExtensionId());
    // Reorders the contributes to the sorted order so its extensions match the views' order.
    area->contributes->SortByExtensionsId(order);
  }

  // Views go before the trailing stretch of the area's layout.
  int insert_at = area->layout->count() - 1;
  for (const Item& item : items) {
    std::shared_ptr<AppQTView> view = MakeExtensionView(area->contributes_id, item.extension, item.runtime);
    // An extension with no view or widget is skipped and not recorded, so it is absent from the id
    // lists.
    if (!view) continue;
    QWidget* widget = view->GetWidget(area->layout->parentWidget());
    if (!widget) continue;
    area->layout->insertWidget(insert_at++, widget);
    // A hidden extension still gets its slot, so a later republish can show it in place.
    widget->setVisible(item.visible);
    area->views.emplace_back(item.extension->GetExtensionId(), view);
  }

  // An extension that changes its visibility republishes the point's list.
  Area* self = area;
  // Capturing the raw Area pointer holds only because ReleaseArea clears the callback before the
  // window goes.
  area->contributes->SetDataSourceCallback([self](const Variant& data_source) {
    for (const Variant& entry : data_source.AsArray()) {
      const std::string id = entry.Get("extension_id").GetString();
      for (auto& shown : self->views) {
        QWidget* widget = shown.second->widget();
        // Entries are matched by extension_id; one without a visible property is shown.
        if (shown.first == id && widget) widget->setVisible(entry.Get("properties").Get("visible").GetBoolean(true));
      }
    }
  });
}

std::vector<std::string> HomeWindow::IdsOf(const Area& area) {
  std::vector<std::string> ids;
  for (const auto& shown : area.views) ids.push_back(shown.first);
  return ids;
}

std::vector<std::string> HomeWindow::NavigationExtensionIds() const { return IdsOf(navigation_); }

std::vector<std::string> HomeWindow::ListExtensionIds() const { return IdsOf(list_); }

std::shared_ptr<AppQTView> HomeWindow::GetExtensionView(const std::string& extension_id) const {
  // Navigation is searched first; the first match wins.
  for (const Area* area : {&navigation_, &list_}) {
    for (const auto& shown : area->views) {
      if (shown.first == extension_id) return shown.second;
    }
  }
  return nullptr;
}

std::shared_ptr<framework::extension::IExtensionInterface> HomeWindow::GetExtension(
    const std::string& extension_id) const {
  for (const Area* area : {&navigation_, &list_}) {
    // Before Build an area has no contributes, so the lookup finds nothing.
    if (!area->contributes) continue;
    if (auto extension = area->contributes->GetExtension(extension_id)) return extension;
  }
  return nullptr;
}

}  // namespace tarvix::shell
