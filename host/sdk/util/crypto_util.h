#pragma once

#include <cstddef>
#include <string>

#include "base/host_api.h"

namespace util::crypto {

// MD5 digest as 32 lower-case hex digits. A checksum for cache keys, not a security measure.
HOST_API std::string Md5(const char* data, size_t length);
HOST_API std::string Md5(const std::string& text);

// Form encoding: RFC 3986 unreserved characters (A-Z a-z 0-9 - _ . ~) stay, a space becomes '+',
// every other byte becomes %XX (upper case).
HOST_API std::string UrlEncode(const std::string& text);
// RFC 3986 percent-encoding: as UrlEncode, but a space becomes %20.
HOST_API std::string RawUrlEncode(const std::string& text);
// Reverses both: '+' becomes a space, %XX its byte; a malformed escape is kept as written.
HOST_API std::string UrlDecode(const std::string& text);

HOST_API std::string Base64Encode(const std::string& data);
// False for text that is not valid base64 (*out is then left alone).
HOST_API bool Base64Decode(const std::string& text, std::string* out);

}  // namespace util::crypto
