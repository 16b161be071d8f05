/*
 * Tests the module runtime layer. A runtime's model provider builds each scripted model once,
 * initialises it and caches it until the runtime is unactivated, while its view-model provider
 * builds a fresh, typed object on every call. The module service keeps factory registrations in
 * order, creates each runtime once, and runs initialisers forward and uninitialisers backward.
 * Application models are served through the app runtime, manifests are shared per name, and the NX
 * runtime base initialises only once.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/module/module_service.h"
#include "framework/nxui/nx_module_runtime_base.h"
#include "framework/tarvix/module_config.h"
#include "support/recording_host.h"
#include "test_runtime.h"

namespace {

using base::variant::Variant;
using framework_test::TestRuntime;

// Counts Init and UnInit so the tests can check that a built model is initialised once and
// uninitialised once on unactivation.
class CountingModel : public framework::ModelImpl {
 public:
  void Init() override { ++inits; }
  void UnInit() override { ++uninits; }
  int inits = 0;
  int uninits = 0;
};

TEST(ModelProviderTest, ModelOfBuildsOnceInitialisesAndCaches) {
  TestRuntime runtime("m");
  auto model = std::make_shared<CountingModel>();
  // Scripts a maker for this id, which the provider reaches through TestRuntime's
  // Models::BuildById; that call also bumps model_builds.
  runtime.models[1205137277] = [model] { return model; };

  framework::ModelProviderBaseImpl* provider = runtime.GetModelProvider();
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->ModelOf(1205137277), model);
  // The second lookup returns the cached instance, so model_builds stays at 1 and Init does not
  // run again.
  EXPECT_EQ(provider->ModelOf(1205137277), model);
  EXPECT_EQ(runtime.model_builds, 1);
  EXPECT_EQ(model->inits, 1);

  // An unscripted id makes BuildById return nullptr, and the test expects nothing to be cached for
  // it.
  EXPECT_EQ(provider->ModelOf(42), nullptr);
  EXPECT_FALSE(provider->HasModel(42)) << "an unknown id is not cached";
  EXPECT_EQ(runtime.GetModelProvider(), provider) << "the provider is made once";

  // Activate followed by Unactivate releases the cached models: UnInit has then run once and the
  // id is no longer held.
  runtime.Activate();
  runtime.Unactivate();
  EXPECT_EQ(model->uninits, 1);
  EXPECT_FALSE(provider->HasModel(1205137277));
}

TEST(ViewModelProviderTest, BuildViewModelMakesANewOneEachTimeAndSetsItsType) {
  TestRuntime runtime("m");
  runtime.view_models[398781794] = [] { return std::make_shared<framework::StatefulViewModel>(); };
  framework::ViewModelProviderBaseImpl* provider = runtime.GetViewModelProvider();
  auto a = provider->BuildViewModel(398781794);
  auto b = provider->BuildViewModel(398781794);
  ASSERT_TRUE(a && b);
  // Unlike models, view models are not cached, so two builds of the same id give distinct objects.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetType(), 398781794);
  EXPECT_EQ(provider->BuildViewModel(1), nullptr);
}

TEST(ModuleServiceTest, KeepsRegistrationsInOrderAndCreatesTheRuntimeOnce) {
  tarvix_test::RecordingHost host;
  framework::module::ModuleService* service = framework::module::GetModuleService();
  TestRuntime runtime("schedule_meeting");
  int factory_calls = 0;
  // Counts its calls so the test can show that CreateRuntime calls the factory only for the first
  // request of a name.
  auto factory = [&]() -> framework::module::IModuleRuntime* {
    ++factory_calls;
    return &runtime;
  };
  service->RegisterModuleRuntimeFactory("schedule_meeting", factory);
  service->RegisterModuleRuntimeFactory("other", [] { return nullptr; });
  // A repeated name is kept as a second registration rather than replacing the first.
  service->RegisterModuleRuntimeFactory("schedule_meeting", factory);
  service->RegisterModuleRuntimeFactory("", factory);  // refused

  // There are three entries: two for schedule_meeting and one for other. RegisteredModuleNames
  // lists each name once, in first-registration order.
  EXPECT_EQ(service->factory_registrations().size(), 3u);
  EXPECT_EQ(service->FactoryRegistrationCount("schedule_meeting"), 2);
  EXPECT_EQ(service->RegisteredModuleNames(), (std::vector<std::string>{"schedule_meeting", "other"}));

  EXPECT_EQ(service->CreateRuntime("schedule_meeting"), &runtime);
  EXPECT_EQ(service->CreateRuntime("schedule_meeting"), &runtime);
  EXPECT_EQ(factory_calls, 1);
  EXPECT_EQ(service->CreateRuntime("other"), nullptr) << "a factory returning nothing gives no runtime";
  EXPECT_EQ(service->CreateRuntime("missing"), nullptr);
}

TEST(ModuleServiceTest, InitialisersRunInOrderWithTheirRuntimeAndUninitialisersInReverse) {
  tarvix_test::RecordingHost host;
  framework::module::ModuleService* service = framework::module::GetModuleService();
  TestRuntime a("a");
  TestRuntime b("b");
  service->RegisterModuleRuntimeFactory("a", [&] { return &a; });
  service->RegisterModuleRuntimeFactory("b", [&] { return &b; });
  std::vector<std::string> calls;
  // Each initialiser receives the runtime created for its module, which is why GetModuleName gives
  // its own name.
  service->RegisterModuleInitializer(
      "a", [&](framework::module::IModuleRuntime* r) { calls.push_back("init " + r->GetModuleName()); },
      [&] { calls.push_back("uninit a"); });
  service->RegisterModuleInitializer(
      "b", [&](framework::module::IModuleRuntime* r) { calls.push_back("init " + r->GetModuleName()); },
      [&] { calls.push_back("uninit b"); });
  // Module c has callbacks but no created runtime, so neither of its callbacks is expected to run.
  service->RegisterModuleInitializer(
      "c", [&](framework::module::IModuleRuntime*) { calls.push_back("init c"); }, [&] { calls.push_back("uninit c"); });
  service->CreateRuntime("a");
  service->CreateRuntime("b");

  EXPECT_FALSE(service->IsReady());
  // IsReady is true only between RunInitializers and RunUninitializers.
  service->RunInitializers();
  EXPECT_TRUE(service->IsReady());
  service->RunUninitializers();
  EXPECT_FALSE(service->IsReady());
  EXPECT_EQ(calls, (std::vector<std::string>{"init a", "init b", "uninit b", "uninit a"}))
      << "c has no runtime: neither initialised nor uninitialised";
}

TEST(ModuleServiceTest, AppModuleRuntimeServesTheRegisteredApplicationModels) {
  tarvix_test::RecordingHost host;
  auto profile = std::make_shared<framework::ModelImpl>();
  // The model becomes reachable both through the app runtime's provider and through
  // GetAppModuleModel.
  framework::module::RegisterAppModuleModel(537, profile);
  framework::module::IModuleRuntime* app = framework::module::GetModuleService()->GetAppModuleRuntime();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->GetModelProvider()->ModelOf(537), profile);
  EXPECT_EQ(framework::module::GetAppModuleModel(537), profile);
  framework::module::UnregisterAppModuleModel(537);
  EXPECT_EQ(app->GetModelProvider()->ModelOf(537), nullptr);
}

TEST(ModuleConfigTest, OneSharedManifestPerNameWithTheDirectoryTheShellSet) {
  tarvix_test::RecordingHost host;
  auto manifest = tarvix::GetModuleConfigByName("schedule_meeting");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->module_name, "schedule_meeting");
  EXPECT_TRUE(manifest->module_dir.empty());
  // The directory is written into the same shared manifest object, so the pointer held here sees
  // it.
  tarvix::SetModuleDirectory("schedule_meeting", "/opt/tarvix/modules/schedule_meeting");
  EXPECT_EQ(manifest->module_dir, "/opt/tarvix/modules/schedule_meeting");
  manifest->build_id = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(tarvix::GetModuleConfigByName("schedule_meeting"), manifest);

  // Of derives asset_dir by appending /Asset to module_dir, so
  // /opt/tarvix/modules/schedule_meeting becomes /opt/tarvix/modules/schedule_meeting/Asset. It
  // also copies build_id.
  const nxui::ext::NXModuleConfig config = nxui::ext::NXModuleConfig::Of(manifest);
  EXPECT_EQ(config.asset_dir, "/opt/tarvix/modules/schedule_meeting/Asset");
  EXPECT_EQ(config.build_id, manifest->build_id);
}

TEST(NXModuleRuntimeTest, InitRunsOnceAndRegistersTheHostRoute) {
  class Nx : public nxui::ext::NXModuleRuntimeBase {
   public:
    void OnInitialize() override { ++initialized; }
    int initialized = 0;
  };
  TestRuntime runtime("m");
  Nx nx;
  nxui::ext::NXModuleConfig config;
  config.module_name = "m";
  // Init fails without a runtime, succeeds once with one, and refuses a second call; only the
  // successful call runs OnInitialize.
  EXPECT_FALSE(nx.Init(nullptr, config, "tarvix://page/nxui/host"));
  EXPECT_TRUE(nx.Init(&runtime, config, "tarvix://page/nxui/host"));
  EXPECT_FALSE(nx.Init(&runtime, config, "tarvix://page/nxui/host"));
  EXPECT_EQ(nx.initialized, 1);
  ASSERT_NE(nx.GetEntryManager(), nullptr);
  // The route passed to Init is registered in the entry manager under the key host.
  EXPECT_EQ(nx.GetEntryManager()->GetRoute("host"), "tarvix://page/nxui/host");
  EXPECT_NE(nx.GetWidgetManager(), nullptr);
  EXPECT_NE(nx.GetAssets(), nullptr);
}

}  // namespace
