#include "schedule_meeting/biz_model/schedule_share_biz_model.h"

#include <memory>
#include <optional>
#include <string>

#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "sdk/environment/environment.h"
#include "sdk/qrcode/generate_qrcode_service.h"
#include "sdk/qrcode/qrcode_image.h"
#include "sdk/util/crypto_util.h"
#include "support/analytics_recorder.h"
#include "support/log_capture.h"
#include "support/qr_decode.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using TypedBizModel::ScheduleShare::FutureOf;
using TypedBizModel::ScheduleShare::kMethodQueryQrcodeContentUrl;
using TypedBizModel::ScheduleShare::QRCodeInfo;
using TypedBizModel::ScheduleShare::QrcodeContentUrlFuture;
using TypedBizModel::ScheduleShare::QrcodeContentUrlResult;
using TypedBizModel::ScheduleShare::UnknownMethodFuture;

constexpr int kWaitMs = 30000;

// The host's real QR-code service, counting the generations it is asked for.
class CountingQRCodeService : public tarvixsdk::IGenerateQRCodeService {
 public:
  bool GenerateQRCode(const std::string& text, const std::string& output_path, const std::string& logo_path) override {
    ++generations;
    return real_.GenerateQRCode(text, output_path, logo_path);
  }
  void GenerateQRCodeAsync(const std::string& text, const std::string& output_path, const std::string& logo_path,
                           std::function<void(bool)> done) override {
    ++generations;
    last_logo_path = logo_path;
    real_.GenerateQRCodeAsync(text, output_path, logo_path, std::move(done));
  }
  void QueryQRCodeImage(const std::string& url, std::function<void(const std::string&)> done) override {
    ++generations;
    real_.QueryQRCodeImage(url, std::move(done));
  }

  int generations = 0;
  std::string last_logo_path;

 private:
  tarvixsdk::GenerateQRCodeService real_;
};

bool IsPng(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

class ScheduleShareBizModelTest : public ::testing::Test {
 protected:
  void SetUp() override { tarvixsdk::utils::service::SetGenerateQRCodeService(qr_); }
  void TearDown() override { tarvixsdk::utils::service::ResetGenerateQRCodeService(); }

  // A fresh cache for `url`, so the test sees a generation.
  static std::string Uncached(const std::string& url) {
    QFile::remove(QString::fromStdString(ScheduleShareBizModel::CachePathFor(url)));
    return url;
  }

  std::optional<QrcodeContentUrlResult> Await(const QrcodeContentUrlFuture& future) {
    auto answer = std::make_shared<std::optional<QrcodeContentUrlResult>>();
    EXPECT_TRUE(future.SetThenCallback(answer, [answer](const QrcodeContentUrlResult& r) { *answer = r; }));
    EXPECT_TRUE(QTest::qWaitFor([answer] { return answer->has_value(); }, kWaitMs));
    return *answer;
  }
  std::optional<QrcodeContentUrlResult> Query(const std::string& url) {
    return Await(model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{url}));
  }

  std::shared_ptr<CountingQRCodeService> qr_ = std::make_shared<CountingQRCodeService>();
  std::shared_ptr<ScheduleShareBizModel> model_ = std::make_shared<ScheduleShareBizModel>();
  tarvix_test::AnalyticsRecorder analytics_;
};

TEST_F(ScheduleShareBizModelTest, ImageDecodesToExactlyTheUrl) {
  const std::string urls[] = {
      "https://meet.example.com/j/812345678",
      "https://meet.example.com/j/812345678?pwd=a1b2&from=share#invite",
      "https://meet.example.com/s?subject=weekly%20sync&who=a+b",
      "https://meet.example.com/会议/812?name=Zoë&city=Zürich",
  };
  for (const std::string& url : urls) {
    const auto answer = Query(Uncached(url));
    ASSERT_TRUE(answer.has_value()) << url;
    EXPECT_EQ(answer->code, 4294967295u);
    EXPECT_EQ(answer->image_path, ScheduleShareBizModel::CachePathFor(url));
    EXPECT_TRUE(IsPng(answer->image_path)) << url;
    EXPECT_EQ(tarvix_test::DecodeQrWithZbar(answer->image_path), url);
  }
  EXPECT_EQ(analytics_.Count("desktop_vb_qrcode_generate_result"), 4);
  EXPECT_EQ(analytics_.LastProperties("desktop_vb_qrcode_generate_result"), Variant(Variant::Map{{"result", "success"}}));
  EXPECT_EQ(qr_->last_logo_path, tarvixsdk::utils::environment::GetResourceDirectory() + "/raw/qrcode_center_logo.png");
}

TEST_F(ScheduleShareBizModelTest, CacheFileIsNamedByTheMd5OfTheWholeUrl) {
  const std::string url = "https://meet.example.com/j/1?a=b";
  EXPECT_EQ(ScheduleShareBizModel::CachePathFor(url),
            tarvixsdk::utils::environment::GetTarvixTempPath() + "/" + ::util::crypto::Md5(url));
  EXPECT_NE(ScheduleShareBizModel::CachePathFor(url), ScheduleShareBizModel::CachePathFor(url + "c"));
}

TEST_F(ScheduleShareBizModelTest, SecondRequestForTheSameUrlUsesTheFile) {
  const std::string url = Uncached("https://meet.example.com/j/555000111");
  const auto first = Query(url);
  ASSERT_TRUE(first.has_value());
  const auto second = Query(url);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(qr_->generations, 1);
  EXPECT_FALSE(first->image_path.empty());
  EXPECT_EQ(second->image_path, first->image_path);
  EXPECT_EQ(analytics_.Count("desktop_vb_qrcode_generate_result"), 1);
}

TEST_F(ScheduleShareBizModelTest, RequestsDuringAGenerationWaitForIt) {
  const std::string url = Uncached("https://meet.example.com/j/555000222");
  const QrcodeContentUrlFuture first = model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{url});
  const QrcodeContentUrlFuture second = model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{url});
  const auto a = Await(first);
  const auto b = Await(second);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(qr_->generations, 1);
  EXPECT_FALSE(a->image_path.empty());
  EXPECT_EQ(a->image_path, b->image_path);
}

TEST_F(ScheduleShareBizModelTest, UrlsDifferingInOneCharacterGetTwoFiles) {
  const auto a = Query(Uncached("https://meet.example.com/j/5550003331"));
  const auto b = Query(Uncached("https://meet.example.com/j/5550003332"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(qr_->generations, 2);
  EXPECT_NE(a->image_path, b->image_path);
  EXPECT_EQ(tarvix_test::DecodeQrWithZbar(b->image_path), "https://meet.example.com/j/5550003332");
}

TEST_F(ScheduleShareBizModelTest, FailedGenerationGivesNoPathAndAFailEvent) {
  // Longer than a QR code holds at the error-correction level the host uses.
  const std::string url = Uncached("https://meet.example.com/j/1?pad=" + std::string(2000, 'x'));
  const auto answer = Query(url);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->image_path, "");
  EXPECT_EQ(answer->code, 4294967295u);
  EXPECT_EQ(qr_->generations, 1);
  EXPECT_EQ(analytics_.LastProperties("desktop_vb_qrcode_generate_result"), Variant(Variant::Map{{"result", "fail"}}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(ScheduleShareBizModel::CachePathFor(url))));
}

TEST_F(ScheduleShareBizModelTest, EmptyUrlAnswersAtOnceWithoutGenerating) {
  const QrcodeContentUrlFuture future = model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{""});
  EXPECT_TRUE(future.IsReady());
  const auto answer = Await(future);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->image_path, "");
  EXPECT_EQ(qr_->generations, 0);
  EXPECT_FALSE(analytics_.Has("desktop_vb_qrcode_generate_result"));
}

TEST_F(ScheduleShareBizModelTest, WithoutAQrCodeServiceTheAnswerIsEmpty) {
  tarvixsdk::utils::service::SetGenerateQRCodeService(nullptr);
  tarvix_test::LogCapture log;
  const auto answer = Query(Uncached("https://meet.example.com/j/555000444"));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->image_path, "");
  EXPECT_TRUE(log.Contains("invalid generate_qrcode_service", 1));
  EXPECT_FALSE(analytics_.Has("desktop_vb_qrcode_generate_result"));
}

TEST_F(ScheduleShareBizModelTest, ADamagedCacheFileIsGeneratedAgain) {
  const std::string url = Uncached("https://meet.example.com/j/555000777");
  for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray(4096, '\0')}) {
    SCOPED_TRACE(bytes.size());
    {
      QFile file(QString::fromStdString(ScheduleShareBizModel::CachePathFor(url)));
      QFile::remove(file.fileName());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
    }
    const int before = qr_->generations;
    const auto answer = Query(url);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(qr_->generations, before + 1);
    EXPECT_EQ(answer->image_path, ScheduleShareBizModel::CachePathFor(url));
    EXPECT_EQ(tarvix_test::DecodeQrWithZbar(answer->image_path), url);
  }
}

TEST_F(ScheduleShareBizModelTest, ReleasingTheQrCodeServiceAnswersWaitingRequests) {
  // A generation that is still running when the service goes.
  auto slow = std::make_shared<tarvixsdk::GenerateQRCodeService>(
      [](const std::string& text, const std::string& out, const std::string& logo) {
        QThread::msleep(50);
        return tarvixsdk::qrcode::WriteQRCodePng(text, out, logo);
      });
  tarvixsdk::utils::service::SetGenerateQRCodeService(slow);
  const std::string url = Uncached("https://meet.example.com/j/555000888");
  const QrcodeContentUrlFuture first = model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{url});
  const QrcodeContentUrlFuture second = model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{url});
  tarvixsdk::utils::service::SetGenerateQRCodeService(nullptr);
  slow.reset();
  const auto a = Await(first);
  const auto b = Await(second);
  ASSERT_TRUE(a && b) << "nobody waits forever";
  EXPECT_EQ(a->image_path, "");
  EXPECT_EQ(b->image_path, "");
  EXPECT_EQ(analytics_.LastProperties("desktop_vb_qrcode_generate_result"), Variant(Variant::Map{{"result", "fail"}}));
}

TEST_F(ScheduleShareBizModelTest, AnswerOutlivesTheModel) {
  const QrcodeContentUrlFuture future =
      model_->InvokeQueryQrcodeContentUrl(QRCodeInfo{Uncached("https://meet.example.com/j/555000555")});
  model_.reset();
  const auto answer = Await(future);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->image_path.empty());
}

TEST_F(ScheduleShareBizModelTest, TypedDispatch) {
  const std::string url = "https://meet.example.com/j/555000666";
  const Variant known = model_->AsyncTypedCall(kMethodQueryQrcodeContentUrl, QRCodeInfo{url}.ToVariant());
  const QrcodeContentUrlFuture future = FutureOf<QrcodeContentUrlResult>(known);
  ASSERT_TRUE(future.IsValid());
  const auto answer = Await(future);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->image_path, ScheduleShareBizModel::CachePathFor(url));
  EXPECT_EQ(answer->ToVariant(), Variant(Variant::Map{{"code", 4294967295u}, {"image_path", answer->image_path}}));

  const Variant unknown = model_->AsyncTypedCall(12345, QRCodeInfo{url}.ToVariant());
  EXPECT_FALSE(FutureOf<QrcodeContentUrlResult>(unknown).IsValid());
  const UnknownMethodFuture empty = FutureOf<Variant>(unknown);
  ASSERT_TRUE(empty.IsReady());
  EXPECT_TRUE(empty.GetValue().value().IsNull());

  Variant output("untouched");
  EXPECT_FALSE(model_->Call(kMethodQueryQrcodeContentUrl, QRCodeInfo{url}.ToVariant(), &output));
  EXPECT_EQ(output, Variant("untouched"));
}

}  // namespace
}  // namespace schedule_meeting
