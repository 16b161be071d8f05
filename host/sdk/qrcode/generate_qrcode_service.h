#pragma once

#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/host_api.h"

class QObject;
class QThreadPool;

namespace tarvixsdk {

// Writes `text` as a QR-code PNG to `output_path` with the image at `logo_path` in its centre;
// true when the file was written. Called on worker threads.
using QRCodeWriter =
    std::function<bool(const std::string& text, const std::string& output_path, const std::string& logo_path)>;

class HOST_API IGenerateQRCodeService {
 public:
  virtual ~IGenerateQRCodeService();

  // Writes the PNG now, on the calling thread.
  virtual bool GenerateQRCode(const std::string& text, const std::string& output_path,
                              const std::string& logo_path) = 0;
  // Writes the PNG on a worker thread; `done` runs once, later, on the thread that created the
  // service (the UI thread). When the service goes away first, `done` gets false.
  virtual void GenerateQRCodeAsync(const std::string& text, const std::string& output_path,
                                   const std::string& logo_path, std::function<void(bool written)> done) = 0;
  // The PNG of `url` with the default logo, from the cache or generated into it; `done` receives
  // its path, or an empty path when there is none, once, later on the UI thread. Requests for a
  // URL whose generation is running wait for it. When the service goes away first, `done` gets
  // an empty path.
  virtual void QueryQRCodeImage(const std::string& url, std::function<void(const std::string& path)> done) = 0;
};

// The QR-code service of the host (libqrencode, see tarvixsdk::qrcode::RenderQRCode).
//
// Cache: one file per URL, named by the lowercase hex MD5 of the URL's bytes plus ".png", in an
// owner-only directory under the client's private temporary directory. Files are never seen
// half-written and are not flushed; one that is empty or not a complete PNG (a crash may leave
// one) is generated again, never served (qrcode::IsUsableQRCodeFile). An empty URL or one longer than a
// QR code holds is answered with an empty path and a level-1 log line, without generating.
class HOST_API GenerateQRCodeService : public IGenerateQRCodeService {
 public:
  // Empty arguments mean the defaults: tarvixsdk::qrcode::WriteQRCodePng, DefaultCacheDirectory()
  // and DefaultLogoPath().
  explicit GenerateQRCodeService(QRCodeWriter writer = {}, std::string cache_dir = {}, std::string logo_path = {});
  // Waits for running generations. Every answer still owed is given as a failure (false, an
  // empty path) later on the UI thread, outside this destructor.
  ~GenerateQRCodeService() override;
  GenerateQRCodeService(const GenerateQRCodeService&) = delete;
  GenerateQRCodeService& operator=(const GenerateQRCodeService&) = delete;

  bool GenerateQRCode(const std::string& text, const std::string& output_path, const std::string& logo_path) override;
  void GenerateQRCodeAsync(const std::string& text, const std::string& output_path, const std::string& logo_path,
                           std::function<void(bool written)> done) override;
  void QueryQRCodeImage(const std::string& url, std::function<void(const std::string& path)> done) override;

  // Where the cached image of `url` lives (whether or not it exists); empty for an empty URL.
  std::string CachePathFor(const std::string& url) const;

  // <utils::environment::GetTarvixTempPath()>/qrcode
  static std::string DefaultCacheDirectory();
  // <resource directory>/raw/qrcode_center_logo.png
  static std::string DefaultLogoPath();

 private:
  // An answer owed to a caller: `alive` is false when the service went away before giving it.
  using Answer = std::function<void(bool alive)>;
  using Waiters = std::map<std::string, std::vector<std::function<void(const std::string&)>>>;

  // Creates the cache directory and makes it owner-only (0700).
  bool EnsureCacheDirectory() const;
  // Records an answer; it runs once, through Pay or, failing, from the destructor.
  uint64_t Owe(Answer answer);
  void Pay(uint64_t id);
  // Pay on the next turn of the creating thread.
  void PayLater(uint64_t id);

  QRCodeWriter writer_;
  std::string cache_dir_;
  std::string logo_path_;
  // Callbacks waiting for a URL's generation, by URL; shared with the generation's answer, which
  // may run after the service is gone.
  std::shared_ptr<Waiters> waiting_;
  std::map<uint64_t, Answer> owed_;
  uint64_t next_owed_ = 0;
  std::unique_ptr<QThreadPool> pool_;
  // Lives on the creating thread; results are posted to it and dropped with it.
  std::unique_ptr<QObject> context_;
};

namespace utils::service {

// The process's QR-code service: a GenerateQRCodeService created on first use on the UI thread,
// released at host shutdown. Null without a Qt application, off the UI thread, after shutdown,
// or after SetGenerateQRCodeService(nullptr).
HOST_API std::shared_ptr<IGenerateQRCodeService> GetGenerateQRCodeService();
// Replaces the process's service (null: there is none). For the shell and tests.
HOST_API void SetGenerateQRCodeService(std::shared_ptr<IGenerateQRCodeService> service);
// Back to the default on the next GetGenerateQRCodeService.
HOST_API void ResetGenerateQRCodeService();

}  // namespace utils::service

}  // namespace tarvixsdk
