/*
 * Declares the model that starts the add-in update check on a kCheckUpdate call and reports the
 * outcome as an event. The input checks and the result handling sit in its private members.
 */
#pragma once

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "schedule_meeting/model/notify_download_plugin_model_ids.h"

namespace schedule_meeting {

struct DownloadInfoResult;

// The add-in update check (notify_download_plugin_model_ids.h). UI thread only.
class NotifyDownloadPluginModel : public framework::ModelImpl {
 public:
  NotifyDownloadPluginModel();
  ~NotifyDownloadPluginModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

 private:
  bool InvokeCallCheckUpdate(const base::variant::Variant& input);
  void OnCheckUpdateComplete(const DownloadInfoResult& result);
};

}  // namespace schedule_meeting
