/*
 * Joins three inputs: the webview routes for scheduling, the web-URL configuration setting and the
 * host's common-info event. It also answers member-limit and webinar-expand queries through the
 * schedule service, whose completions it turns into events. Init registers with the route
 * dispatcher, the configuration service, the common-info model and the service delegate slot.
 * Detach undoes those registrations and runs from both UnInit and the destructor.
 */
#include "schedule_meeting/model/schedule_meeting_model.h"

#include "base/log/log.h"
#include "framework/module/module_service.h"
#include "sdk/common/account_util.h"
#include "sdk/util/url_util.h"
#include "schedule_meeting/schedule_meeting_app_model_ids.h"
#include "schedule_meeting/service/schedule_meeting_service.h"
#include "schedule_meeting/util/command_args.h"
#include "schedule_meeting/util/configure_util.h"
#include "schedule_meeting/util/schedule_meeting_util.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
namespace key = schedule_meeting_key;
namespace host = schedule_meeting_host;

// The meeting id of a query call: a map whose "meeting_id" is a non-zero integer.
bool ReadMeetingId(const Variant& input, uint64_t* meeting_id) {
  // A non-map input is logged and fails the call.
  if (!input.IsMap()) {
    TLOG(1) << "params is not map.";
    return false;
  }
  *meeting_id = input.Get(key::kMeetingId).GetUint64(0);
  // A missing id reads as 0, the same as an explicit 0, and both are rejected.
  if (*meeting_id == 0) {
    TLOG(1) << "invalid meeting_id: " << input.ToSafeString();
    return false;
  }
  return true;
}

void WriteScheduleMeetingType(int32_t type) { configure::WriteConfigureValue(key::kScheduleMeetingType, type); }

}  // namespace

ScheduleMeetingModel::ScheduleMeetingModel() = default;

// Detach also runs here, so the registrations are dropped even when UnInit was never called.
ScheduleMeetingModel::~ScheduleMeetingModel() { Detach(); }

void ScheduleMeetingModel::Init() {
  framework::ModelImpl::Init();
  TLOG(6) << "ScheduleMeetingModel: init";

  tarvix::WebviewNewPageDispatcher* dispatcher = tarvix::GetWebviewNewPageDispatcher();
  // Both routes are registered to this model, and OnWebviewNewPage tells them apart by name.
  dispatcher->Register(kRouteScheduleSelect, this);
  dispatcher->Register(kRouteSchedule, this);

  tarvixsdk::ConfigureService* settings = tarvixsdk::QueryConfigureService();
  Variant web_url_info;
  // The current value is read before subscribing, so a value that is already set is applied
  // without waiting for a change.
  if (settings->GetValue(key::kWebUrlInfo, &web_url_info)) ParseWebUrlInfo(web_url_info);
  settings->AddDelegate(key::kWebUrlInfo, this);

  SubscribeCommonInfo();
  // The service sends its query completions to this delegate, and that slot is set last.
  ScheduleMeetingService::GetInstance()->SetDelegate(this);
}

void ScheduleMeetingModel::UnInit() {
  Detach();
  framework::ModelImpl::UnInit();
}

void ScheduleMeetingModel::Detach() {
  tarvix::GetWebviewNewPageDispatcher()->UnregisterAll(this);
  tarvixsdk::QueryConfigureService()->RemoveDelegate(static_cast<tarvixsdk::IConfigureValueDelegate*>(this));
  // The common-info model may already be gone; the weak pointer avoids calling into it in that
  // case.
  if (auto model = common_info_model_.lock()) model->Unsubscribe(this);
  common_info_model_.reset();
  auto service = ScheduleMeetingService::GetInstance();
  // The delegate is cleared only if it still points here, so a newer delegate keeps its slot.
  if (service->delegate() == this) service->SetDelegate(nullptr);
}

void ScheduleMeetingModel::SubscribeCommonInfo() {
  auto model = framework::module::GetAppModuleModel(host::kCommonInfoModelId);
  // Without the host model, no common-info events are ever forwarded.
  if (!model) {
    TLOG(4) << "application model " << host::kCommonInfoModelId << " is not available";
    return;
  }
  common_info_model_ = model;
  std::weak_ptr<framework::ModelImpl> weak = weak_from_this();
  // The callback holds the model weakly and routes the data through Call(kCommonInfo), which fires
  // it again as this model's own event.
  model->Subscribe(host::kCommonInfoEvent, this, [weak](const Variant& data) {
    if (auto self = weak.lock()) self->Call(schedule_meeting_call::kCommonInfo, data, nullptr);
  });
}

bool ScheduleMeetingModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case schedule_meeting_call::kQueryMeetingMemberLimit:
      return InvokeCallQueryMeetingMemberLimit(input);
    case schedule_meeting_call::kCommonInfo:
      FireEvent(schedule_meeting_event::kCommonInfo, input);
      // The caller gets the input's "ret_param" member passed back unchanged.
      if (output) *output = input.Get(key::kRetParam);
      return true;
    case schedule_meeting_call::kQueryWebinarExpand:
      return InvokeCallQueryWebinarExpand(input);
    default:
      return false;
  }
}

bool ScheduleMeetingModel::OnWebviewNewPage(const std::string& route, const Variant& router_params,
                                            const tarvix::WebviewNewPageCompletion& completion) {
  if (route == kRouteScheduleSelect) return HandleRouterScheduleSelect(router_params, completion);
  if (route == kRouteSchedule) return HandleRouterSchedule(router_params, completion);
  return false;
}

bool ScheduleMeetingModel::HandleRouterSchedule(const Variant& router_params,
                                                const tarvix::WebviewNewPageCompletion& completion) {
  TLOG(6) << "handle router schedule";
  // The plain schedule route resets the stored meeting type to 0 before anything else, even when
  // there is no completion.
  WriteScheduleMeetingType(0);
  if (!completion) {
    TLOG(1) << "handle router schedule: no completion handler";
    return false;
  }
  // The page opens through the completion with the router params unchanged, and its return value
  // becomes the route's result.
  return completion(kOpenPageCode, router_params);
}

bool ScheduleMeetingModel::HandleRouterScheduleSelect(const Variant& router_params,
                                                      const tarvix::WebviewNewPageCompletion& completion) {
  TLOG(6) << "handle router schedule select";
  const Variant page_params = router_params.Get(key::kRouterParams);
  // The type is read from the nested router params, but is_private comes from the outer params and
  // defaults to false. A missing meeting_type leaves the stored type alone.
  if (page_params.IsMap() && page_params.Has(key::kMeetingType)) {
    const Variant meeting_type = page_params.Get(key::kMeetingType);
    uint32_t type = 0;
    if (ReadScheduleMeetingType(meeting_type, &type)) {
      WriteScheduleMeetingType(static_cast<int32_t>(type));
      SendNextMeetingPrivate(router_params.Get(key::kIsPrivate).GetBoolean(false));
    } else {
      // A page asking for a type the form does not know changes nothing.
      TLOG(1) << "handle router schedule select: meeting_type is not a known type: "
              << (meeting_type.IsInteger() ? meeting_type.ToString() : Variant::TypeName(meeting_type.type()));
    }
  }
  if (!completion) {
    TLOG(1) << "handle router schedule select: no completion handler";
    return false;
  }
  return completion(kOpenPageCode, router_params);
}

void ScheduleMeetingModel::SendNextMeetingPrivate(bool is_private) {
  Variant input = Variant::MakeMap();
  input.Set(key::kIsPrivate, is_private);
  Variant answer;
  const bool answered =
      framework::ModelImpl::P2PCall(app_model::kMeeting, host::kMeetingCallSetNextMeetingPrivate, input, &answer);
  // A missing result reads as -1, so both no answer and a non-zero result are logged. The route
  // still opens.
  if (!answered || answer.Get(key::kResult).GetInt64(-1) != 0) {
    TLOG(3) << "handle router schedule select: the meeting model did not take is_private: " << answer.ToSafeString();
  }
}

void ScheduleMeetingModel::ParseWebUrlInfo(const Variant& value) {
  // The setting holds JSON text; a value stored as a JSON object is read the same way.
  const std::string text = value.IsString() ? value.StringRef() : value.ToString();
  bool ok = false;
  const Variant info = Variant::FromJson(text, &ok);
  if (!ok) {
    TLOG(3) << "parse json failed: " << ::util::url::TextForLog(text);
    return;
  }
  const Variant url = info.Get(key::kWebinarScheduleRedirectUrl);
  // A non-string redirect URL returns early and keeps the one set before.
  if (!url.IsString()) {
    TLOG(3) << "delete_account_url is invalid: " << key::kWebinarScheduleRedirectUrl << " is not a string";
    return;
  }
  SetScheduleRedirectUrl(url.StringRef());
}

void ScheduleMeetingModel::OnConfigureChange(int32_t id, const std::string& configure_key, const Variant& value,
                                             int32_t state) {
  TLOG(6) << "id:" << id << ",configure:" << configure_key << ",state:" << state;
  // Only changed or reloaded states are parsed, so a removed setting keeps the last redirect URL.
  if (state != tarvixsdk::kConfigureValueChanged && state != tarvixsdk::kConfigureValueReloaded) return;
  if (configure_key != key::kWebUrlInfo) return;
  ParseWebUrlInfo(value);
}

bool ScheduleMeetingModel::InvokeCallQueryWebinarExpand(const Variant& input) {
  uint64_t meeting_id = 0;
  if (!ReadMeetingId(input, &meeting_id)) return false;
  TLOG(6) << " query webinar expand of meeting: " << meeting_id;
  // The return value only says whether the query went out. The answer arrives through
  // OnResponseQueryWebianrExpandComplete.
  return ScheduleMeetingService::GetInstance()->QueryWebianrExpandWith(meeting_id);
}

bool ScheduleMeetingModel::InvokeCallQueryMeetingMemberLimit(const Variant& input) {
  MeetingMemberLimitParams params;
  if (!ReadMeetingId(input, &params.meeting_id)) return false;
  TLOG(6) << " query meeting member limit: " << params.meeting_id;
  // The profile is the host's profile model; without it both stay empty.
  if (framework::module::GetAppModuleModel(app_model::kProfile)) {
    params.app_id = tarvix_common::utils::GetSelfAppId();
    params.app_uid = tarvix_common::utils::GetSelfAppUid();
  } else {
    TLOG(4) << " profile service is null ";
  }
  // The query goes out even without the profile model, with an empty app id and uid.
  return ScheduleMeetingService::GetInstance()->QueryMeetingMemberLimitWith(params);
}

void ScheduleMeetingModel::OnResponseQueryWebianrExpandComplete(const QueryWebinarExpandResult& result) {
  TLOG(6) << " on webianr expand complete with code: " << result.cgi_result.code << " has_apply: " << result.has_apply;
  Variant payload = Variant::MakeMap();
  // The code is widened to int64 so that both result events carry "result" as the same type.
  payload.Set(key::kResult, static_cast<int64_t>(result.cgi_result.code));
  payload.Set(key::kErrorMsg, result.cgi_result.message);
  payload.Set(key::kHasApply, result.has_apply);
  FireEvent(schedule_meeting_event::kWebinarExpandResult, payload);
}

void ScheduleMeetingModel::OnResponseQueryMeetingMemberLimitComplete(const MeetingMemberLimitResult& result) {
  const int64_t code = result.ResultCode();
  TLOG(6) << " on meeting member limit complete with code: " << code
          << " member_limit: " << (result.member_limit ? std::to_string(*result.member_limit) : "none");
  Variant payload = Variant::MakeMap();
  payload.Set(key::kResult, code);
  payload.Set(key::kErrorMsg, result.cgi_result.message);
  // "member_limit" is present only when the code is 0 and the result holds a value, so listeners
  // must check that the key exists.
  if (code == 0 && result.member_limit) payload.Set(key::kMemberLimit, *result.member_limit);
  FireEvent(schedule_meeting_event::kMemberLimitResult, payload);
}

}  // namespace schedule_meeting
