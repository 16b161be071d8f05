#pragma once

#include <string>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace util::url {

// Appends the members of a map to the URL's query, in key order, each key and value
// percent-encoded (RFC 3986): strings as they are, numbers in decimal, booleans as
// "true"/"false"; null members are skipped. An existing query and a fragment are kept.
// An invalid URL or a non-map params value is logged and the URL returned unchanged.
HOST_API std::string AppendQueryParams(const std::string& url, const base::variant::Variant& params);

// The URL without user info, query and fragment: what a log line may show of a URL, whose
// query or user info may carry credentials.
HOST_API std::string UrlForLog(const std::string& url);

// A text that may hold a URL (a setting, a route) as a log may show it: unchanged when it has no
// '@', '?' or '#'; an absolute URL as UrlForLog shows it; anything else as its length only.
HOST_API std::string TextForLog(const std::string& text);

// The decoded value of a query parameter; false when the URL has no such parameter.
HOST_API bool GetQueryParam(const std::string& url, const std::string& key, std::string* value);

}  // namespace util::url
