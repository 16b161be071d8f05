#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/host_api.h"
#include "framework/model/model_impl.h"

namespace framework {
namespace module {
class IModuleRuntime;
}

// Gives each model id one model: made on first request through BuildById, initialised, cached.
class HOST_API ModelProviderBaseImpl {
 public:
  explicit ModelProviderBaseImpl(module::IModuleRuntime* runtime = nullptr);
  virtual ~ModelProviderBaseImpl();
  ModelProviderBaseImpl(const ModelProviderBaseImpl&) = delete;
  ModelProviderBaseImpl& operator=(const ModelProviderBaseImpl&) = delete;

  virtual void Init();
  // UnInit's every cached model (newest first) and forgets them.
  virtual void UnInit();
  // The model for id, or null when BuildById makes none (not cached then).
  virtual std::shared_ptr<ModelImpl> ModelOf(int id);
  bool HasModel(int id) const;
  // Every id BuildById can build, ascending: how the host learns what a module brings.
  virtual std::vector<int> ModelIds() const;

  module::IModuleRuntime* runtime() const { return runtime_; }

 protected:
  // The base makes no model.
  virtual std::shared_ptr<ModelImpl> BuildById(int id);

 private:
  module::IModuleRuntime* runtime_;
  std::map<int, std::shared_ptr<ModelImpl>> models_;
  std::vector<int> creation_order_;
};

}  // namespace framework
