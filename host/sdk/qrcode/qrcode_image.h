#pragma once

#include <QImage>
#include <string>

#include "base/host_api.h"

namespace tarvixsdk::qrcode {

// The most bytes a QR code holds in 8-bit mode at error-correction level H (version 40).
inline constexpr int kMaxQRCodeBytes = 1273;
inline constexpr int kQuietZoneModules = 4;
// The logo covers at most this share of the symbol's width (and height); level H restores up to
// 30% of the codewords, and a centred logo of this size hides far fewer.
inline constexpr double kMaxLogoWidthFraction = 0.2;

// The QR code of `text` (its bytes in 8-bit mode, level H, with the UTF-8 ECI when the text is not
// plain ASCII), black on white with a quiet zone of four modules, about 512 pixels wide and never
// less than 4 pixels per module, as an 8-bit palette image (QImage::Format_Indexed8). When `logo`
// is not null it is laid on white, scaled into the centre on a white pad one module wide and
// reduced to its kMaxLogoColors most used colours (qrcode_logo.h). A null image when `text` is
// empty or longer than kMaxQRCodeBytes (*error says why). Thread-safe.
HOST_API QImage RenderQRCode(const std::string& text, const QImage& logo, std::string* error);

// Renders `text` with the logo read from `logo_path` and writes it as PNG to `output_path` as a
// cache file (util::file::WriteCacheFile: never seen half-written, not flushed to disk; read it
// through IsUsableQRCodeFile); the directory must exist. An unreadable logo is logged and left
// out. False, logged at level 3, when nothing was written. Thread-safe.
HOST_API bool WriteQRCodePng(const std::string& text, const std::string& output_path, const std::string& logo_path);

// Whether a cached QR image may be served: `path` is a complete PNG (IsCompletePngFile). An empty
// or damaged file, as a crash may leave one, is not. A file found complete is not read again
// while it stays the same file (inode, size, change time), once its last change is old enough
// for the change time to tell. Thread-safe.
HOST_API bool IsUsableQRCodeFile(const std::string& path);

}  // namespace tarvixsdk::qrcode
