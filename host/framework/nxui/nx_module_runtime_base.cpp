/*
 * Holds the pieces of a module's cross-platform UI runtime: the configuration taken from its
 * manifest, the asset list, the entry table and the widget factories. NXModuleRuntimeBase owns one
 * of each manager. Init stores the runtime, config and route, then runs the virtual steps in a
 * fixed order, so a subclass can override any step. The managers exist only after CreateResources,
 * so the getters return null before Init.
 */
#include "framework/nxui/nx_module_runtime_base.h"

#include <QDir>

#include "base/log/log.h"

namespace nxui::ext {

NXModuleConfig NXModuleConfig::Of(const framework::module::ModuleManifest& manifest) {
  NXModuleConfig config;
  config.module_name = manifest.module_name;
  config.module_dir = manifest.module_dir;
  config.build_id = manifest.build_id;
  // asset_dir is derived from module_dir here, so a manifest without a module directory yields a
  // config with no asset directory.
  config.asset_dir = framework::module::ModuleAssetDirectory(manifest.module_dir);
  return config;
}

NXModuleConfig NXModuleConfig::Of(const std::shared_ptr<framework::module::ModuleManifest>& manifest) {
  // A null manifest gives a default config whose fields are all empty.
  return manifest ? Of(*manifest) : NXModuleConfig();
}

NXAssets::NXAssets(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}
NXAssets::~NXAssets() = default;

bool NXAssets::Load() {
  // Clearing first means a repeated Load replaces the list instead of appending duplicates, and a
  // failed Load leaves the list empty.
  resource_files_.clear();
  if (asset_dir_.empty()) return false;
  const QDir dir(QString::fromStdString(asset_dir_));
  if (!dir.exists()) return false;
  // Only regular files matching *.rcc are listed, sorted by name, and full paths are stored; an
  // existing directory with no such files still returns true.
  for (const QString& name : dir.entryList({QStringLiteral("*.rcc")}, QDir::Files, QDir::Name)) {
    resource_files_.push_back(dir.filePath(name).toStdString());
  }
  return true;
}

NXEntryManager::NXEntryManager() = default;
NXEntryManager::~NXEntryManager() = default;

bool NXEntryManager::RegisterEntry(const std::string& name, const std::string& route) {
  if (name.empty() || route.empty()) {
    TLOG(1) << "entry needs a name and a route";
    return false;
  }
  // emplace never overwrites, so registering a name twice keeps the first route and returns false.
  return entries_.emplace(name, route).second;
}

std::string NXEntryManager::GetRoute(const std::string& name) const {
  auto it = entries_.find(name);
  // An unknown name gives an empty route, the same result as having no entry.
  return it == entries_.end() ? std::string() : it->second;
}

NXWidgetManager::NXWidgetManager() = default;
NXWidgetManager::~NXWidgetManager() = default;

bool NXWidgetManager::RegisterWidget(const std::string& name, WidgetFactory factory) {
  if (name.empty() || !factory) {
    TLOG(1) << "widget needs a name and a factory";
    return false;
  }
  // A duplicate name is refused and the first factory stays in use.
  return factories_.emplace(name, std::move(factory)).second;
}

bool NXWidgetManager::HasWidget(const std::string& name) const { return factories_.count(name) != 0; }

std::shared_ptr<void> NXWidgetManager::CreateWidget(const std::string& name,
                                                    const base::variant::Variant& params) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) {
    TLOG(4) << "no widget " << name;
    return nullptr;
  }
  // The factory's result is passed through as is, so it may still be null even when the name is
  // known.
  return it->second(params);
}

std::vector<std::string> NXWidgetManager::WidgetNames() const {
  std::vector<std::string> names;
  // Names come out in ascending order because factories_ is a std::map.
  for (const auto& entry : factories_) names.push_back(entry.first);
  return names;
}

NXModuleRuntimeBase::NXModuleRuntimeBase() = default;
NXModuleRuntimeBase::~NXModuleRuntimeBase() = default;

void NXModuleRuntimeBase::CreateResources() {
  // Each manager is made only if it is missing, so a subclass override that builds its own before
  // calling the base keeps it. The asset directory is read from config_, which Init sets just
  // before this call.
  if (!assets_) assets_ = std::make_unique<NXAssets>(config_.asset_dir);
  if (!entry_manager_) entry_manager_ = std::make_unique<NXEntryManager>();
  if (!widget_manager_) widget_manager_ = std::make_unique<NXWidgetManager>();
}

void NXModuleRuntimeBase::RegisterWidget() {}

void NXModuleRuntimeBase::RegisterEntry() {
  // Nothing is registered without a host route, so GetRoute of the host entry name then returns
  // empty.
  if (entry_manager_ && !host_route_.empty()) entry_manager_->RegisterEntry(kHostEntryName, host_route_);
}

bool NXModuleRuntimeBase::Init(framework::module::IModuleRuntime* runtime, const NXModuleConfig& config,
                               const std::string& route) {
  if (initialized_) {
    TLOG(4) << "nx runtime of " << config_.module_name << " is already initialised";
    return false;
  }
  if (!runtime) {
    TLOG(1) << "nx runtime needs a module runtime";
    return false;
  }
  runtime_ = runtime;
  // config_ and host_route_ must be set before the steps below, which read them.
  config_ = config;
  host_route_ = route;
  CreateResources();
  InitAssets();
  RegisterWidget();
  RegisterEntry();
  // The flag is set before OnInitialize, so the hook already sees IsInitialized as true.
  initialized_ = true;
  OnInitialize();
  TLOG(6) << "nx runtime of " << config_.module_name << " initialised on " << route;
  return true;
}

void NXModuleRuntimeBase::OnInitialize() {}

NXAssets* NXModuleRuntimeBase::GetAssets() { return assets_.get(); }
NXEntryManager* NXModuleRuntimeBase::GetEntryManager() { return entry_manager_.get(); }
NXWidgetManager* NXModuleRuntimeBase::GetWidgetManager() { return widget_manager_.get(); }

void NXModuleRuntimeBase::InitAssets() {
  // A failed Load is only logged and Init still succeeds, leaving an empty resource list.
  if (assets_ && !assets_->Load()) TLOG(4) << "no asset directory for " << config_.module_name;
}

}  // namespace nxui::ext
