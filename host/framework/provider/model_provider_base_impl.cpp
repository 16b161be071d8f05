/*
 * Caches one model per id: ModelOf builds a model on first request through the virtual BuildById,
 * stores it, records when it was made and initialises it. UnInit tears the models down in reverse
 * creation order. The base builds nothing, so subclasses supply BuildById and ModelIds.
 */
#include "framework/provider/model_provider_base_impl.h"

#include <algorithm>

namespace framework {

ModelProviderBaseImpl::ModelProviderBaseImpl(module::IModuleRuntime* runtime) : runtime_(runtime) {}

ModelProviderBaseImpl::~ModelProviderBaseImpl() { UnInit(); }

void ModelProviderBaseImpl::Init() {}

void ModelProviderBaseImpl::UnInit() {
  std::vector<int> order;
  // Swapping the cache out first means any ModelOf or HasModel call made from inside a model's
  // UnInit sees an empty provider.
  order.swap(creation_order_);
  std::map<int, std::shared_ptr<ModelImpl>> models;
  models.swap(models_);
  // Reverse order: if model 3's Init asked for model 5, the order is [3, 5], so 5 is uninitialised
  // before 3.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto found = models.find(*it);
    if (found != models.end() && found->second) found->second->UnInit();
  }
}

std::shared_ptr<ModelImpl> ModelProviderBaseImpl::ModelOf(int id) {
  auto it = models_.find(id);
  if (it != models_.end()) return it->second;
  std::shared_ptr<ModelImpl> model = BuildById(id);
  // A null build is not cached, so a later request for the same id tries BuildById again.
  if (!model) return nullptr;
  // Cache before Init so a model that asks for itself (or a sibling asking back) finds it.
  models_[id] = model;
  creation_order_.push_back(id);
  model->Init();
  return model;
}

bool ModelProviderBaseImpl::HasModel(int id) const { return models_.count(id) != 0; }

std::shared_ptr<ModelImpl> ModelProviderBaseImpl::BuildById(int) { return nullptr; }

std::vector<int> ModelProviderBaseImpl::ModelIds() const { return {}; }

}  // namespace framework
