/*
 * Renders QR-code PNGs through a pluggable writer, either on the calling thread or on a two-thread
 * pool, and serves URL images from an MD5-named file cache. Each asynchronous answer is first
 * recorded with Owe under an id. It is then paid by a call queued onto the private context object,
 * so callbacks run later on the thread that created the service. Concurrent queries for one URL
 * share a single generation through the shared waiters map. A process-wide replaceable slot hands
 * out the default instance.
 */
#include "sdk/qrcode/generate_qrcode_service.h"

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <atomic>

#include "base/log/log.h"
#include "sdk/cgi/replaceable_service.h"
#include "sdk/environment/environment.h"
#include "sdk/qrcode/qrcode_image.h"
#include "sdk/util/crypto_util.h"
#include "sdk/util/file_util.h"

namespace tarvixsdk {

IGenerateQRCodeService::~IGenerateQRCodeService() = default;

GenerateQRCodeService::GenerateQRCodeService(QRCodeWriter writer, std::string cache_dir, std::string logo_path)
    : writer_(writer ? std::move(writer) : QRCodeWriter(&qrcode::WriteQRCodePng)),
      cache_dir_(cache_dir.empty() ? DefaultCacheDirectory() : std::move(cache_dir)),
      logo_path_(logo_path.empty() ? DefaultLogoPath() : std::move(logo_path)),
      waiting_(std::make_shared<Waiters>()),
      pool_(std::make_unique<QThreadPool>()),
      context_(std::make_unique<QObject>()) {
  pool_->setMaxThreadCount(2);
}

GenerateQRCodeService::~GenerateQRCodeService() {
  // Once the wait returns, no worker can post any more, so the set of owed answers is final.
  pool_->waitForDone();
  // context_ goes next, and with it every Pay still queued for it: those answers are owed still.
  std::map<uint64_t, Answer> owed;
  owed.swap(owed_);
  if (owed.empty()) return;
  TLOG(4) << "qrcode: service released with " << owed.size() << " answers owed; they fail";
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  for (auto& entry : owed) {
    // context_ is destroyed after this body, which drops the queued Pays. Each owed answer is
    // therefore posted to the application object instead and receives false; without an
    // application they are dropped uncalled.
    QMetaObject::invokeMethod(app, [answer = std::move(entry.second)] { answer(false); }, Qt::QueuedConnection);
  }
}

uint64_t GenerateQRCodeService::Owe(Answer answer) {
  const uint64_t id = ++next_owed_;
  owed_.emplace(id, std::move(answer));
  return id;
}

void GenerateQRCodeService::Pay(uint64_t id) {
  // Extracting removes the answer before calling it. A second Pay for the same id, or one after
  // the destructor took the answers, therefore does nothing.
  auto node = owed_.extract(id);
  if (!node.empty()) node.mapped()(true);
}

void GenerateQRCodeService::PayLater(uint64_t id) {
  QMetaObject::invokeMethod(context_.get(), [this, id] { Pay(id); }, Qt::QueuedConnection);
}

std::string GenerateQRCodeService::DefaultCacheDirectory() {
  return util::file::MakeChildDirPath(utils::environment::GetTarvixTempPath(), "qrcode");
}

std::string GenerateQRCodeService::DefaultLogoPath() {
  return util::file::MakeFilePath(util::file::MakeChildDirPath(utils::environment::GetResourceDirectory(), "raw"),
                                  "qrcode_center_logo.png");
}

std::string GenerateQRCodeService::CachePathFor(const std::string& url) const {
  if (url.empty()) return {};
  return util::file::MakeFilePath(cache_dir_, util::crypto::Md5(url) + ".png");
}

bool GenerateQRCodeService::EnsureCacheDirectory() const {
  if (util::file::EnsurePrivateDirExist(cache_dir_)) return true;
  TLOG(3) << "qrcode: no cache directory at " << cache_dir_;
  return false;
}

bool GenerateQRCodeService::GenerateQRCode(const std::string& text, const std::string& output_path,
                                           const std::string& logo_path) {
  const bool written = writer_(text, output_path, logo_path);
  TLOG(6) << "qrcode: " << (written ? "written " : "not written ") << output_path;
  return written;
}

void GenerateQRCodeService::GenerateQRCodeAsync(const std::string& text, const std::string& output_path,
                                                const std::string& logo_path, std::function<void(bool)> done) {
  auto written = std::make_shared<std::atomic<bool>>(false);
  // The result travels in a shared atomic because the worker writes it while the answer reads it
  // on the creating thread. The answer reports true only when the service was alive and the file
  // was written.
  const uint64_t id = Owe([written, done = std::move(done)](bool alive) {
    if (done) done(alive && written->load());
  });
  QObject* context = context_.get();
  // The writer is copied into the task. `this` is used only inside the posted Pay, which runs on
  // context's thread and is dropped together with context.
  pool_->start([this, writer = writer_, text, output_path, logo_path, written, context, id] {
    written->store(writer(text, output_path, logo_path));
    // The destructor waits for this task, so context is still alive here; the call is dropped
    // with it, and the destructor fails the answer instead.
    QMetaObject::invokeMethod(context, [this, id] { Pay(id); }, Qt::QueuedConnection);
  });
}

void GenerateQRCodeService::QueryQRCodeImage(const std::string& url,
                                             std::function<void(const std::string& path)> done) {
  if (!done) done = [](const std::string&) {};
  // Moves `done` out of the enclosing scope. It is used only on paths that return at once, so
  // `done` is moved at most once. Even a cache hit is answered through PayLater, never inside this
  // call.
  auto answer_later = [this, &done](std::string path) {
    PayLater(Owe([done = std::move(done), path = std::move(path)](bool alive) { done(alive ? path : std::string()); }));
  };
  if (url.empty() || url.size() > static_cast<size_t>(qrcode::kMaxQRCodeBytes)) {
    TLOG(1) << "qrcode: no image for a URL of " << url.size() << " bytes (1 to " << qrcode::kMaxQRCodeBytes
            << " fit a code)";
    answer_later({});
    return;
  }
  if (!EnsureCacheDirectory()) {
    answer_later({});
    return;
  }
  const std::string path = CachePathFor(url);
  if (qrcode::IsUsableQRCodeFile(path)) {
    TLOG(6) << "qrcode: cached " << path;
    answer_later(path);
    return;
  }
  if (util::file::IsFileExist(path)) TLOG(3) << "qrcode: damaged cache file, generating it again: " << path;
  // operator[] creates the URL's list on the first request, and only that request, finding a list
  // of one, starts the generation.
  auto& waiting = (*waiting_)[url];
  waiting.push_back(std::move(done));
  if (waiting.size() > 1) return;  // its generation is running

  // Answered as a posted task already, so the waiting callbacks are called directly.
  GenerateQRCodeAsync(url, path, logo_path_, [waiting = waiting_, url, path](bool written) {
    // Runs through the owed answer, possibly after the service is gone, in which case written is
    // false. Extraction gives every queued callback the same result and clears the entry, so a
    // later query starts afresh.
    auto node = waiting->extract(url);
    TLOG(written ? 6 : 3) << "qrcode: " << (written ? "generated " : "no image for ") << path;
    if (node.empty()) return;
    for (auto& callback : node.mapped()) callback(written ? path : std::string());
  });
}

namespace utils::service {
namespace {

service_internal::ReplaceableService<IGenerateQRCodeService>& Slot() {
  static auto* slot = new service_internal::ReplaceableService<IGenerateQRCodeService>();
  return *slot;
}

}  // namespace

std::shared_ptr<IGenerateQRCodeService> GetGenerateQRCodeService() {
  return Slot().Get("qrcode service", [] { return std::make_shared<GenerateQRCodeService>(); });
}
void SetGenerateQRCodeService(std::shared_ptr<IGenerateQRCodeService> service) { Slot().Set(std::move(service)); }
void ResetGenerateQRCodeService() { Slot().Reset(); }

}  // namespace utils::service

}  // namespace tarvixsdk
