/*
 * Loads logo images and prepares them for a QR code's centre, keeping both in one mutex-guarded
 * process-wide cache. LoadLogo keeps each decoded file by path and reuses it while the file's size
 * and modification time are unchanged. PreparedLogo scales an image into a square box, flattens it
 * onto white and reduces it to an 8-bit palette of at most kMaxLogoColors colours. It caches the
 * result by the image's cache key and box size.
 */
#include "sdk/qrcode/qrcode_logo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace tarvixsdk::qrcode {
namespace {

// Few logos and few symbol sizes are ever used; a cache that somehow grows past this starts over.
constexpr size_t kMaxCachedEntries = 32;

struct LoadedLogo {
  qint64 size = -1;
  qint64 modified_ms = 0;
  QImage image;
};

struct LogoCache {
  std::mutex mutex;
  std::map<std::string, LoadedLogo> loaded;
  std::map<std::pair<qint64, int>, QImage> prepared;
};

LogoCache& Cache() {
  static auto* cache = new LogoCache();  // used by worker threads until the process ends
  return *cache;
}

// The kMaxLogoColors colours of the palette image that most pixels use.
QVector<QRgb> MostUsedColors(const QImage& indexed) {
  std::vector<std::pair<int, int>> uses(static_cast<size_t>(indexed.colorCount()));  // (count, index)
  for (int i = 0; i < indexed.colorCount(); ++i) uses[static_cast<size_t>(i)].second = i;
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* row = indexed.constScanLine(y);
    for (int x = 0; x < indexed.width(); ++x) {
      if (static_cast<size_t>(row[x]) < uses.size()) ++uses[row[x]].first;
    }
  }
  // A stable sort by descending count keeps ties in palette order, so equally used colours favour
  // the lower index.
  std::stable_sort(uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QVector<QRgb> table;
  for (size_t i = 0; i < uses.size() && table.size() < kMaxLogoColors; ++i) table << indexed.color(uses[i].second);
  return table;
}

QImage Prepare(const QImage& logo, int box) {
  // KeepAspectRatio fits the longer side: a 200×100 logo in a 100-pixel box becomes 100×50.
  const QImage scaled = logo.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QImage flat(scaled.size(), QImage::Format_RGB32);
  // Painting onto white turns transparent parts white, since the RGB32 result has no alpha.
  flat.fill(Qt::white);
  {
    QPainter painter(&flat);
    painter.drawImage(0, 0, scaled);
  }
  const Qt::ImageConversionFlags flags = Qt::ThresholdDither | Qt::AvoidDither;
  const QImage indexed = flat.convertToFormat(QImage::Format_Indexed8, flags);
  if (indexed.colorCount() <= kMaxLogoColors) return indexed;
  // When the plain conversion needs more than kMaxLogoColors colours, the flat image is mapped
  // again onto only the most used ones.
  return flat.convertToFormat(QImage::Format_Indexed8, MostUsedColors(indexed), flags);
}

}  // namespace

QImage LoadLogo(const std::string& path) {
  if (path.empty()) return {};
  const QFileInfo info(QString::fromStdString(path));
  if (!info.isFile()) return {};
  const qint64 size = info.size();
  const qint64 modified_ms = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
  LogoCache& cache = Cache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.loaded.find(path);
    if (it != cache.loaded.end() && it->second.size == size && it->second.modified_ms == modified_ms) {
      return it->second.image;
    }
  }
  // The lock is released while decoding, so two threads may decode the same file, and the later
  // store replaces the earlier one.
  QImage image;
  if (!image.load(info.filePath())) return {};
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.loaded.size() >= kMaxCachedEntries) cache.loaded.clear();
  cache.loaded[path] = LoadedLogo{size, modified_ms, image};
  return image;
}

QImage PreparedLogo(const QImage& logo, int box) {
  if (logo.isNull() || box <= 0) return {};
  // Shallow copies of a QImage share its cacheKey, so an image that LoadLogo returns from its
  // cache hits the same prepared entry.
  const std::pair<qint64, int> key(logo.cacheKey(), box);
  LogoCache& cache = Cache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    auto it = cache.prepared.find(key);
    if (it != cache.prepared.end()) return it->second;
  }
  QImage prepared = Prepare(logo, box);
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (cache.prepared.size() >= kMaxCachedEntries) cache.prepared.clear();
  cache.prepared[key] = prepared;
  return prepared;
}

}  // namespace tarvixsdk::qrcode
