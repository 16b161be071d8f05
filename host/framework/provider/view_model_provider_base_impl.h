#pragma once

#include <memory>
#include <vector>

#include "base/host_api.h"
#include "framework/viewmodel/stateful_view_model.h"

namespace framework {
namespace module {
class IModuleRuntime;
}

// Makes a new view model for every request (no caching: each view gets its own).
class HOST_API ViewModelProviderBaseImpl {
 public:
  explicit ViewModelProviderBaseImpl(module::IModuleRuntime* runtime = nullptr);
  virtual ~ViewModelProviderBaseImpl();
  ViewModelProviderBaseImpl(const ViewModelProviderBaseImpl&) = delete;
  ViewModelProviderBaseImpl& operator=(const ViewModelProviderBaseImpl&) = delete;

  // BuildById's result; its type is set to id when the builder left it 0.
  virtual std::shared_ptr<StatefulViewModel> BuildViewModel(int id);
  // Every id BuildById can build, ascending: how the host learns what a module brings.
  virtual std::vector<int> ViewModelIds() const;

  module::IModuleRuntime* runtime() const { return runtime_; }

 protected:
  // The base makes none.
  virtual std::shared_ptr<StatefulViewModel> BuildById(int id);

 private:
  module::IModuleRuntime* runtime_;
};

}  // namespace framework
