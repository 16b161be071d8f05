/*
 * Tests GenerateQRCodeService in two modes: synchronous generation to a caller's path, and
 * asynchronous lookups that cache PNGs under the MD5 of the URL. Each image is checked by decoding
 * it back with zbar and by reading its geometry from the pixels. Measure takes the quiet zone and
 * module size from the top-left finder pattern, and the logo's bounding box from its colour. A
 * fixture wraps the real PNG writer in a counting lambda to show how often, and on which thread,
 * generation ran. Query turns the callback answer into a return value by spinning the Qt event
 * loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/qrcode/generate_qrcode_service.h"
#include "sdk/qrcode/qrcode_image.h"
#include "sdk/util/file_util.h"
#include "support/log_capture.h"
#include "support/qr_decode.h"

namespace {

using tarvixsdk::GenerateQRCodeService;
// Upper bound in milliseconds for each wait on an asynchronous answer. QTest::qWaitFor keeps
// processing events meanwhile, which is what lets queued answers run.
constexpr int kWaitMs = 20000;

// Pure black fails the green test and pure white fails the red test, so only coloured pixels can
// count as logo.
bool IsLogoColour(QRgb pixel) {
  // The logo is teal (#0A7D6E) and white; the code itself is black and white.
  return qGreen(pixel) > 90 && qRed(pixel) < 60 && qBlue(pixel) > 70 && qBlue(pixel) < 160;
}

// Geometry read back from the pixels: the module size from the top edge of the top-left finder
// pattern (seven modules of black), the quiet zone from where it starts.
struct Geometry {
  // Stays -1 when no black pixel lies on the main diagonal; Measure then stops early and leaves
  // the other fields at zero.
  int quiet_pixels = -1;
  int module_pixels = 0;
  int logo_width = 0;
  int logo_height = 0;
};

// Worked example with 8-pixel modules and a 4-module quiet zone: the diagonal first meets black at
// d = 32, the finder's corner. The black run along row 32 is then 56 pixels, so module_pixels = 56
// / 7 = 8.
Geometry Measure(const QImage& image) {
  Geometry g;
  const QRgb black = qRgb(0, 0, 0);
  for (int d = 0; d < image.width(); ++d) {
    if (image.pixel(d, d) == black) {
      g.quiet_pixels = d;
      break;
    }
  }
  if (g.quiet_pixels < 0) return g;
  int run = 0;
  while (image.pixel(g.quiet_pixels + run, g.quiet_pixels) == black) ++run;
  g.module_pixels = run / 7;
  // The box starts inverted so that the first logo pixel sets all four edges; right still being -1
  // afterwards means no logo pixel was found.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!IsLogoColour(image.pixel(x, y))) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) g.logo_width = right - left + 1, g.logo_height = bottom - top + 1;
  return g;
}

class QRCodeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  std::string PathIn(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  std::string CacheDir() const { return PathIn("cache"); }

  // A service whose writer is the real one, counted.
  std::unique_ptr<GenerateQRCodeService> MakeCountingService(bool fail = false) {
    // Counts every call and records its thread before writing. With fail set, the &&
    // short-circuits, so nothing is written and false is returned.
    tarvixsdk::QRCodeWriter writer = [this, fail](const std::string& text, const std::string& out,
                                                  const std::string& logo) {
      ++writer_calls_;
      writer_thread_ = QThread::currentThread();
      return !fail && tarvixsdk::qrcode::WriteQRCodePng(text, out, logo);
    };
    return std::make_unique<GenerateQRCodeService>(writer, CacheDir());
  }

  // Runs QueryQRCodeImage and waits for its answer.
  std::string Query(GenerateQRCodeService& service, const std::string& url) {
    bool answered = false;
    // Sentinel distinct from the empty string, which is the service's failure answer, so that no
    // answer is never taken for a failure.
    std::string path = "<unset>";
    service.QueryQRCodeImage(url, [&](const std::string& p) {
      answered = true;
      path = p;
      answer_thread_ = QThread::currentThread();
    });
    // Checked before any events are processed: the answer must be posted rather than run inside
    // QueryQRCodeImage, and this holds for cache hits too.
    EXPECT_FALSE(answered) << "answers never arrive inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kWaitMs));
    return path;
  }

  QTemporaryDir dir_;
  // Atomic because the writer runs on a worker thread, as CachedByTheMd5OfTheWholeUrl asserts,
  // while the test thread reads the value.
  std::atomic<int> writer_calls_{0};
  std::atomic<QThread*> writer_thread_{nullptr};
  QThread* answer_thread_ = nullptr;
};

// Every URL must come back byte for byte. The set covers query separators and a fragment, percent
// escapes and '+', non-ASCII UTF-8 bytes, and a body of over 600 bytes.
TEST_F(QRCodeServiceTest, ImagesDecodeBackToExactlyTheUrlWithTheLogoInPlace) {
  const std::string logo = GenerateQRCodeService::DefaultLogoPath();
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(logo))) << logo;
  const std::string urls[] = {
      "https://portal.example.com/j/8812345678",
      "https://portal.example.com/j/1?pwd=Ab3&from=share#invite",
      "https://portal.example.com/s?subject=Weekly%20sync%20%26%20review&t=a+b",
      "https://portal.example.com/m?t=\xE4\xBC\x9A\xE8\xAE\xAE \xC3\x9C"
      "ber caf\xC3\xA9",
      "https://portal.example.com/j/55?" + std::string(600, 'x') + "&end=1",
  };
  GenerateQRCodeService service;
  int index = 0;
  for (const std::string& url : urls) {
    SCOPED_TRACE(url.substr(0, 80));
    // No extension, as callers that name files by a digest write them.
    const std::string out = PathIn("code" + std::to_string(index++));
    ASSERT_TRUE(service.GenerateQRCode(url, out, logo));
    EXPECT_EQ(tarvix_test::DecodeQrWithZbar(out), url);

    QFile file(QString::fromStdString(out));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file name has no extension, so the eight-byte PNG signature shows the format.
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    const Geometry g = Measure(image);
    ASSERT_GT(g.module_pixels, 0);
    EXPECT_EQ(g.quiet_pixels, 4 * g.module_pixels);
    EXPECT_EQ(image.width() % g.module_pixels, 0);
    // Example: a 37-module symbol at 8 pixels with 32-pixel margins is 360 pixels wide, giving 360
    // - 64 = 296 here. The logo may then take at most 296 / 5 = 59 pixels.
    const int symbol = image.width() - 2 * g.quiet_pixels;
    EXPECT_GT(g.logo_width, 0) << "logo missing";
    EXPECT_LE(g.logo_width, symbol / 5);
    EXPECT_LE(g.logo_height, symbol / 5);
  }
}

// A missing logo file does not fail generation. The code is written without a logo and a warning
// is logged.
TEST_F(QRCodeServiceTest, AnUnreadableLogoStillGivesADecodableCode) {
  tarvix_test::LogCapture logs(3);
  GenerateQRCodeService service;
  const std::string out = PathIn("nologo.png");
  ASSERT_TRUE(service.GenerateQRCode("https://portal.example.com/j/1", out, PathIn("missing.png")));
  EXPECT_EQ(tarvix_test::DecodeQrWithZbar(out), "https://portal.example.com/j/1");
  EXPECT_EQ(Measure(QImage(QString::fromStdString(out))).logo_width, 0);
  EXPECT_TRUE(logs.Contains("logo not readable", 3)) << logs.Dump();
}

// The path uses the MD5 of the URL including its query and fragment. A second service with a null
// writer is used only for CachePathFor, which shows the path depends on the cache directory and
// URL alone.
TEST_F(QRCodeServiceTest, CachedByTheMd5OfTheWholeUrl) {
  auto service = MakeCountingService();
  const std::string url = "https://portal.example.com/j/42?pwd=x#y";
  const std::string first = Query(*service, url);
  const std::string expected_name =
      QCryptographicHash::hash(QByteArray::fromStdString(url), QCryptographicHash::Md5).toHex().toStdString() + ".png";
  EXPECT_EQ(first, tarvixsdk::GenerateQRCodeService(nullptr, CacheDir()).CachePathFor(url));
  EXPECT_EQ(QFileInfo(QString::fromStdString(first)).fileName().toStdString(), expected_name);
  EXPECT_EQ(tarvix_test::DecodeQrWithZbar(first), url);
  // The mask selects Qt's group and other permission bits, all of which must be clear.
  EXPECT_EQ(QFileInfo(QString::fromStdString(CacheDir())).permissions() & 0x0077, 0) << "cache is private";
  EXPECT_NE(writer_thread_.load(), QCoreApplication::instance()->thread()) << "generated off the UI thread";
  EXPECT_EQ(answer_thread_, QCoreApplication::instance()->thread());

  EXPECT_EQ(Query(*service, url), first);
  EXPECT_EQ(writer_calls_, 1);

  // One character more is another file.
  const std::string other = Query(*service, url + "z");
  EXPECT_NE(other, first);
  EXPECT_EQ(writer_calls_, 2);
  EXPECT_EQ(tarvix_test::DecodeQrWithZbar(other), url + "z");
}

// All three requests are issued before the event loop runs. The later two share the first
// generation, so the writer runs once and all three get one path.
TEST_F(QRCodeServiceTest, RequestsDuringAGenerationShareIt) {
  auto service = MakeCountingService();
  std::vector<std::string> answers;
  for (int i = 0; i < 3; ++i) {
    service->QueryQRCodeImage("https://portal.example.com/j/7", [&](const std::string& p) { answers.push_back(p); });
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 3; }, kWaitMs));
  EXPECT_EQ(writer_calls_, 1);
  EXPECT_FALSE(answers[0].empty());
  EXPECT_EQ(answers[1], answers[0]);
  EXPECT_EQ(answers[2], answers[0]);
}

// Both URLs are refused before the writer is reached, each with one log line. The synchronous call
// also fails for empty and 2000-byte text and creates no output file.
TEST_F(QRCodeServiceTest, NoImageForUrlsThatCannotBeEncoded) {
  auto service = MakeCountingService();
  tarvix_test::LogCapture logs(1);
  for (const std::string& url : {std::string(), std::string(tarvixsdk::qrcode::kMaxQRCodeBytes + 1, 'a')}) {
    EXPECT_EQ(Query(*service, url), "");
  }
  EXPECT_EQ(writer_calls_, 0);
  EXPECT_EQ(logs.Count("qrcode: no image for a URL", 1), 2) << logs.Dump();

  GenerateQRCodeService real;
  const std::string out = PathIn("long.png");
  EXPECT_FALSE(real.GenerateQRCode(std::string(2000, 'a'), out, ""));
  EXPECT_FALSE(real.GenerateQRCode("", out, ""));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
}

// A failure leaves no cache file behind, so nothing records it, and the next query calls the
// writer again.
TEST_F(QRCodeServiceTest, AFailedGenerationAnswersEmptyAndIsRetriedNextTime) {
  auto service = MakeCountingService(/*fail=*/true);
  const std::string url = "https://portal.example.com/j/9";
  EXPECT_EQ(Query(*service, url), "");
  EXPECT_FALSE(util::file::IsFileExist(service->CachePathFor(url)));
  EXPECT_EQ(Query(*service, url), "");
  EXPECT_EQ(writer_calls_, 2);
}

// For each damaged variant the cache file is overwritten. The first query must regenerate once and
// log it, and the second must be a cache hit.
TEST_F(QRCodeServiceTest, ADamagedCacheFileIsGeneratedAgainNeverServed) {
  const std::string url = "https://portal.example.com/j/4040";
  QByteArray good;
  {
    auto service = MakeCountingService();
    const std::string path = Query(*service, url);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    good = file.readAll();
  }
  QByteArray flipped = good;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"zeros, as a crash may leave", QByteArray(good.size(), '\0')},
      {"not a png", QByteArray("<html>not an image</html>")},
      {"cut short", good.left(good.size() / 2)},
      {"a damaged byte", flipped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service per case, and a counter reset to zero, so that the count covers only this
    // case's queries.
    auto service = MakeCountingService();
    writer_calls_ = 0;
    const std::string path = service->CachePathFor(url);
    {
      QFile file(QString::fromStdString(path));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(c.bytes);
    }
    tarvix_test::LogCapture logs(3);
    EXPECT_EQ(Query(*service, url), path);
    EXPECT_EQ(writer_calls_, 1) << "generated again";
    EXPECT_TRUE(logs.Contains("damaged cache file", 3)) << logs.Dump();
    EXPECT_EQ(tarvix_test::DecodeQrWithZbar(path), url);
    EXPECT_EQ(Query(*service, url), path);
    EXPECT_EQ(writer_calls_, 1) << "then served from the cache";
  }
}

// A slow writer keeps a generation running while the service is destroyed. The destructor must
// wait for that generation and must run no callback itself. Afterwards each pending request and
// the async write is answered once with failure: the shared generation, the cache hit and the
// empty URL alike. The final short wait checks that no second answer follows.
TEST_F(QRCodeServiceTest, EveryWaitingRequestIsAnsweredWithAFailureWhenTheServiceGoes) {
  // A good cache file for one URL, so that one answer is a cache hit still queued.
  const std::string cached_url = "https://portal.example.com/j/1";
  ASSERT_FALSE(Query(*MakeCountingService(), cached_url).empty());

  std::atomic<bool> writer_done{false};
  // Declared outside the service's scope, because the callbacks run after the destructor.
  std::vector<std::string> paths;
  std::vector<bool> written;
  {
    GenerateQRCodeService service(
        [&](const std::string& text, const std::string& out, const std::string& logo) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          writer_done = true;
          return tarvixsdk::qrcode::WriteQRCodePng(text, out, logo);
        },
        CacheDir());
    for (const std::string& url : {std::string("https://portal.example.com/j/3"), std::string("https://portal.example.com/j/3"),
                                   cached_url, std::string()}) {
      service.QueryQRCodeImage(url, [&](const std::string& p) { paths.push_back(p); });
    }
    service.GenerateQRCodeAsync("x", PathIn("x.png"), "", [&](bool ok) { written.push_back(ok); });
  }
  EXPECT_TRUE(writer_done) << "the service waits for running generations";
  EXPECT_TRUE(paths.empty() && written.empty()) << "no answer runs inside the destructor";
  ASSERT_TRUE(QTest::qWaitFor([&] { return paths.size() == 4 && written.size() == 1; }, kWaitMs));
  EXPECT_EQ(paths, std::vector<std::string>(4, "")) << "each answered once, as a failure";
  EXPECT_EQ(written, std::vector<bool>{false});
  QTest::qWait(20);
  EXPECT_EQ(paths.size(), 4u);
}

// The process-wide service is shared state. The test ends with Reset so that later tests still
// find a service.
TEST(QRCodeServiceGlobalTest, TheProcessServiceExistsAndCanBeReplaced) {
  auto service = tarvixsdk::utils::service::GetGenerateQRCodeService();
  ASSERT_TRUE(service);
  EXPECT_EQ(tarvixsdk::utils::service::GetGenerateQRCodeService(), service);
  tarvixsdk::utils::service::SetGenerateQRCodeService(nullptr);
  EXPECT_FALSE(tarvixsdk::utils::service::GetGenerateQRCodeService());
  tarvixsdk::utils::service::ResetGenerateQRCodeService();
  EXPECT_TRUE(tarvixsdk::utils::service::GetGenerateQRCodeService());
}

}  // namespace
