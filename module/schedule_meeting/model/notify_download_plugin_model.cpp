/*
 * Runs the add-in update check. A kCheckUpdate call builds a download-info query from the input,
 * starts a request through the CGI service and returns whether the request ran. The reply comes
 * back through a callback that holds the model weakly, so a reply that arrives after the model is
 * released is logged and dropped. Otherwise every field of the result is copied into a
 * kCheckUpdateComplete event.
 */
#include "schedule_meeting/model/notify_download_plugin_model.h"

#include <memory>

#include "base/log/log.h"
#include "sdk/cgi/cgi_service.h"
#include "schedule_meeting/service/query_download_info_request.h"

namespace schedule_meeting {

using base::variant::Variant;
namespace key = notify_download_plugin_key;

NotifyDownloadPluginModel::NotifyDownloadPluginModel() = default;
NotifyDownloadPluginModel::~NotifyDownloadPluginModel() = default;

bool NotifyDownloadPluginModel::Call(int call_id, const Variant& input, Variant* /*output*/) {
  if (call_id == notify_download_plugin_call::kCheckUpdate) return InvokeCallCheckUpdate(input);
  return false;
}

bool NotifyDownloadPluginModel::InvokeCallCheckUpdate(const Variant& input) {
  // Null is accepted as well as a map; with null, the channel falls back to kDefaultPluginChannel.
  if (!input.IsNull() && !input.IsMap()) {
    TLOG(1) << "params is not map.";
    return false;
  }
  // The service is checked first so that a missing service fails the call before any request is
  // built.
  if (!tarvixsdk::utils::service::GetCGIService()) {
    TLOG(3) << "Failed to get cgi service.";
    return false;
  }
  DownloadInfoQuery query;
  query.current_version = input.Get(key::kCurrentVersion).GetString();
  query.channel = input.Get(key::kChannel).GetString(kDefaultPluginChannel);
  auto request = std::make_shared<QueryDownloadInfoRequest>();
  request->Configure(query);
  // If no shared_ptr owns the model at this point, the weak pointer is empty and every reply is
  // dropped.
  std::weak_ptr<framework::ModelImpl> weak = weak_from_this();
  request->SetCallback([weak](const DownloadInfoResult& result) {
    // The downcast holds because the weak pointer was taken from this model.
    auto self = std::static_pointer_cast<NotifyDownloadPluginModel>(weak.lock());
    if (!self) {
      TLOG(4) << "add-in update check answered after its model was released";
      return;
    }
    self->OnCheckUpdateComplete(result);
  });
  TLOG(6) << "check the outlook add-in for an update, current version: " << query.current_version;
  return request->Run();
}

void NotifyDownloadPluginModel::OnCheckUpdateComplete(const DownloadInfoResult& result) {
  TLOG(6) << "outlook add-in check finished, code: " << result.cgi_result.code << ", error_code: " << result.error_code
          << ", has_update: " << result.has_update << ", version: " << result.target_version;
  // Nothing is filtered here. A failed transport still produces a full payload, so listeners must
  // read "code" and "error_code" themselves.
  Variant payload = Variant::MakeMap();
  payload.Set(key::kCode, result.cgi_result.code);
  payload.Set(key::kErrorCode, result.error_code);
  payload.Set(key::kErrorMsg, result.cgi_result.message);
  payload.Set(key::kHasUpdate, result.has_update);
  payload.Set(key::kHttpUrl, result.download_url);
  payload.Set(key::kMd5, result.md5);
  payload.Set(key::kTargetVersion, result.target_version);
  payload.Set(key::kCurrentVersion, result.current_version);
  payload.Set(key::kRecommendUpdateTipStatus, result.recommend_update_tip_status);
  payload.Set(key::kRequestUrl, result.request_url);
  payload.Set(key::kBodyStr, result.query_text);
  payload.Set(key::kResponseBody, result.response_body);
  FireEvent(notify_download_plugin_event::kCheckUpdateComplete, payload);
}

}  // namespace schedule_meeting
