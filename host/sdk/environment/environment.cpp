/*
 * Resolves the host's directories and version strings. The resource directory comes from an
 * override set at runtime, then TARVIX_RESOURCE_DIR, then the executable's directory. The XDG base
 * directories fall back to paths under home, and the temporary directory is created private. Only
 * the override is shared state, and a mutex guards it.
 */
#include "sdk/environment/environment.h"

#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "sdk/util/file_util.h"

namespace tarvixsdk::utils::environment {
namespace {

std::mutex g_mutex;
std::string g_resource_dir;

}  // namespace

std::string GetResourceDirectory() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The lock covers only the override; an empty override, which SetResourceDirectory("")
    // restores, falls through to the defaults.
    if (!g_resource_dir.empty()) return g_resource_dir;
  }
  const QByteArray env = qgetenv("TARVIX_RESOURCE_DIR");
  // decodeName converts the variable from the file-system encoding.
  if (!env.isEmpty()) return QFile::decodeName(env).toStdString();
  QString exe_dir = QCoreApplication::applicationDirPath();
  if (exe_dir.isEmpty()) exe_dir = QDir::currentPath();  // before the application object exists
  return (exe_dir + QStringLiteral("/resources")).toStdString();
}

void SetResourceDirectory(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_resource_dir = path;
}

std::string GetXdgBaseDirectory(const char* variable, const char* home_relative) {
  const QString base = QString::fromLocal8Bit(qgetenv(variable));
  // An empty variable is treated the same as an unset one.
  if (!base.isEmpty()) return base.toStdString();
  return (QDir::homePath() + QLatin1Char('/') + QLatin1String(home_relative)).toStdString();
}

std::string GetTarvixTempPath() {
  const std::string path = GetXdgBaseDirectory("XDG_CACHE_HOME", ".cache") + "/tarvix/tmp";
  // The path is returned even when creating the directory fails.
  util::file::EnsurePrivateDirExist(path);  // a failure is logged there
  return path;
}

}  // namespace tarvixsdk::utils::environment

namespace tarvixsdk::utils::version_util {

std::string GetHostLibraryVersion() { return "1.0.0"; }

std::string GetBundleShortVersion() {
  const QString app = QCoreApplication::applicationVersion();
  // applicationVersion is empty unless the shell set one, and then the library version is used.
  return app.isEmpty() ? GetHostLibraryVersion() : app.toStdString();
}

}  // namespace tarvixsdk::utils::version_util
