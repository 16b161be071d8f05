/*
 * Path joining, existence checks, directory creation and two ways of putting a file at a path: a
 * temp-file-and-rename write for cache files and a replacing copy. Queries and directory work go
 * through Qt, while WriteCacheFile uses POSIX calls directly so it can create a uniquely named
 * temporary file and report errno.
 */
#include "sdk/util/file_util.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/log/log.h"

namespace util::file {

// "a" + "b" and "a/" + "/b" both give "a/b"; only one leading slash of name is dropped when dir
// also ends in one.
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
  // Only the last component gets owner-only mode; parents that mkpath created keep the default
  // mode.
  QFile::setPermissions(QString::fromStdString(path),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return true;
}

bool WriteCacheFile(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty() || path.back() == '/') {
    *error = "no file name";
    return false;
  }
  // Same directory, so the rename stays on one file system.
  std::string temp = path + ".XXXXXX";
  // mkstemp rewrites the XXXXXX in temp in place and creates the file, so temp names the file used
  // below.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    *error = "cannot create a file beside " + path + ": " + std::strerror(errno);
    return false;
  }
  // write may store fewer bytes than asked, so loop until all are written, retry on EINTR, and
  // stop on an error or a zero-byte write.
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = written == bytes.size();
  // Saved before close, which may change errno, so a short write reports the write's own error.
  const int write_errno = errno;
  if (::close(fd) != 0 || !complete) {
    *error = "cannot write " + temp + ": " + std::strerror(complete ? errno : write_errno);
    ::unlink(temp.c_str());
    return false;
  }
  ::unlink(path.c_str());
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    *error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool FileCopy(const std::string& src, const std::string& dst) {
  const QString from = QString::fromStdString(src);
  const QString to = QString::fromStdString(dst);
  if (!IsFileExist(src) || dst.empty()) {
    TLOG(1) << "FileCopy: no file at " << src << " or no destination";
    return false;
  }
  // If dst is the same file as src, removing dst below would delete the source; a dst that does
  // not exist has an empty canonical path and never matches.
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
  // QFile::copy does not overwrite, so an existing dst is removed first.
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
