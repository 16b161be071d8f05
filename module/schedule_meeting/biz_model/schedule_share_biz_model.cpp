/*
 * Answers a QR-code request for a URL with a future holding the path of its image file, or an
 * empty path on failure. Images are cached in the temp directory under the MD5 of the URL and
 * reused while still usable. Otherwise the futures of all requests for the same URL wait in
 * waiting_, and one asynchronous generation answers them together.
 */
#include "schedule_meeting/biz_model/schedule_share_biz_model.h"

#include <utility>

#include "base/log/log.h"
#include "sdk/analytics/analytics_util.h"
#include "sdk/environment/environment.h"
#include "sdk/qrcode/generate_qrcode_service.h"
#include "sdk/qrcode/qrcode_image.h"
#include "sdk/util/crypto_util.h"
#include "sdk/util/file_util.h"

namespace schedule_meeting {

using TypedBizModel::ScheduleShare::QRCodeInfo;
using TypedBizModel::ScheduleShare::QrcodeContentUrlFuture;
using TypedBizModel::ScheduleShare::QrcodeContentUrlResult;

ScheduleShareBizModel::ScheduleShareBizModel() = default;
ScheduleShareBizModel::~ScheduleShareBizModel() = default;

std::string ScheduleShareBizModel::CachePathFor(const std::string& url) {
  const std::string dir = tarvixsdk::utils::environment::GetTarvixTempPath();
  ::util::file::EnsureDirExist(dir);
  // Equal URLs always map to the same file, which lets requests share a cached image.
  return ::util::file::MakeFilePath(dir, ::util::crypto::Md5(url.data(), url.size()));
}

QrcodeContentUrlFuture ScheduleShareBizModel::InvokeQueryQrcodeContentUrl(const QRCodeInfo& info) {
  QrcodeContentUrlFuture future = QrcodeContentUrlFuture::Create();
  QrcodeContentUrlResult result;
  if (info.url.empty()) {
    TLOG(1) << "qrcode: no url to encode";
    future.SetValue(result);
    return future;
  }
  const std::string path = CachePathFor(info.url);
  if (tarvixsdk::qrcode::IsUsableQRCodeFile(path)) {
    result.image_path = path;
    future.SetValue(result);
    return future;
  }
  // An empty or damaged file, as a crash may leave one, is generated again.
  if (::util::file::IsFileExist(path)) TLOG(3) << "qrcode: damaged cache file, generating it again";
  std::vector<QrcodeContentUrlFuture>& waiters = (*waiting_)[info.url];
  waiters.push_back(future);
  // Only the first waiter of a URL starts generation; later requests only queue.
  if (waiters.size() > 1) return future;  // its generation is running

  auto answer = [waiting = waiting_, url = info.url, path](bool written) {
    // Extracting removes the URL's entry, so a later request checks the cache anew; an empty node
    // means the waiters were already answered.
    auto node = waiting->extract(url);
    if (node.empty()) return;
    QrcodeContentUrlResult done;
    // A failed write answers every waiter with an empty path.
    done.image_path = written ? path : std::string();
    for (const QrcodeContentUrlFuture& waiter : node.mapped()) waiter.SetValue(done);
  };
  // Without a QR-code service nothing will come: answer now rather than leave the waiters to
  // their time-out.
  if (!DoGenerateQRCode(info.url, path, answer)) answer(false);
  return future;
}

bool ScheduleShareBizModel::DoGenerateQRCode(const std::string& text, const std::string& output_path,
                                             std::function<void(bool written)> done) {
  auto service = tarvixsdk::utils::service::GetGenerateQRCodeService();
  if (!service) {
    TLOG(1) << "invalid generate_qrcode_service";
    return false;
  }
  // The logo set in the code's centre is the raw resource qrcode_center_logo.png.
  const std::string logo_path = ::util::file::MakeFilePath(
      ::util::file::MakeChildDirPath(tarvixsdk::utils::environment::GetResourceDirectory(), "raw"),
      "qrcode_center_logo.png");
  // The done callback answers the waiters before the result event is logged as success or fail.
  service->GenerateQRCodeAsync(text, output_path, logo_path, [done = std::move(done)](bool written) {
    if (done) done(written);
    tarvix_common::utils::analytics::LogEventWithProperty(kGenerateResultEvent, "result",
                                                          written ? "success" : "fail");
  });
  return true;
}

}  // namespace schedule_meeting
