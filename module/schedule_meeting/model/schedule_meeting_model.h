#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "framework/tarvix/webview_new_page_dispatcher.h"
#include "schedule_meeting/model/schedule_meeting_model_ids.h"
#include "sdk/configure/configure_service.h"
#include "schedule_meeting/service/schedule_meeting_service_delegate.h"

namespace schedule_meeting {

// The module's central model: handles the schedule routes that web pages open, keeps the
// webinar scheduling page in line with the "web_url_info" setting, answers the calls of
// schedule_meeting_model_ids.h and republishes the request service's results as events.
// UI thread only.
class ScheduleMeetingModel : public framework::ModelImpl,
                             public tarvix::WebviewNewPageDispatchHandler,
                             public IScheduleMeetingServiceDelegate,
                             public tarvixsdk::IConfigureValueDelegate {
 public:
  ScheduleMeetingModel();
  ~ScheduleMeetingModel() override;

  void Init() override;
  void UnInit() override;
  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

  bool OnWebviewNewPage(const std::string& route, const base::variant::Variant& router_params,
                        const tarvix::WebviewNewPageCompletion& completion) override;
  void OnConfigureChange(int32_t id, const std::string& key, const base::variant::Variant& value,
                         int32_t state) override;
  void OnResponseQueryWebianrExpandComplete(const QueryWebinarExpandResult& result) override;
  void OnResponseQueryMeetingMemberLimitComplete(const MeetingMemberLimitResult& result) override;

 private:
  bool HandleRouterSchedule(const base::variant::Variant& router_params,
                            const tarvix::WebviewNewPageCompletion& completion);
  bool HandleRouterScheduleSelect(const base::variant::Variant& router_params,
                                  const tarvix::WebviewNewPageCompletion& completion);
  // Tells the meeting model whether the next scheduled meeting is the private one.
  static void SendNextMeetingPrivate(bool is_private);
  void ParseWebUrlInfo(const base::variant::Variant& value);
  bool InvokeCallQueryMeetingMemberLimit(const base::variant::Variant& input);
  bool InvokeCallQueryWebinarExpand(const base::variant::Variant& input);
  void SubscribeCommonInfo();
  void Detach();

  // The application model whose event 1 this model subscribed to.
  std::weak_ptr<framework::ModelImpl> common_info_model_;
};

}  // namespace schedule_meeting
