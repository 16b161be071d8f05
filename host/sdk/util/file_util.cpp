#include "sdk/util/file_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/log/log.h"

namespace util::file {

std::string MakeFilePath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (name.empty()) return dir;
  const bool dir_slash = dir.back() == '/';
  const bool name_slash = name.front() == '/';
  if (dir_slash && name_slash) return dir + name.substr(1);
  if (dir_slash || name_slash) return dir + name;
  return dir + "/" + name;
}

std::string MakeChildDirPath(const std::string& dir, const std::string& child) { return MakeFilePath(dir, child); }

bool IsFileExist(const std::string& path) {
  return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

bool IsDirExist(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir(); }

bool EnsureDirExist(const std::string& path) {
  if (path.empty()) {
    TLOG(1) << "EnsureDirExist: empty path";
    return false;
  }
  if (!QDir().mkpath(QString::fromStdString(path))) {
    TLOG(3) << "cannot create directory " << path;
    return false;
  }
  return true;
}

bool EnsurePrivateDirExist(const std::string& path) {
  if (!EnsureDirExist(path)) return false;
  QFile::setPermissions(QString::fromStdString(path),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

bool FileCopy(const std::string& src, const std::string& dst) {
  const QString from = QString::fromStdString(src);
  const QString to = QString::fromStdString(dst);
  if (!IsFileExist(src) || dst.empty()) {
    TLOG(1) << "FileCopy: no file at " << src << " or no destination";
    return false;
  }
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
  if (QFile::exists(to) && !QFile::remove(to)) {
    TLOG(3) << "FileCopy: cannot replace " << dst;
    return false;
  }
  if (!QFile::copy(from, to)) {
    TLOG(3) << "FileCopy: copying " << src << " to " << dst << " failed";
    return false;
  }
  return true;
}

}  // namespace util::file
