#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "schedule_meeting/biz_model/schedule_share_typed_biz_model.h"

namespace schedule_meeting {

// Turns a URL into a QR-code PNG for the share window. The file lives in the client's temporary
// directory under the MD5 of the whole URL, so a URL is encoded once (a file that is not a
// complete PNG is encoded again); requests for a URL whose image is being generated wait for that
// generation, and get an empty path if the QR-code service goes away first. UI thread only.
class ScheduleShareBizModel : public TypedBizModel::ScheduleShare::ModelImpl {
 public:
  // Analytics event of every generation, with "result" = "success" or "fail".
  static constexpr char kGenerateResultEvent[] = "desktop_vb_qrcode_generate_result";

  ScheduleShareBizModel();
  ~ScheduleShareBizModel() override;

  TypedBizModel::ScheduleShare::QrcodeContentUrlFuture InvokeQueryQrcodeContentUrl(
      const TypedBizModel::ScheduleShare::QRCodeInfo& info) override;

  // Where the image of `url` is cached (whether or not it exists yet).
  static std::string CachePathFor(const std::string& url);

  // Writes the QR code of `text` to `output_path` with the host's centre logo through the host's
  // QR-code service; `done` gets whether the file was written, later on the UI thread. False,
  // without calling `done`, when there is no service.
  static bool DoGenerateQRCode(const std::string& text, const std::string& output_path,
                               std::function<void(bool written)> done);

 private:
  using Waiters = std::map<std::string, std::vector<TypedBizModel::ScheduleShare::QrcodeContentUrlFuture>>;
  // Futures waiting for a generation, by URL; shared with the generation's callback so that
  // they are answered even when the model is gone by then.
  std::shared_ptr<Waiters> waiting_ = std::make_shared<Waiters>();
};

}  // namespace schedule_meeting
