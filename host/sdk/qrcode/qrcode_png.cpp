#include "sdk/qrcode/qrcode_png.h"

#include <zlib.h>

#include <QFile>
#include <QVector>
#include <algorithm>
#include <cstring>

namespace tarvixsdk::qrcode {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr char kFilterNone = 0;
constexpr char kFilterUp = 2;
// A cached QR image is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxCheckedFileBytes = 16 * 1024 * 1024;

uint32_t ReadBigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void AppendBigEndian32(QByteArray* out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                         static_cast<char>(value)};
  out->append(bytes, 4);
}

void AppendChunk(QByteArray* out, const char (&type)[5], const QByteArray& data) {
  AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
  const int type_at = out->size();
  out->append(type, 4);
  out->append(data);
  const auto* crc_from = reinterpret_cast<const Bytef*>(out->constData() + type_at);
  AppendBigEndian32(out, static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), crc_from, 4 + data.size())));
}

// The fewest bits per pixel that index every colour of the palette.
int BitDepthFor(int colors) {
  if (colors <= 2) return 1;
  if (colors <= 4) return 2;
  if (colors <= 16) return 4;
  return 8;
}

void PackRow(const uchar* pixels, int width, int bits, char* out) {
  if (bits == 8) {
    std::memcpy(out, pixels, static_cast<size_t>(width));
    return;
  }
  const int per_byte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int x = 0, byte = 0; x < width; x += per_byte, ++byte) {
    unsigned value = 0;
    for (int i = 0; i < per_byte; ++i) {
      value <<= bits;
      if (x + i < width) value |= pixels[x + i] & mask;
    }
    out[byte] = static_cast<char>(value);
  }
}

// One deflate state per thread, reset for each image: setting one up costs more than a small
// image's compression.
class Deflater {
 public:
  Deflater() {
    // Run-length matching finds the long zero runs of repeated rows fastest.
    ready_ = deflateInit2(&stream_, 1, Z_DEFLATED, 15, 8, Z_RLE) == Z_OK;
  }
  ~Deflater() {
    if (ready_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  bool Compress(const QByteArray& in, QByteArray* out) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
    out->resize(static_cast<int>(deflateBound(&stream_, static_cast<uLong>(in.size()))));
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream_.avail_in = static_cast<uInt>(in.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out->data());
    stream_.avail_out = static_cast<uInt>(out->size());
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return false;
    out->resize(static_cast<int>(stream_.total_out));
    return true;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

// The scanlines of the image data: a row equal to the one above goes as "Up" (all zeros, which
// cost nearly nothing to compress), any other row as it is.
void FilterRows(const QImage& image, int bits, QByteArray* rows) {
  const int width = image.width();
  const int row_bytes = (width * bits + 7) / 8;
  rows->resize(image.height() * (row_bytes + 1));
  for (int y = 0; y < image.height(); ++y) {
    char* out = rows->data() + static_cast<ptrdiff_t>(y) * (row_bytes + 1);
    const uchar* pixels = image.constScanLine(y);
    if (y > 0 && std::memcmp(pixels, image.constScanLine(y - 1), static_cast<size_t>(width)) == 0) {
      out[0] = kFilterUp;
      std::memset(out + 1, 0, static_cast<size_t>(row_bytes));
    } else {
      out[0] = kFilterNone;
      PackRow(pixels, width, bits, out + 1);
    }
  }
}

}  // namespace

QByteArray EncodePalettePng(const QImage& indexed, std::string* error) {
  const int colors = indexed.colorCount();
  if (indexed.format() != QImage::Format_Indexed8 || indexed.isNull() || colors == 0 || colors > 256) {
    *error = "not an 8-bit palette image";
    return {};
  }
  const int bits = BitDepthFor(colors);
  // Kept per thread: fresh buffers of this size would be new pages to fault in every time.
  thread_local Deflater deflater;
  thread_local QByteArray rows;
  FilterRows(indexed, bits, &rows);
  QByteArray compressed;
  if (!deflater.Compress(rows, &compressed)) {
    *error = "PNG encoding failed: deflate refused the image";
    return {};
  }

  QByteArray header;
  AppendBigEndian32(&header, static_cast<uint32_t>(indexed.width()));
  AppendBigEndian32(&header, static_cast<uint32_t>(indexed.height()));
  // Bit depth, colour type 3 (palette), compression, filter method and no interlace.
  header.append(static_cast<char>(bits)).append('\3').append('\0').append('\0').append('\0');
  QByteArray palette;
  palette.reserve(3 * colors);
  for (QRgb colour : indexed.colorTable()) {
    palette.append(static_cast<char>(qRed(colour))).append(static_cast<char>(qGreen(colour)));
    palette.append(static_cast<char>(qBlue(colour)));
  }

  QByteArray png;
  png.reserve(static_cast<int>(sizeof(kSignature)) + 64 + palette.size() + compressed.size());
  png.append(reinterpret_cast<const char*>(kSignature), sizeof(kSignature));
  AppendChunk(&png, "IHDR", header);
  AppendChunk(&png, "PLTE", palette);
  AppendChunk(&png, "IDAT", compressed);
  AppendChunk(&png, "IEND", QByteArray());
  return png;
}

bool IsCompletePng(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const size_t size = static_cast<size_t>(bytes.size());
  if (size < sizeof(kSignature) || std::memcmp(data, kSignature, sizeof(kSignature)) != 0) return false;
  size_t at = sizeof(kSignature);
  bool first = true;
  while (size - at >= 12) {
    const uint32_t length = ReadBigEndian32(data + at);
    if (length > size - at - 12) return false;  // cut short
    const unsigned char* type = data + at + 4;
    const uint32_t stored_crc = ReadBigEndian32(type + 4 + length);
    if (crc32(crc32(0L, Z_NULL, 0), type, 4 + length) != stored_crc) return false;
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
      if (ReadBigEndian32(type + 4) == 0 || ReadBigEndian32(type + 8) == 0) return false;
      first = false;
    }
    at += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) return at == size;
  }
  return false;
}

bool IsCompletePngFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCheckedFileBytes) return false;
  return IsCompletePng(file.readAll());
}

}  // namespace tarvixsdk::qrcode
