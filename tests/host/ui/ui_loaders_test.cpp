/*
 * Tests the two loader layers of the UI: UiModuleLoaderRegister, a process-wide singleton mapping
 * module names to init and uninit callbacks, and DesktopUIModuleLoader, which keeps extension-view
 * factories for one module and mirrors them into the global extension-view service. Both are
 * global state, so each fixture clears it in SetUp and TearDown. The register tests trace which
 * callbacks run and in what order; the loader tests check registration order, duplicate refusal,
 * the runtime handed to created views and withdrawal on Uninit or destruction.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/extension_view_service.h"
#include "framework/module/module_manifest.h"
#include "framework/module/module_runtime_base_impl.h"
#include "support/log_capture.h"
#include "ui/loader/desktop_ui_module_loader.h"
#include "ui/loader/ui_module_loader_register.h"
#include "ui/view/app_qt_view.h"

namespace {

class TestRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  TestRuntime() : ModuleRuntimeBaseImpl(std::make_shared<framework::module::ModuleManifest>(), nullptr) {}
};

// Carries the factory's name so a test can tell which factory made a view.
class NamedView : public AppQTView {
 public:
  explicit NamedView(std::string name) : name(std::move(name)) {}
  std::string name;
};

class UiModuleLoaderRegisterTest : public testing::Test {
 protected:
  void SetUp() override { loaders_->Clear(); }
  void TearDown() override { loaders_->Clear(); }

  // Records "init:<name>" / "uninit:<name>".
  void RegisterRecording(const std::string& name) {
    loaders_->Register(
        name,
        [this, name](framework::module::IModuleRuntime* runtime) {
          calls_.push_back("init:" + name);
          // Keeps the runtime pointer so the test can check the initialiser got exactly the one
          // passed to InitRuntimeLoader.
          runtimes_.push_back(runtime);
        },
        [this, name]() { calls_.push_back("uninit:" + name); });
  }

  UiModuleLoaderRegister* loaders_ = UiModuleLoaderRegister::GetInstance();
  std::vector<std::string> calls_;
  std::vector<framework::module::IModuleRuntime*> runtimes_;
};

TEST_F(UiModuleLoaderRegisterTest, InitRunsTheRegisteredInitialiserWithTheRuntime) {
  TestRuntime runtime;
  RegisterRecording("schedule_meeting");
  // GetInstance reached through the instance returns the same singleton.
  EXPECT_EQ(loaders_->GetInstance(), loaders_);
  EXPECT_TRUE(loaders_->IsRegistered("schedule_meeting"));
  EXPECT_FALSE(loaders_->IsInitialized("schedule_meeting"));
  EXPECT_TRUE(loaders_->InitRuntimeLoader("schedule_meeting", &runtime));
  EXPECT_TRUE(loaders_->IsInitialized("schedule_meeting"));
  EXPECT_EQ(calls_, std::vector<std::string>{"init:schedule_meeting"});
  EXPECT_EQ(runtimes_, std::vector<framework::module::IModuleRuntime*>{&runtime});
}

TEST_F(UiModuleLoaderRegisterTest, UninitRunsOnlyForInitialisedLoadersNewestFirst) {
  RegisterRecording("a");
  RegisterRecording("b");
  RegisterRecording("c");
  // Worked order: c and a are first initialised in that order and c is then just rerun; UninitAll
  // walks first initialisation in reverse, giving uninit:a then uninit:c, and b, never
  // initialised, gets no uninit.
  loaders_->InitRuntimeLoader("c", nullptr);
  loaders_->InitRuntimeLoader("a", nullptr);
  loaders_->InitRuntimeLoader("c", nullptr);  // initialisers may run again; uninit still runs once
  loaders_->UninitAll();
  EXPECT_EQ(calls_, (std::vector<std::string>{"init:c", "init:a", "init:c", "uninit:a", "uninit:c"}));
  EXPECT_FALSE(loaders_->IsInitialized("a"));
  // After UninitAll a is no longer initialised, so uninitialising it again reports false; the
  // registrations themselves remain, listed as a, b, c.
  EXPECT_FALSE(loaders_->UninitRuntimeLoader("a"));
  EXPECT_EQ(loaders_->RegisteredNames(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(UiModuleLoaderRegisterTest, BadRegistrationsAndUnknownNamesChangeNothing) {
  tarvix_test::LogCapture log;
  // An empty name or a null initialiser is refused; a null uninit callback is allowed, as the next
  // test shows.
  EXPECT_FALSE(loaders_->Register("", [](framework::module::IModuleRuntime*) {}, nullptr));
  EXPECT_FALSE(loaders_->Register("x", nullptr, nullptr));
  EXPECT_TRUE(loaders_->RegisteredNames().empty());
  // An unknown name fails and logs which name it was.
  EXPECT_FALSE(loaders_->InitRuntimeLoader("missing", nullptr));
  EXPECT_TRUE(log.Contains("no ui module loader registered for missing", 3)) << log.Dump();
}

TEST_F(UiModuleLoaderRegisterTest, SecondRegistrationOfANameReplacesTheFirst) {
  RegisterRecording("m");
  // Replacing m drops the first initialiser and its uninit, and the new null uninit means
  // UninitAll records nothing.
  loaders_->Register(
      "m", [this](framework::module::IModuleRuntime*) { calls_.push_back("init:second"); }, nullptr);
  loaders_->InitRuntimeLoader("m", nullptr);
  loaders_->UninitAll();
  EXPECT_EQ(calls_, std::vector<std::string>{"init:second"});
  EXPECT_EQ(loaders_->RegisteredNames().size(), 1u);
}

class DesktopUIModuleLoaderTest : public testing::Test {
 protected:
  void SetUp() override { framework::GetExtensionViewService()->Clear(); }
  void TearDown() override { framework::GetExtensionViewService()->Clear(); }

  // Each call yields a factory that makes a NamedView with the given name.
  static DesktopUIModuleLoader::ViewFactory Factory(const std::string& name) {
    return [name]() { return std::make_shared<NamedView>(name); };
  }
};

TEST_F(DesktopUIModuleLoaderTest, KeepsRegistrationsInOrderAndMakesViewsWithItsRuntime) {
  TestRuntime runtime;
  DesktopUIModuleLoader loader;
  // Init stores the runtime handed to every view this loader creates.
  loader.Init(&runtime);
  EXPECT_TRUE(loader.RegisterGetExtensionViewFunc("p1", "b", Factory("B")));
  EXPECT_TRUE(loader.RegisterGetExtensionViewFunc("p2", "a", Factory("A")));
  EXPECT_TRUE(loader.RegisterGetExtensionViewFunc("p1", "c", Factory("C")));

  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& r : loader.registrations()) keys.emplace_back(r.contributes_id, r.extension_id);
  const std::vector<std::pair<std::string, std::string>> expected = {{"p1", "b"}, {"p2", "a"}, {"p1", "c"}};
  EXPECT_EQ(keys, expected);
  // The loader keeps insertion order, not sorted order, and the service lists the same pairs in
  // the same order.
  EXPECT_EQ(framework::GetExtensionViewService()->Keys(), expected);

  auto view = std::dynamic_pointer_cast<NamedView>(loader.CreateExtensionView("p2", "a"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name, "A");
  EXPECT_EQ(view->GetModuleRuntime(), &runtime);
  // Lookup needs the exact pair, and p2 with b was never registered.
  EXPECT_EQ(loader.CreateExtensionView("p2", "b"), nullptr);

  // Host windows reach the same views through the extension-view service.
  framework::ExtensionInfo info;
  info.extension_id = "c";
  // The service call reaches the loader's factory, so the view still gets the loader's runtime.
  auto through_service = std::dynamic_pointer_cast<NamedView>(framework::GetExtensionViewService()->CreateView("p1", info));
  ASSERT_NE(through_service, nullptr);
  EXPECT_EQ(through_service->name, "C");
  EXPECT_EQ(through_service->GetModuleRuntime(), &runtime);
}

TEST_F(DesktopUIModuleLoaderTest, RefusesDuplicatesAndEmptyFactories) {
  tarvix_test::LogCapture log;
  DesktopUIModuleLoader loader;
  loader.Init(nullptr);
  EXPECT_TRUE(loader.RegisterGetExtensionViewFunc("p", "x", Factory("first")));
  // The same contributes and extension pair is refused and the first factory is kept, with a log
  // line; a null factory is refused too.
  EXPECT_FALSE(loader.RegisterGetExtensionViewFunc("p", "x", Factory("second")));
  EXPECT_FALSE(loader.RegisterGetExtensionViewFunc("p", "y", nullptr));
  ASSERT_EQ(loader.registrations().size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<NamedView>(loader.CreateExtensionView("p", "x"))->name, "first");
  EXPECT_TRUE(log.Contains("already registered", 4)) << log.Dump();
}

TEST_F(DesktopUIModuleLoaderTest, UninitAndDestructionWithdrawTheViews) {
  auto loader = std::make_unique<DesktopUIModuleLoader>();
  loader->Init(nullptr);
  loader->RegisterGetExtensionViewFunc("p", "x", Factory("x"));
  // Uninit clears the loader's registrations and withdraws them from the service; destruction does
  // the same for ones made after a later Init.
  loader->Uninit();
  EXPECT_FALSE(loader->IsInitialized());
  EXPECT_TRUE(loader->registrations().empty());
  EXPECT_FALSE(framework::GetExtensionViewService()->HasViewFactory("p", "x"));

  loader->Init(nullptr);
  loader->RegisterGetExtensionViewFunc("p", "y", Factory("y"));
  loader.reset();
  EXPECT_FALSE(framework::GetExtensionViewService()->HasViewFactory("p", "y"));
}

}  // namespace
