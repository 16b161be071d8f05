#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"
#include "framework/module/module_manifest.h"

namespace framework::module {
class IModuleRuntime;
}

namespace nxui::ext {

// Where a module's cross-platform UI resources are.
struct HOST_API NXModuleConfig {
  std::string module_name;
  std::string module_dir;
  std::string build_id;
  std::string asset_dir;  // <module_dir>/Asset; empty without a module directory

  static NXModuleConfig Of(const framework::module::ModuleManifest& manifest);
  static NXModuleConfig Of(const std::shared_ptr<framework::module::ModuleManifest>& manifest);
};

// The module's asset files (the *.rcc resource files of its asset directory).
class HOST_API NXAssets {
 public:
  explicit NXAssets(std::string asset_dir);
  ~NXAssets();
  const std::string& asset_dir() const { return asset_dir_; }
  // Resource files found by Load, sorted by name.
  const std::vector<std::string>& resource_files() const { return resource_files_; }
  // Lists the asset directory; false when it does not exist.
  bool Load();

 private:
  std::string asset_dir_;
  std::vector<std::string> resource_files_;
};

// Named entries of the module: name -> route.
class HOST_API NXEntryManager {
 public:
  NXEntryManager();
  ~NXEntryManager();
  // False when name already has an entry.
  bool RegisterEntry(const std::string& name, const std::string& route);
  std::string GetRoute(const std::string& name) const;
  const std::map<std::string, std::string>& entries() const { return entries_; }

 private:
  std::map<std::string, std::string> entries_;
};

// Named widget factories of the module.
class HOST_API NXWidgetManager {
 public:
  using WidgetFactory = std::function<std::shared_ptr<void>(const base::variant::Variant& params)>;
  NXWidgetManager();
  ~NXWidgetManager();
  bool RegisterWidget(const std::string& name, WidgetFactory factory);
  bool HasWidget(const std::string& name) const;
  std::shared_ptr<void> CreateWidget(const std::string& name, const base::variant::Variant& params) const;
  std::vector<std::string> WidgetNames() const;

 private:
  std::map<std::string, WidgetFactory> factories_;
};

// A module's cross-platform UI runtime. Init runs, once: CreateResources, InitAssets,
// RegisterWidget, RegisterEntry (the host route as entry "host"), OnInitialize.
class HOST_API NXModuleRuntimeBase {
 public:
  static constexpr const char* kHostEntryName = "host";

  // Makes the asset, entry and widget managers.
  virtual void CreateResources();
  NXModuleRuntimeBase();
  virtual ~NXModuleRuntimeBase();
  NXModuleRuntimeBase(const NXModuleRuntimeBase&) = delete;
  NXModuleRuntimeBase& operator=(const NXModuleRuntimeBase&) = delete;

  // Hook for a module's widgets; the base registers none.
  virtual void RegisterWidget();
  // Registers the host route as entry "host".
  virtual void RegisterEntry();
  // False (logged at level 4) when already initialised or runtime is null.
  virtual bool Init(framework::module::IModuleRuntime* runtime, const NXModuleConfig& config, const std::string& route);
  // Hook run last by Init; the base does nothing.
  virtual void OnInitialize();
  virtual NXAssets* GetAssets();
  virtual NXEntryManager* GetEntryManager();
  virtual NXWidgetManager* GetWidgetManager();
  // Loads the asset directory of the configuration.
  virtual void InitAssets();

  bool IsInitialized() const { return initialized_; }
  framework::module::IModuleRuntime* runtime() const { return runtime_; }
  const NXModuleConfig& config() const { return config_; }
  const std::string& host_route() const { return host_route_; }

 private:
  framework::module::IModuleRuntime* runtime_ = nullptr;
  NXModuleConfig config_;
  std::string host_route_;
  std::unique_ptr<NXAssets> assets_;
  std::unique_ptr<NXEntryManager> entry_manager_;
  std::unique_ptr<NXWidgetManager> widget_manager_;
  bool initialized_ = false;
};

}  // namespace nxui::ext
