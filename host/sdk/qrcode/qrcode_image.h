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
// plain ASCII), black on white with a quiet zone of four modules, about 512 pixels wide and never less than 4 pixels
// per module. When `logo` is not null it is scaled into the centre on a white pad. A null image when `text` is empty or
// longer than kMaxQRCodeBytes (*error says why). Thread-safe.
HOST_API QImage RenderQRCode(const std::string& text, const QImage& logo, std::string* error);

// Renders `text` with the logo read from `logo_path` and writes it as PNG to `output_path`
// (replaced atomically; the directory must exist). An unreadable logo is logged and left out.
// False, logged at level 3, when nothing was written. Thread-safe.
HOST_API bool WriteQRCodePng(const std::string& text, const std::string& output_path, const std::string& logo_path);

}  // namespace tarvixsdk::qrcode
