#pragma once

#include <string>

#include "base/host_api.h"

namespace tarvix_common::utils::web {

// An absolute http or https URL with a host.
HOST_API bool IsUrlValid(const std::string& url);
// A path ("/v2/share-image?meetingId=") becomes an absolute URL on the web portal host; an absolute
// URL is returned as it is. The text after the path is left exactly as given, so callers may go on
// appending to it. Empty (logged) when the portal host is not configured or the input is neither.
HOST_API std::string ReviseWebUrl(const std::string& url);
// The portal's sign-in relay page; empty when the portal host is not configured.
HOST_API std::string GetUserCenterMiddleLoginUrl();

}  // namespace tarvix_common::utils::web
