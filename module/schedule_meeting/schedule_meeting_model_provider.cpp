/*
 * Maps the module's four model ids to factories in a lazily built static table. It lists those ids
 * for the framework and builds a new model for a known id. An unknown id yields an empty pointer.
 */
#include "schedule_meeting/schedule_meeting_model_provider.h"

#include <functional>
#include <map>

#include "schedule_meeting/biz_model/schedule_share_biz_model.h"
#include "schedule_meeting/model/after_schedule_dialog_model.h"
#include "schedule_meeting/model/notify_download_plugin_model.h"
#include "schedule_meeting/model/schedule_meeting_model.h"
#include "schedule_meeting/schedule_meeting_ids.h"

namespace schedule_meeting {

namespace {

using ModelFactory = std::function<std::shared_ptr<framework::ModelImpl>()>;

// One entry per model id whose class exists (ids in schedule_meeting_ids.h, model_id).
const std::map<int, ModelFactory>& ModelFactories() {
  // Being a function-local static, the map is built once on first use, with thread-safe
  // initialisation, and does not depend on the order of static initialisation.
  static const std::map<int, ModelFactory> factories = {
      {model_id::kAfterScheduleDialogModel, [] { return std::make_shared<AfterScheduleDialogModel>(); }},
      {model_id::kScheduleShareBizModel, [] { return std::make_shared<ScheduleShareBizModel>(); }},
      {model_id::kNotifyDownloadPluginModel, [] { return std::make_shared<NotifyDownloadPluginModel>(); }},
      {model_id::kScheduleMeetingModel, [] { return std::make_shared<ScheduleMeetingModel>(); }},
  };
  return factories;
}

}  // namespace

ScheduleMeetingModelProvider::ScheduleMeetingModelProvider(framework::module::IModuleRuntime* runtime)
    : ModelProviderBaseImpl(runtime) {}

ScheduleMeetingModelProvider::~ScheduleMeetingModelProvider() = default;

std::vector<int> ScheduleMeetingModelProvider::ModelIds() const {
  std::vector<int> ids;
  // std::map iterates in key order, so the ids come out ascending: 219493336, 299182459,
  // 743261818, 1205137277.
  for (const auto& entry : ModelFactories()) ids.push_back(entry.first);
  return ids;
}

std::shared_ptr<framework::ModelImpl> ScheduleMeetingModelProvider::BuildById(int id) {
  const auto& factories = ModelFactories();
  auto it = factories.find(id);
  // Each call runs the factory, so every build returns a new instance.
  return it == factories.end() ? nullptr : it->second();
}

}  // namespace schedule_meeting
