/*
 * Checks how HomeWindow gathers extensions registered under its navigation and list contribution
 * points. A fake module runtime builds PositionedExtension objects through FakeExtensionProvider
 * from the positions the fixture recorded, and each extension also gets a home option view
 * factory. Contribute must run before StartRuntime, because the runtime copies positions_ when it
 * is made, and HomeWindow::Build is called after both.
 */
#include "home_window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/extension_impl.h"
#include "framework/extension/extension_provider_base.h"
#include "framework/extension/extension_service.h"
#include "framework/extension/extension_view_service.h"
#include "framework/module/module_manifest.h"
#include "framework/module/module_runtime_base_impl.h"
#include "framework/module/module_service.h"
#include "support/recording_host.h"
#include "ui/view/home_option_extension_base_view.h"

namespace tarvix::shell {
namespace {

using base::variant::Variant;

constexpr char kModule[] = "fake_module";

// An extension that reports a position (absent when negative) and its visibility.
class PositionedExtension : public framework::extension::ExtensionImpl {
 public:
  explicit PositionedExtension(int position) : position_(position) {}
  // Keeps the base properties and adds position only for non-negative values, so -1 yields an
  // extension without one.
  void FillExtensionProperties(Variant& properties) override {
    ExtensionImpl::FillExtensionProperties(properties);
    if (position_ >= 0) properties.Set("position", Variant(position_));
  }

 private:
  int position_;
};

class FakeExtensionProvider : public framework::extension::ExtensionProviderBase {
 public:
  explicit FakeExtensionProvider(std::map<std::string, int> positions) : positions_(std::move(positions)) {}

 protected:
  std::shared_ptr<framework::extension::IExtensionInterface> InnerBuild(
      const framework::ExtensionBuilderParam& param) override {
    // Ids the fixture never recorded produce no extension.
    auto it = positions_.find(param.extension_id);
    if (it == positions_.end()) return nullptr;
    return std::make_shared<PositionedExtension>(it->second);
  }

 private:
  std::map<std::string, int> positions_;
};

class FakeRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  explicit FakeRuntime(std::map<std::string, int> positions)
      : ModuleRuntimeBaseImpl(MakeManifest(), nullptr), positions_(std::move(positions)) {}

 protected:
  framework::extension::ExtensionProviderBase* CreateExtensionProvider() override {
    // Each provider gets its own copy of the positions map.
    return new FakeExtensionProvider(positions_);
  }

 private:
  static std::shared_ptr<framework::module::ModuleManifest> MakeManifest() {
    auto manifest = std::make_shared<framework::module::ModuleManifest>();
    manifest->module_name = kModule;
    return manifest;
  }
  std::map<std::string, int> positions_;
};

class HomeWindowTest : public testing::Test {
 protected:
  // Registers the extensions (in this order) under point, each with a home option view.
  void Contribute(const std::string& point, const std::vector<std::pair<std::string, int>>& extensions) {
    for (const auto& [id, position] : extensions) {
      positions_[id] = position;
      framework::extension::GetExtensionService()->RegisterExtension(point, framework::ExtensionInfo{id, kModule});
      framework::GetExtensionViewService()->RegisterViewFactory(
          point, id, [](const framework::ExtensionInfo&) { return std::make_shared<HomeOptionExtensionBaseView>(); });
    }
  }
  void StartRuntime() {
    // runtime_ owns the runtime; the registered factory hands out the same raw pointer, and the
    // assertion checks that CreateRuntime returns that very object.
    runtime_ = std::make_unique<FakeRuntime>(positions_);
    FakeRuntime* runtime = runtime_.get();
    framework::module::GetModuleService()->RegisterModuleRuntimeFactory(kModule, [runtime]() { return runtime; });
    ASSERT_EQ(framework::module::GetModuleService()->CreateRuntime(kModule), runtime);
  }

  tarvix_test::RecordingHost recording_;
  std::map<std::string, int> positions_;
  std::unique_ptr<FakeRuntime> runtime_;
};

TEST_F(HomeWindowTest, NavigationIsOrderedByPositionAndTheListByRegistration) {
  // Navigation is expected in ascending position, 3, 4, 5, with the extension lacking a position
  // last; the list keeps registration order although its positions are 9 and 1, and the extension
  // on the other point appears in neither.
  Contribute(HomeWindow::kHomeNavigationContributesId, {{"join", 5}, {"schedule", 3}, {"no_position", -1}, {"share", 4}});
  Contribute(HomeWindow::kHomeListContributesId, {{"list_b", 9}, {"list_a", 1}});
  Contribute("contributes:elsewhere", {{"other", 0}});
  StartRuntime();

  HomeWindow window;
  window.Build();
  EXPECT_EQ(window.NavigationExtensionIds(), (std::vector<std::string>{"schedule", "share", "join", "no_position"}));
  EXPECT_EQ(window.ListExtensionIds(), (std::vector<std::string>{"list_b", "list_a"}));
  EXPECT_EQ(window.GetExtensionView("other"), nullptr);

  // Widgets sit in the same order in the navigation row.
  QWidget* schedule = window.GetExtensionView("schedule")->widget();
  QWidget* join = window.GetExtensionView("join")->widget();
  ASSERT_NE(schedule, nullptr);
  ASSERT_NE(join, nullptr);
  // Shown first so the layout places the widgets before their x positions are compared.
  window.show();
  EXPECT_LT(schedule->x(), join->x());
}

TEST_F(HomeWindowTest, AnExtensionThatHidesItselfHidesItsButton) {
  Contribute(HomeWindow::kHomeNavigationContributesId, {{"schedule", 3}, {"card", 1}});
  StartRuntime();
  HomeWindow window;
  window.Build();
  window.show();
  QWidget* card = window.GetExtensionView("card")->widget();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());

  auto extension = std::dynamic_pointer_cast<framework::extension::ExtensionImpl>(window.GetExtension("card"));
  ASSERT_NE(extension, nullptr);
  // Reporting itself hidden hides only that extension's widget, and reporting visible again shows
  // it.
  extension->UpdateItemStatus(false);
  EXPECT_FALSE(card->isVisible());
  EXPECT_TRUE(window.GetExtensionView("schedule")->widget()->isVisible());
  extension->UpdateItemStatus(true);
  EXPECT_TRUE(card->isVisible());
}

TEST_F(HomeWindowTest, WithoutContributionsBothAreasAreEmpty) {
  // With nothing registered and no runtime started, Build still succeeds and both id lists come
  // back empty.
  HomeWindow window;
  window.Build();
  EXPECT_TRUE(window.NavigationExtensionIds().empty());
  EXPECT_TRUE(window.ListExtensionIds().empty());
}

}  // namespace
}  // namespace tarvix::shell
