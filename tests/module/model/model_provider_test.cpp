/*
 * Checks that the provider hands out the right model type for each of four model ids. It also
 * checks that the provider returns the same instance when an id is asked for twice, and null for
 * an id it does not know. The RecordingHost and the in-memory settings store are set up before
 * Init and outlive the provider.
 */
#include "schedule_meeting/schedule_meeting_model_provider.h"

#include <memory>

#include <gtest/gtest.h>

#include "schedule_meeting/biz_model/schedule_share_biz_model.h"
#include "schedule_meeting/model/after_schedule_dialog_model.h"
#include "schedule_meeting/model/notify_download_plugin_model.h"
#include "schedule_meeting/model/schedule_meeting_model.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "sdk/configure/configure_service.h"
#include "support/recording_host.h"

namespace schedule_meeting {
namespace {

TEST(ScheduleMeetingModelProviderTest, BuildsEachModelById) {
  tarvix_test::RecordingHost host;
  tarvixsdk::QueryConfigureService()->UseMemory();
  ScheduleMeetingModelProvider provider(nullptr);
  provider.Init();
  EXPECT_NE(std::dynamic_pointer_cast<AfterScheduleDialogModel>(provider.ModelOf(model_id::kAfterScheduleDialogModel)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<ScheduleShareBizModel>(provider.ModelOf(model_id::kScheduleShareBizModel)),
            nullptr);
  EXPECT_NE(
      std::dynamic_pointer_cast<NotifyDownloadPluginModel>(provider.ModelOf(model_id::kNotifyDownloadPluginModel)),
      nullptr);
  auto model = provider.ModelOf(model_id::kScheduleMeetingModel);
  EXPECT_NE(std::dynamic_pointer_cast<ScheduleMeetingModel>(model), nullptr);
  // Asking again gives the same pointer, so the provider keeps each model it builds and does not
  // make a new one per call.
  EXPECT_EQ(provider.ModelOf(model_id::kScheduleMeetingModel), model);
  EXPECT_EQ(provider.ModelOf(1), nullptr);
  provider.UnInit();
}

}  // namespace
}  // namespace schedule_meeting
