/*
 * TestRuntime names its manifest after the constructor argument and supplies three provider
 * subclasses. Each provider keeps a back pointer to the runtime and reads the public maps at build
 * time, so makers may be added after construction but before a lookup. Models also counts
 * successful builds in model_builds, which lets tests check caching.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/extension/extension_provider_base.h"
#include "framework/module/module_runtime_base_impl.h"
#include "framework/provider/model_provider_base_impl.h"
#include "framework/provider/view_model_provider_base_impl.h"
#include "framework/resource/resource.h"

namespace framework_test {

// A module runtime whose providers build what the test scripts.
class TestRuntime : public framework::module::ModuleRuntimeBaseImpl {
 public:
  using ModelMaker = std::function<std::shared_ptr<framework::ModelImpl>()>;
  using ViewModelMaker = std::function<std::shared_ptr<framework::StatefulViewModel>()>;
  using ExtensionMaker = std::function<std::shared_ptr<framework::extension::IExtensionInterface>()>;

  // MakeManifest is static, so the manifest exists before the base constructor receives it along
  // with the shared Resource instance.
  explicit TestRuntime(const std::string& name) : ModuleRuntimeBaseImpl(MakeManifest(name), framework::Resource::GetInstance()) {}

  std::map<int, ModelMaker> models;
  std::map<int, ViewModelMaker> view_models;
  std::map<std::string, ExtensionMaker> extensions;
  // Counts only builds that found a maker; unknown ids are not counted.
  int model_builds = 0;

 protected:
  // Overrides the base's provider factories, each returning a new provider bound to this runtime.
  framework::ModelProviderBaseImpl* CreateModelProvider() override { return new Models(this); }
  framework::ViewModelProviderBaseImpl* CreateViewModelProvider() override { return new ViewModels(this); }
  framework::extension::ExtensionProviderBase* CreateExtensionProvider() override { return new Extensions(this); }

 private:
  static std::shared_ptr<framework::module::ModuleManifest> MakeManifest(const std::string& name) {
    auto manifest = std::make_shared<framework::module::ModuleManifest>();
    manifest->module_name = name;
    return manifest;
  }

  class Models : public framework::ModelProviderBaseImpl {
   public:
    explicit Models(TestRuntime* r) : ModelProviderBaseImpl(r), r_(r) {}

   protected:
    // Looks up the maker at call time. It returns nullptr for an unscripted id; otherwise it bumps
    // model_builds before calling the maker.
    std::shared_ptr<framework::ModelImpl> BuildById(int id) override {
      auto it = r_->models.find(id);
      if (it == r_->models.end()) return nullptr;
      ++r_->model_builds;
      return it->second();
    }

   private:
    TestRuntime* r_;
  };

  class ViewModels : public framework::ViewModelProviderBaseImpl {
   public:
    explicit ViewModels(TestRuntime* r) : ViewModelProviderBaseImpl(r), r_(r) {}

   protected:
    std::shared_ptr<framework::StatefulViewModel> BuildById(int id) override {
      auto it = r_->view_models.find(id);
      return it == r_->view_models.end() ? nullptr : it->second();
    }

   private:
    TestRuntime* r_;
  };

  class Extensions : public framework::extension::ExtensionProviderBase {
   public:
    // ExtensionProviderBase is built without the runtime, so only the back pointer keeps it.
    explicit Extensions(TestRuntime* r) : r_(r) {}

   protected:
    std::shared_ptr<framework::extension::IExtensionInterface> InnerBuild(
        const framework::ExtensionBuilderParam& param) override {
      // Extensions are keyed by the string extension_id from the builder parameters, not by an
      // int.
      auto it = r_->extensions.find(param.extension_id);
      return it == r_->extensions.end() ? nullptr : it->second();
    }

   private:
    TestRuntime* r_;
  };
};

}  // namespace framework_test
