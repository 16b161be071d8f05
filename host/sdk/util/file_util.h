#pragma once

#include <string>

#include "base/host_api.h"

namespace util::file {

// dir + "/" + name with exactly one separator between them; either part may be empty.
HOST_API std::string MakeFilePath(const std::string& dir, const std::string& name);
// The same join, for a directory inside dir.
HOST_API std::string MakeChildDirPath(const std::string& dir, const std::string& child);
// True for an existing regular file (or a link to one); directories are not files.
HOST_API bool IsFileExist(const std::string& path);
HOST_API bool IsDirExist(const std::string& path);
// Creates the directory and its parents; true when it exists afterwards.
HOST_API bool EnsureDirExist(const std::string& path);
// The same, and the directory itself is made owner-only (0700).
HOST_API bool EnsurePrivateDirExist(const std::string& path);
// Writes a cache file: `bytes` go to a new file in path's directory, which then takes path's
// place, so a reader finds no file or a whole one, never a part. Nothing is flushed to disk, and
// an old file is removed before the new one is renamed in, since ext4 flushes a file renamed over
// another: after a system crash the file may be empty or damaged, so read it with a check.
// False with *error (the new file removed) when path was not written.
HOST_API bool WriteCacheFile(const std::string& path, const std::string& bytes, std::string* error);
// Copies src to dst, replacing dst; false with a log line when src is missing or the copy fails.
HOST_API bool FileCopy(const std::string& src, const std::string& dst);

}  // namespace util::file
