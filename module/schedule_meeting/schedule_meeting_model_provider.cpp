#include "schedule_meeting/schedule_meeting_model_provider.h"

#include <functional>
#include <map>

namespace schedule_meeting {

namespace {

using ModelFactory = std::function<std::shared_ptr<framework::ModelImpl>()>;

// One entry per model id whose class exists (ids in schedule_meeting_ids.h, model_id).
const std::map<int, ModelFactory>& ModelFactories() {
  static const std::map<int, ModelFactory> factories = {};
  return factories;
}

}  // namespace

ScheduleMeetingModelProvider::ScheduleMeetingModelProvider(framework::module::IModuleRuntime* runtime)
    : ModelProviderBaseImpl(runtime) {}

ScheduleMeetingModelProvider::~ScheduleMeetingModelProvider() = default;

std::shared_ptr<framework::ModelImpl> ScheduleMeetingModelProvider::BuildById(int id) {
  const auto& factories = ModelFactories();
  auto it = factories.find(id);
  return it == factories.end() ? nullptr : it->second();
}

}  // namespace schedule_meeting
