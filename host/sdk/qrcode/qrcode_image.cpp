#include "sdk/qrcode/qrcode_image.h"

#include <qrencode.h>

#include <sys/stat.h>

#include <QVector>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "base/log/log.h"
#include "sdk/qrcode/qrcode_logo.h"
#include "sdk/qrcode/qrcode_png.h"
#include "sdk/util/file_util.h"

namespace tarvixsdk::qrcode {
namespace {

constexpr int kTargetPixels = 512;
constexpr int kMinModulePixels = 4;
constexpr unsigned int kEciUtf8 = 26;
// Cache files checked or written by this process, remembered up to this many.
constexpr size_t kMaxRememberedFiles = 4096;

struct QRcodeDeleter {
  void operator()(QRcode* code) const { QRcode_free(code); }
};
struct QRinputDeleter {
  void operator()(QRinput* input) const { QRinput_free(input); }
};

// A file's timestamps tick coarsely (a few milliseconds): a file whose last change is older than
// this has a stamp that any later change alters.
constexpr int64_t kSettledNs = 100 * 1000 * 1000;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// What identifies one version of a file: a replaced file is a new inode, a rewritten one has a
// new change time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t changed_ns = 0;
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && changed_ns == o.changed_ns;
  }
  bool Settled() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - changed_ns >= kSettledNs;
  }
};

bool StampOf(const std::string& path, FileStamp* stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *stamp = FileStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_ctim)};
  return true;
}

// Cache files checked complete, so that a cache hit need not read the file again. Only settled
// files are remembered: a file rewritten within the same timestamp tick would look unchanged.
struct UsableFiles {
  std::mutex mutex;
  std::map<std::string, FileStamp> stamps;

  void Remember(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(mutex);
    if (stamps.size() >= kMaxRememberedFiles) stamps.clear();
    stamps[path] = stamp;
  }
  bool Knows(const std::string& path, const FileStamp& stamp) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = stamps.find(path);
    return it != stamps.end() && it->second == stamp;
  }
  void Forget(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    stamps.erase(path);
  }
};

UsableFiles& Usable() {
  static auto* files = new UsableFiles();  // used by worker threads until the process ends
  return *files;
}

// The index of `colour` in the palette, added at the end when missing.
uchar IndexOf(QVector<QRgb>* palette, QRgb colour) {
  const int at = palette->indexOf(colour);
  if (at >= 0) return static_cast<uchar>(at);
  palette->append(colour);
  return static_cast<uchar>(palette->size() - 1);
}

// Copies the prepared logo into the centre on a white pad one module wide.
void PlaceLogo(QImage* image, const QImage& logo, int pad, uchar white) {
  const int left = (image->width() - logo.width()) / 2;
  const int top = (image->height() - logo.height()) / 2;
  for (int y = top - pad; y < top + logo.height() + pad; ++y) {
    std::memset(image->scanLine(y) + left - pad, white, static_cast<size_t>(logo.width() + 2 * pad));
  }
  for (int y = 0; y < logo.height(); ++y) {
    std::memcpy(image->scanLine(top + y) + left, logo.constScanLine(y), static_cast<size_t>(logo.width()));
  }
}

// RenderQRCode into *canvas, whose pixels are reused when it has the size and is not shared.
bool RenderInto(const std::string& text, const QImage& logo, QImage* canvas, std::string* error) {
  if (text.empty()) {
    *error = "nothing to encode";
    return false;
  }
  if (text.size() > static_cast<size_t>(kMaxQRCodeBytes)) {
    *error = "text of " + std::to_string(text.size()) + " bytes is longer than a QR code holds (" +
             std::to_string(kMaxQRCodeBytes) + ")";
    return false;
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
    return false;
  }
  const int modules = code->width;
  const int total_modules = modules + 2 * kQuietZoneModules;
  const int module_pixels = std::max(kMinModulePixels, kTargetPixels / total_modules);
  const int side = total_modules * module_pixels;

  // The logo box, inside its pad, within kMaxLogoWidthFraction of the symbol.
  const int pad = module_pixels;
  const int box = static_cast<int>(modules * kMaxLogoWidthFraction) * module_pixels - 2 * pad;
  const QImage prepared = box >= module_pixels ? PreparedLogo(logo, box) : QImage();

  // Palette: the logo's colours, and white and black unless the logo has them already.
  QVector<QRgb> palette = prepared.colorTable();
  const uchar white = IndexOf(&palette, qRgb(255, 255, 255));
  const uchar black = IndexOf(&palette, qRgb(0, 0, 0));

  if (canvas->width() != side || canvas->height() != side || canvas->format() != QImage::Format_Indexed8 ||
      !canvas->isDetached()) {
    *canvas = QImage(side, side, QImage::Format_Indexed8);
  }
  QImage& image = *canvas;
  image.setColorTable(palette);
  image.fill(white);
  for (int y = 0; y < modules; ++y) {
    const unsigned char* row = code->data + static_cast<ptrdiff_t>(y) * modules;
    const int top = (kQuietZoneModules + y) * module_pixels;
    uchar* first_line = image.scanLine(top);
    for (int x = 0; x < modules; ++x) {
      if (row[x] & 1) std::memset(first_line + (kQuietZoneModules + x) * module_pixels, black, module_pixels);
    }
    for (int line = 1; line < module_pixels; ++line) std::memcpy(image.scanLine(top + line), first_line, side);
  }
  if (!prepared.isNull()) PlaceLogo(&image, prepared, pad, white);
  return true;
}

}  // namespace

QImage RenderQRCode(const std::string& text, const QImage& logo, std::string* error) {
  QImage image;
  return RenderInto(text, logo, &image, error) ? image : QImage();
}

bool WriteQRCodePng(const std::string& text, const std::string& output_path, const std::string& logo_path) {
  if (output_path.empty()) {
    TLOG(3) << "qrcode: no output path";
    return false;
  }
  const QImage logo = LoadLogo(logo_path);
  if (!logo_path.empty() && logo.isNull()) {
    TLOG(3) << "qrcode: logo not readable, writing the code without it: " << logo_path;
  }
  std::string error;
  // Kept per thread: a fresh image of this size would be new pages to fault in every time.
  thread_local QImage canvas;
  if (!RenderInto(text, logo, &canvas, &error)) {
    TLOG(3) << "qrcode: not generated: " << error;
    return false;
  }
  const QByteArray png = EncodePalettePng(canvas, &error);
  if (png.isEmpty()) {
    TLOG(3) << "qrcode: " << error << " for " << output_path;
    return false;
  }
  // A cache file: not flushed; readers check it (IsUsableQRCodeFile).
  if (!util::file::WriteCacheFile(output_path, png.toStdString(), &error)) {
    TLOG(3) << "qrcode: " << error;
    return false;
  }
  return true;
}

bool IsUsableQRCodeFile(const std::string& path) {
  FileStamp stamp;
  if (path.empty() || !StampOf(path, &stamp)) return false;
  UsableFiles& usable = Usable();
  if (usable.Knows(path, stamp)) return true;
  if (!IsCompletePngFile(path)) {
    usable.Forget(path);
    return false;
  }
  if (stamp.Settled()) usable.Remember(path, stamp);
  return true;
}

}  // namespace tarvixsdk::qrcode
