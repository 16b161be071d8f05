#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/widget/qf_widget.h"

class AppQTView;
class QBoxLayout;

namespace framework::extension {
class ExtensionContributesImpl;
class IExtensionInterface;
}

namespace tarvix::shell {

// The client's home page: the home-navigation options (views of the extensions contributed to
// "contributes:app.home_navigation", ordered by their "position" property and shown while
// "visible") above the home list container (views of the extensions contributed to
// "contributes:home.list_container", in registration order).
class HomeWindow : public QFWidget {
  Q_OBJECT

 public:
  static constexpr char kHomeNavigationContributesId[] = "contributes:app.home_navigation";
  static constexpr char kHomeListContributesId[] = "contributes:home.list_container";
  static constexpr char kHomeRoute[] = "tarvix://page/main";

  explicit HomeWindow(QWidget* parent = nullptr);
  ~HomeWindow() override;

  // Activates the extensions of both points and shows their views. Runs once.
  void Build();

  // Extension ids whose views are shown, in order.
  std::vector<std::string> NavigationExtensionIds() const;
  std::vector<std::string> ListExtensionIds() const;
  // The view of an extension shown in either area; null when none.
  std::shared_ptr<AppQTView> GetExtensionView(const std::string& extension_id) const;
  // An active extension of either area; null when none.
  std::shared_ptr<framework::extension::IExtensionInterface> GetExtension(const std::string& extension_id) const;

 private:
  struct Area {
    std::string contributes_id;
    std::shared_ptr<framework::extension::ExtensionContributesImpl> contributes;
    QBoxLayout* layout = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<AppQTView>>> views;
  };

  void BuildArea(Area* area, bool by_position);
  static void ReleaseArea(Area* area);
  static std::vector<std::string> IdsOf(const Area& area);

  Area navigation_;
  Area list_;
  bool built_ = false;
};

}  // namespace tarvix::shell
