/*
 * Resolves paths of a module's own files under its asset directory, taken from the shared
 * manifest, and forwards text lookups to the host's Resource singleton.
 */
#include "framework/provider/asset_provider.h"

#include <QDir>

#include "framework/resource/resource.h"

namespace framework {

AssetProvider::AssetProvider(std::shared_ptr<module::ModuleManifest> manifest) : manifest_(std::move(manifest)) {}

AssetProvider::~AssetProvider() = default;

std::string AssetProvider::GetAssetDirectory() const {
  // The directory is derived each time, so a later change of the manifest's module_dir is picked
  // up.
  return manifest_ ? module::ModuleAssetDirectory(manifest_->module_dir) : std::string();
}

std::string AssetProvider::GetAssetPath(const std::string& relative) const {
  const std::string dir = GetAssetDirectory();
  if (dir.empty() || relative.empty()) return std::string();
  const QString base = QDir::cleanPath(QString::fromStdString(dir));
  // cleanPath folds ".." segments; for example "/m/Asset" plus "../x" becomes "/m/x" and is
  // refused below.
  const QString path = QDir::cleanPath(base + QLatin1Char('/') + QString::fromStdString(relative));
  // Keep lookups inside the asset directory.
  if (!path.startsWith(base + QLatin1Char('/'))) return std::string();
  return path.toStdString();
}

std::string AssetProvider::GetString(uint32_t id) const { return Resource::GetInstance()->GetString(id); }

}  // namespace framework
