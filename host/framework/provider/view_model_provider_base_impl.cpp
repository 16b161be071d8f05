/*
 * Builds a new view model on each request through the virtual BuildById and gives it a default
 * type; the base builds none.
 */
#include "framework/provider/view_model_provider_base_impl.h"

namespace framework {

ViewModelProviderBaseImpl::ViewModelProviderBaseImpl(module::IModuleRuntime* runtime) : runtime_(runtime) {}

ViewModelProviderBaseImpl::~ViewModelProviderBaseImpl() = default;

std::shared_ptr<StatefulViewModel> ViewModelProviderBaseImpl::BuildViewModel(int id) {
  std::shared_ptr<StatefulViewModel> view_model = BuildById(id);
  // For example id 7 with a builder that left the type 0 gives type 7, while a builder that set 12
  // keeps 12.
  if (view_model && view_model->GetType() == 0) view_model->SetType(id);
  return view_model;
}

std::shared_ptr<StatefulViewModel> ViewModelProviderBaseImpl::BuildById(int) { return nullptr; }

std::vector<int> ViewModelProviderBaseImpl::ViewModelIds() const { return {}; }

}  // namespace framework
