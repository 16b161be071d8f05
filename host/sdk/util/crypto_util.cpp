/*
 * Thin std::string wrappers over Qt's MD5, percent-encoding and base64, plus a hand-written URL
 * decoder. UrlEncode and RawUrlEncode differ only in how a space comes out, and UrlDecode accepts
 * the output of either.
 */
#include "sdk/util/crypto_util.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace util::crypto {

std::string Md5(const char* data, size_t length) {
  // A null pointer hashes as empty input whatever the length, so Md5(nullptr, 5) gives the digest
  // of zero bytes; fromRawData wraps the caller's buffer without copying it.
  const QByteArray bytes = QByteArray::fromRawData(data ? data : "", data ? static_cast<int>(length) : 0);
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

std::string Md5(const std::string& text) { return Md5(text.data(), text.size()); }

std::string RawUrlEncode(const std::string& text) {
  return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

// Example: "a b&c" becomes "a+b%26c".
std::string UrlEncode(const std::string& text) {
  // Keep spaces through the percent-encoder, then turn them into '+'.
  return QByteArray::fromStdString(text).toPercentEncoding(" ").replace(' ', '+').toStdString();
}

std::string UrlDecode(const std::string& text) {
  // By hand: QByteArray::fromPercentEncoding turns a malformed escape such as "%zz" into a byte.
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  // '+' becomes a space and %XX its byte, so "a%2Bb+c" decodes to "a+b c"; a '%' without two hex
  // digits after it, as in "50%" or "%zz", is copied as it stands.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) << 4 | hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Base64Encode(const std::string& data) {
  return QByteArray::fromStdString(data).toBase64().toStdString();
}

bool Base64Decode(const std::string& text, std::string* out) {
  auto result = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                               QByteArray::AbortOnBase64DecodingErrors);
  // With a null out the call only validates: it returns whether text decoded and stores nothing.
  if (!result || !out) return static_cast<bool>(result);
  *out = result.decoded.toStdString();
  return true;
}

}  // namespace util::crypto
