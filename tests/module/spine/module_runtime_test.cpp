// The runtime singleton, its providers and the view-model builder.
#include <gtest/gtest.h>

#include "framework/nxui/nx_module_runtime_base.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/provider/service_provider_base_impl.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "schedule_meeting/nx_schedule_meeting_nx_module_runtime.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_module_runtime.h"
#include "schedule_meeting/viewmodel/schedule_meeting_view_model.h"
#include "support/log_capture.h"

namespace schedule_meeting {
namespace {

// GetInstance must return the same object on every call. Its model provider must already hold both
// models, and service id 1 must give null.
TEST(ScheduleMeetingModuleRuntimeTest, IsOneRuntimeNamedAfterTheModule) {
  ScheduleMeetingModuleRuntime* runtime = ScheduleMeetingModuleRuntime::GetInstance();
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(ScheduleMeetingModuleRuntime::GetInstance(), runtime);
  EXPECT_EQ(runtime->GetModuleName(), "schedule_meeting");
  // The NX runtime is a separate singleton, reachable from this runtime.
  EXPECT_EQ(runtime->GetNXRuntime(), NXScheduleMeetingNXModuleRuntime::GetInstance());
  // Both models exist before any view model asks for them.
  EXPECT_TRUE(runtime->GetModelProvider()->HasModel(model_id::kScheduleMeetingModel));
  EXPECT_TRUE(runtime->GetModelProvider()->HasModel(model_id::kAfterScheduleDialogModel));
  // The module has no services of its own.
  EXPECT_EQ(runtime->GetServiceProvider()->ServiceOf(1), nullptr);
}

TEST(ScheduleMeetingModuleRuntimeTest, ActivateInitialisesTheNxRuntimeOnTheHostRoute) {
  ScheduleMeetingModuleRuntime* runtime = ScheduleMeetingModuleRuntime::GetInstance();
  runtime->Activate();
  EXPECT_TRUE(runtime->IsActivated());
  NXScheduleMeetingNXModuleRuntime* nx = NXScheduleMeetingNXModuleRuntime::GetInstance();
  EXPECT_TRUE(nx->IsInitialized());
  EXPECT_EQ(nx->runtime(), runtime);
  EXPECT_EQ(nx->host_route(), "tarvix://page/nxui/host");
  EXPECT_EQ(nx->config().module_name, runtime->manifest()->module_name);
}

TEST(ScheduleMeetingViewModelBuilderTest, BuildsKnownIdsWithTheirTypeAndLogsUnknownOnes) {
  // The provider is reached through the runtime singleton, so it is the same one the extensions
  // use.
  framework::ViewModelProviderBaseImpl* provider = ScheduleMeetingModuleRuntime::GetInstance()->GetViewModelProvider();

  std::shared_ptr<framework::StatefulViewModel> built =
      provider->BuildViewModel(view_model_id::kScheduleMeetingViewModel);
  ASSERT_NE(std::dynamic_pointer_cast<ScheduleMeetingViewModel>(built), nullptr);
  // The built view model reports the id it was built for as its type.
  EXPECT_EQ(built->GetType(), view_model_id::kScheduleMeetingViewModel);
  // Each request gets its own view model.
  EXPECT_NE(provider->BuildViewModel(view_model_id::kScheduleMeetingViewModel), built);

  tarvix_test::LogCapture logs;
  // An unknown id gives null together with the log line.
  EXPECT_EQ(provider->BuildViewModel(12345), nullptr);
  EXPECT_TRUE(logs.Contains("vm can not be null!", 1)) << logs.Dump();
}

}  // namespace
}  // namespace schedule_meeting
