#pragma once

#include <functional>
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
  // Writes the PNG on a worker thread; `done` runs later on the thread that created the service
  // (the UI thread), unless the service is gone by then.
  virtual void GenerateQRCodeAsync(const std::string& text, const std::string& output_path,
                                   const std::string& logo_path, std::function<void(bool written)> done) = 0;
  // The PNG of `url` with the default logo, from the cache or generated into it; `done` receives
  // its path, or an empty path when there is none, later on the UI thread. Requests for a URL
  // whose generation is running wait for it.
  virtual void QueryQRCodeImage(const std::string& url, std::function<void(const std::string& path)> done) = 0;
};

// The QR-code service of the host (libqrencode, see tarvixsdk::qrcode::RenderQRCode).
//
// Cache: one file per URL, named by the lowercase hex MD5 of the URL's bytes plus ".png", in an
// owner-only directory under the client's private temporary directory. Files are
// written atomically, so a file that exists is complete. An empty URL or one longer than a QR
// code holds is answered with an empty path and a level-1 log line, without generating.
class HOST_API GenerateQRCodeService : public IGenerateQRCodeService {
 public:
  // Empty arguments mean the defaults: tarvixsdk::qrcode::WriteQRCodePng, DefaultCacheDirectory()
  // and DefaultLogoPath().
  explicit GenerateQRCodeService(QRCodeWriter writer = {}, std::string cache_dir = {}, std::string logo_path = {});
  // Waits for running generations; their callbacks are dropped.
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
  // Creates the cache directory and makes it owner-only (0700).
  bool EnsureCacheDirectory() const;
  void Post(std::function<void()> task);

  QRCodeWriter writer_;
  std::string cache_dir_;
  std::string logo_path_;
  // Callbacks waiting for a URL's generation, by URL.
  std::map<std::string, std::vector<std::function<void(const std::string&)>>> waiting_;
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
