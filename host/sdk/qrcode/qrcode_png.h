#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "base/host_api.h"

namespace tarvixsdk::qrcode {

// An 8-bit palette image (QImage::Format_Indexed8) as PNG bytes, tuned for QR codes: as few bits
// per pixel as the palette needs (1, 2, 4 or 8), a row equal to the one above sent as zeros
// ("Up"), which a module repeats many times, and a fast deflate. Empty with *error when the image
// is not an 8-bit palette image or encoding fails. Thread-safe.
HOST_API QByteArray EncodePalettePng(const QImage& indexed, std::string* error);

// Whether `bytes` are a whole PNG file: the signature, IHDR first with a non-empty size, every
// chunk complete with a matching CRC, IEND last and nothing after it. The pixels are not decoded.
HOST_API bool IsCompletePng(const QByteArray& bytes);
// The same for a file; false when it cannot be read.
HOST_API bool IsCompletePngFile(const std::string& path);

}  // namespace tarvixsdk::qrcode
