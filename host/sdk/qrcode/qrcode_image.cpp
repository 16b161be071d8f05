#include "sdk/qrcode/qrcode_image.h"

#include <qrencode.h>

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <memory>

#include "base/log/log.h"

namespace tarvixsdk::qrcode {
namespace {

constexpr int kTargetPixels = 512;
constexpr int kMinModulePixels = 4;
// Qt's PNG quality: a middle zlib level, much faster than the default for a slightly larger file.
constexpr int kPngQuality = 50;

constexpr unsigned int kEciUtf8 = 26;

struct QRcodeDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
struct QRinputDeleter {
  void operator()(QRinput* input) const { QRinput_free(input); }
};

// Draws the logo into the centre, keeping its aspect ratio, on a white pad one module wide.
void PaintLogo(QImage* image, const QImage& logo, int symbol_modules, int module_pixels) {
  const int max_modules = static_cast<int>(symbol_modules * kMaxLogoWidthFraction);
  const int pad = module_pixels;
  const int box = max_modules * module_pixels - 2 * pad;
  if (box < module_pixels) return;  // the symbol is too small to carry a logo
  const QImage scaled = logo.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  const QRect logo_rect(QPoint((image->width() - scaled.width()) / 2, (image->height() - scaled.height()) / 2),
                        scaled.size());
  QPainter painter(image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(logo_rect.adjusted(-pad, -pad, pad, pad), Qt::white);
  painter.drawImage(logo_rect, scaled);
}

}  // namespace

QImage RenderQRCode(const std::string& text, const QImage& logo, std::string* error) {
  if (text.empty()) {
    *error = "nothing to encode";
    return {};
  }
  if (text.size() > static_cast<size_t>(kMaxQRCodeBytes)) {
    *error = "text of " + std::to_string(text.size()) + " bytes is longer than a QR code holds (" +
             std::to_string(kMaxQRCodeBytes) + ")";
    return {};
  }
  std::unique_ptr<QRinput, QRinputDeleter> input(QRinput_new2(0, QR_ECLEVEL_H));
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // Readers guess the character set of 8-bit data; ECI 26 tells them it is UTF-8. Plain ASCII
  // goes without, for readers that know no ECI.
  const bool appended = input && (ascii || QRinput_appendECIheader(input.get(), kEciUtf8) == 0) &&
                        QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()),
                                       reinterpret_cast<const unsigned char*>(text.data())) == 0;
  std::unique_ptr<QRcode, QRcodeDeleter> code(appended ? QRcode_encodeInput(input.get()) : nullptr);
  if (!code) {
    *error = "the encoder refused the text (" + std::to_string(text.size()) + " bytes)";
    return {};
  }
  const int modules = code->width;
  const int total_modules = modules + 2 * kQuietZoneModules;
  const int module_pixels = std::max(kMinModulePixels, kTargetPixels / total_modules);
  const int side = total_modules * module_pixels;

  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRgb black = qRgb(0, 0, 0);
  for (int y = 0; y < modules; ++y) {
    const unsigned char* row = code->data + static_cast<ptrdiff_t>(y) * modules;
    const int top = (kQuietZoneModules + y) * module_pixels;
    auto* first_line = reinterpret_cast<QRgb*>(image.scanLine(top));
    for (int x = 0; x < modules; ++x) {
      if (row[x] & 1) std::fill_n(first_line + (kQuietZoneModules + x) * module_pixels, module_pixels, black);
    }
    for (int line = 1; line < module_pixels; ++line) {
      std::copy_n(first_line, side, reinterpret_cast<QRgb*>(image.scanLine(top + line)));
    }
  }
  if (!logo.isNull()) PaintLogo(&image, logo, modules, module_pixels);
  return image;
}

bool WriteQRCodePng(const std::string& text, const std::string& output_path, const std::string& logo_path) {
  if (output_path.empty()) {
    TLOG(3) << "qrcode: no output path";
    return false;
  }
  QImage logo;
  if (!logo_path.empty() && !logo.load(QString::fromStdString(logo_path))) {
    TLOG(3) << "qrcode: logo not readable, writing the code without it: " << logo_path;
  }
  std::string error;
  const QImage image = RenderQRCode(text, logo, &error);
  if (image.isNull()) {
    TLOG(3) << "qrcode: not generated: " << error;
    return false;
  }
  QSaveFile file(QString::fromStdString(output_path));
  if (!file.open(QIODevice::WriteOnly)) {
    TLOG(3) << "qrcode: cannot write " << output_path << ": " << file.errorString().toStdString();
    return false;
  }
  // A palette image compresses several times faster than RGB; black and white stay exact.
  const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  QImageWriter writer(&file, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(indexed)) {
    TLOG(3) << "qrcode: PNG encoding failed for " << output_path << ": " << writer.errorString().toStdString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    TLOG(3) << "qrcode: cannot write " << output_path << ": " << file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace tarvixsdk::qrcode
