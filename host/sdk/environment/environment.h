#pragma once

#include <string>

#include "base/host_api.h"

namespace tarvixsdk::utils::environment {

// The host's resource directory (images such as raw/qrcode_center_logo.png). In order:
// the value set with SetResourceDirectory, the environment variable TARVIX_RESOURCE_DIR,
// "<directory of the executable>/resources".
HOST_API std::string GetResourceDirectory();
// An empty path returns to the default.
HOST_API void SetResourceDirectory(const std::string& path);

// The XDG base directory named by `variable` (e.g. "XDG_CONFIG_HOME"), or `home_relative` under
// the home directory (e.g. ".config") when the variable is unset or empty.
HOST_API std::string GetXdgBaseDirectory(const char* variable, const char* home_relative);

// The client's private temporary directory, <XDG_CACHE_HOME or ~/.cache>/tarvix/tmp, created
// owner-only on first use (not /tmp, where a predictable name could be taken over by another user).
HOST_API std::string GetTarvixTempPath();

}  // namespace tarvixsdk::utils::environment

namespace tarvixsdk::utils::version_util {

// "major.minor.patch" of the client: QCoreApplication::applicationVersion() when the shell set one,
// else the host library's own version.
HOST_API std::string GetBundleShortVersion();
HOST_API std::string GetHostLibraryVersion();

}  // namespace tarvixsdk::utils::version_util
