#include "sdk/qrcode/qrcode_png.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QVector>
#include <string>

namespace {

using tarvixsdk::qrcode::EncodePalettePng;
using tarvixsdk::qrcode::IsCompletePng;

// A palette image of `colors` colours with repeated and differing rows and an odd width.
QImage Sample(int colors) {
  QImage image(37, 24, QImage::Format_Indexed8);
  QVector<QRgb> table;
  for (int i = 0; i < colors; ++i) table << qRgb(i * 7 % 256, 255 - i, i * 13 % 256);
  image.setColorTable(table);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, static_cast<uint>(((y / 4) * 5 + x) % colors));
  }
  return image;
}

TEST(QRCodePngTest, EncodesWithTheFewestBitsAndDecodesToTheSamePixels) {
  const struct {
    int colors;
    int bit_depth;
  } cases[] = {{2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    const QImage image = Sample(c.colors);
    std::string error;
    const QByteArray png = EncodePalettePng(image, &error);
    ASSERT_FALSE(png.isEmpty()) << error;
    EXPECT_TRUE(IsCompletePng(png));
    EXPECT_EQ(static_cast<int>(png.at(24)), c.bit_depth) << "IHDR bit depth";
    const QImage decoded = QImage::fromData(png, "png");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
  }
}

TEST(QRCodePngTest, RefusesImagesWithoutAPalette) {
  std::string error;
  EXPECT_TRUE(EncodePalettePng(QImage(4, 4, QImage::Format_RGB32), &error).isEmpty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(EncodePalettePng(QImage(), &error).isEmpty());
}

TEST(QRCodePngTest, OnlyAWholeFileIsComplete) {
  std::string error;
  const QByteArray good = EncodePalettePng(Sample(3), &error);
  ASSERT_TRUE(IsCompletePng(good)) << error;
  QByteArray flipped = good;
  flipped[good.size() - 20] = static_cast<char>(flipped[good.size() - 20] ^ 1);
  QByteArray bad_signature = good;
  bad_signature[1] = 'Q';
  QByteArray no_ihdr = good;
  no_ihdr.replace(12, 4, "IHDX");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"signature only", good.left(8)},
      {"cut inside a chunk", good.left(good.size() - 30)},
      {"IEND missing", good.left(good.size() - 12)},
      {"trailing bytes", good + "x"},
      {"a damaged byte", flipped},
      {"zeros of the same size", QByteArray(good.size(), '\0')},
      {"another signature", bad_signature},
      {"IHDR not first", no_ihdr},
  };
  for (const auto& c : cases) EXPECT_FALSE(IsCompletePng(c.bytes)) << c.name;
}

}  // namespace
