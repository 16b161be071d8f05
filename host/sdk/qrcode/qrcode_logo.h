#pragma once

// Internal to the QR-code renderer: the centre logo, read and prepared once per size.

#include <QImage>
#include <string>

namespace tarvixsdk::qrcode {

// Colours a prepared logo keeps. With the code's black, and white shared with the logo's
// background, that is 4: a code and its logo take 2 bits a pixel, a quarter of the PNG work of
// 8 bits, and the logo keeps its colour and one shade of edge smoothing. A logo of more colours
// keeps its most used ones; every other pixel takes the nearest of them.
inline constexpr int kMaxLogoColors = 3;

// The image at `path`, read again only when the file changes (size or modification time); null
// when it cannot be read. Thread-safe.
QImage LoadLogo(const std::string& path);

// `logo` laid on white, scaled to fit `box` pixels square keeping its aspect ratio, as an 8-bit
// palette image of at most kMaxLogoColors colours. Cached by the logo's QImage::cacheKey and the
// box, so that codes sharing a logo scale it once. Thread-safe.
QImage PreparedLogo(const QImage& logo, int box);

}  // namespace tarvixsdk::qrcode
