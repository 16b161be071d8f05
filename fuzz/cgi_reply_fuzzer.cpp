// A web portal's reply, as the host's request layer and the module's three requests turn it into
// results: TarVixSignalRequest (body -> JSON or kCgiResultInvalidJson), the meeting member limit,
// the webinar expansion and the add-in download check, and the module model's events made from
// them. Whatever the reply, each request answers exactly once, never with more than the reply
// says, and no secret of the reply or the settings reaches the log.
//
// Input: a first line "<transport code> <http status> [installed add-in version]", then the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include <QRegularExpression>
#include <QString>

#include "base/json/json_value.h"
#include "base/variant/variant.h"
#include "framework/module/module_service.h"
#include "schedule_meeting/model/schedule_meeting_model.h"
#include "schedule_meeting/model/schedule_meeting_model_ids.h"
#include "schedule_meeting/service/get_meeting_member_limit_request.h"
#include "schedule_meeting/service/query_download_info_request.h"
#include "schedule_meeting/service/query_webinar_expand_request.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/cgi/tarvix_signal_request.h"
#include "sdk/common/web_util.h"
#include "sdk/configure/configure_service.h"
#include "support/fuzz_env.h"
#include "support/log_watch.h"

namespace {

using base::json::JsonValue;
using base::variant::Variant;
using TARVIX_CGI::CgiResult;

// Stored in the settings by LLVMFuzzerInitialize; the token and the sign key are also forbidden in
// the log for every input.
constexpr char kPortal[] = "https://portal.example.com";
constexpr char kToken[] = "Tok5e1d9a7c3b2f";
constexpr char kSignKey[] = "Key9b2c4d6e8f0a";

struct Reply {
  CgiResult result;
  std::string body;
  std::string installed_version;
};

// What the transport hands over: failures before a reply arrived carry no body.
Reply ReadReply(const std::string& input) {
  Reply reply;
  // The header is everything before the first newline; with no newline the whole input is header
  // and the body stays empty.
  const size_t line_end = input.find('\n');
  std::istringstream header(input.substr(0, line_end));
  long code = 0;
  long status = 200;
  header >> code >> status >> reply.installed_version;
  // The remainder keeps the sign of code, and labs folds it into 0 through kCgiResultInvalidJson,
  // so any number maps to a code in that range.
  reply.result.code = static_cast<int32_t>(std::labs(code % (TARVIX_CGI::kCgiResultInvalidJson + 1)));
  reply.result.http_status = static_cast<int32_t>(status);
  // Any non-success result carries a message naming its code.
  if (!reply.result.IsSuccess()) reply.result.message = "transport said " + std::to_string(reply.result.code);
  // Only these codes keep a body; every other failure is treated as arriving before any reply
  // text.
  const bool body_arrived = reply.result.code == TARVIX_CGI::kCgiResultOk ||
                            reply.result.code == TARVIX_CGI::kCgiResultHttpStatus ||
                            reply.result.code == TARVIX_CGI::kCgiResultNetworkError;
  if (body_arrived && line_end != std::string::npos) reply.body = input.substr(line_end + 1);
  return reply;
}

// The host's layer alone: records what HandleBizResponse gets.
class ProbeRequest : public tarvixsdk::plugin::TarVixSignalRequest {
 public:
  // Counts HandleBizResponse calls, so a missing or doubled answer shows up.
  int answers = 0;
  CgiResult result;
  JsonValue json;

 protected:
  void HandleBizResponse(const CgiResult& r, const JsonValue& j) override {
    ++answers;
    result = r;
    json = j;
  }
};

// A transport failure must pass through with its code unchanged; on transport success, a body that
// FromJson accepts must give kCgiResultOk with the same data, and any other body must give
// kCgiResultInvalidJson with an empty Variant.
void CheckHostLayer(const Reply& reply, bool body_is_json, const Variant& parsed) {
  auto request = std::make_shared<ProbeRequest>();
  request->SetUrl(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath("/v1/probe"));
  request->DeliverResponse(reply.result, reply.body);
  FUZZ_CHECK(request->answers == 1);
  if (!reply.result.IsSuccess()) {
    FUZZ_CHECK(request->result.code == reply.result.code);
  } else {
    FUZZ_CHECK(request->result.code ==
               (body_is_json ? TARVIX_CGI::kCgiResultOk : TARVIX_CGI::kCgiResultInvalidJson));
  }
  FUZZ_CHECK(request->json.ToVariant() == (body_is_json ? parsed : Variant()));
}

// The module model's events about the results, as a subscriber sees them.
struct ModelEvents {
  // Optional, so an event that never arrives is told apart from one with an empty payload.
  std::optional<Variant> member_limit;
  std::optional<Variant> webinar_expand;
};

void CheckMemberLimit(const Reply& reply, const Variant& parsed, schedule_meeting::ScheduleMeetingModel* model,
                      const ModelEvents& events) {
  auto request = std::make_shared<schedule_meeting::GetMeetingMemberLimitRequest>();
  request->Configure({42, "app-0007", "uid-0042"});
  int answers = 0;
  schedule_meeting::MeetingMemberLimitResult got;
  request->SetCallback([&](const schedule_meeting::MeetingMemberLimitResult& r) {
    ++answers;
    got = r;
  });
  request->DeliverResponse(reply.result, reply.body);
  FUZZ_CHECK(answers == 1);
  // A result code of 0 requires transport success and an integer errInfo.errorCode equal to 0; the
  // default of -1 keeps a non-integer from reading as 0.
  const Variant error_code = parsed.Get("errInfo").Get("errorCode");
  if (got.ResultCode() == 0) {
    FUZZ_CHECK(got.cgi_result.IsSuccess() && error_code.IsInteger() && error_code.GetInt64(-1) == 0);
  }
  // A reported member limit requires error code 0 and must equal the integer in the reply, so the
  // request never invents or alters the limit.
  if (got.member_limit) {
    FUZZ_CHECK(got.error_code == 0 && parsed.Get("memberLimit").IsInteger());
    FUZZ_CHECK(parsed.Get("memberLimit") == Variant(*got.member_limit));
  }

  // The check right after this call requires the event to be delivered before the call returns.
  model->OnResponseQueryMeetingMemberLimitComplete(got);
  FUZZ_CHECK(events.member_limit.has_value());
  const Variant& payload = *events.member_limit;
  FUZZ_CHECK(payload.Get(schedule_meeting::schedule_meeting_key::kResult) == Variant(got.ResultCode()));
  // The payload carries kMemberLimit exactly when the result is 0 and a limit was reported.
  FUZZ_CHECK(payload.Has(schedule_meeting::schedule_meeting_key::kMemberLimit) == (got.ResultCode() == 0 && got.member_limit));
}

void CheckWebinarExpand(const Reply& reply, bool body_is_json, const Variant& parsed,
                        schedule_meeting::ScheduleMeetingModel* model, const ModelEvents& events) {
  auto request = std::make_shared<schedule_meeting::QueryWebinarExpandRequest>();
  request->Configure(42);
  int answers = 0;
  schedule_meeting::QueryWebinarExpandResult got;
  request->SetCallback([&](const schedule_meeting::QueryWebinarExpandResult& r) {
    ++answers;
    got = r;
  });
  request->DeliverResponse(reply.result, reply.body);
  FUZZ_CHECK(answers == 1);
  // has_apply is true exactly when the transport succeeded, the body is JSON and "data" is a map.
  FUZZ_CHECK(got.has_apply == (reply.result.IsSuccess() && body_is_json && parsed.Get("data").IsMap()));

  model->OnResponseQueryWebianrExpandComplete(got);
  FUZZ_CHECK(events.webinar_expand.has_value());
  FUZZ_CHECK(events.webinar_expand->Get(schedule_meeting::schedule_meeting_key::kHasApply) == Variant(got.has_apply));
}

bool IsMd5Text(const std::string& text) {
  // Exactly 32 hexadecimal digits in either case; the expression is compiled once.
  static const QRegularExpression kMd5(QStringLiteral("^[0-9a-fA-F]{32}$"));
  return kMd5.match(QString::fromStdString(text)).hasMatch();
}

void CheckDownloadInfo(const Reply& reply, bool body_is_json, const Variant& parsed) {
  auto request = std::make_shared<schedule_meeting::QueryDownloadInfoRequest>();
  // The installed version is the header's third token and is empty when the header gives only two.
  request->Configure({reply.installed_version, "stable"});
  int answers = 0;
  schedule_meeting::DownloadInfoResult got;
  request->SetCallback([&](const schedule_meeting::DownloadInfoResult& r) {
    ++answers;
    got = r;
  });
  request->DeliverResponse(reply.result, reply.body);
  FUZZ_CHECK(answers == 1);
  FUZZ_CHECK(got.current_version == reply.installed_version);
  // The reported reply is the reply, but installer URLs lose their query and fragment.
  bool shown_is_json = false;
  // If the reply was JSON, the body the request reports must still parse as JSON.
  const Variant shown = Variant::FromJson(got.response_body, &shown_is_json);
  FUZZ_CHECK(shown_is_json || !body_is_json);
  // Without an info-list array the reported body must equal the serialised reply; with one, the
  // entry count is kept and string URLs may contain neither '?' nor '#'.
  if (!parsed.Get("info-list").IsArray()) {
    FUZZ_CHECK(got.response_body == parsed.ToString());
  } else {
    FUZZ_CHECK(shown.Get("info-list").AsArray().size() == parsed.Get("info-list").AsArray().size());
    for (const Variant& entry : shown.Get("info-list").AsArray()) {
      const Variant url = entry.Get("url");
      if (url.IsString()) FUZZ_CHECK(url.StringRef().find_first_of("?#") == std::string::npos);
    }
  }
  // An update is offered only on a JSON success with error code 0, a valid download URL, an MD5
  // text and a target version that compares newer than the installed one in one direction only.
  if (got.has_update) {
    FUZZ_CHECK(reply.result.IsSuccess() && body_is_json && got.error_code == 0);
    FUZZ_CHECK(parsed.Get("errInfo").Get("errorCode") == Variant(int64_t{0}));
    FUZZ_CHECK(tarvix_common::utils::web::IsUrlValid(got.download_url) && IsMd5Text(got.md5));
    FUZZ_CHECK(schedule_meeting::QueryDownloadInfoRequest::IsNewerVersion(got.target_version,
                                                                          reply.installed_version));
    FUZZ_CHECK(!schedule_meeting::QueryDownloadInfoRequest::IsNewerVersion(reply.installed_version,
                                                                           got.target_version));
  }
}

}  // namespace

// Runs once before any input, so the portal, token and sign key settings are shared by every
// input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kCore);
  tarvixsdk::ConfigureService* settings = tarvixsdk::QueryConfigureService();
  settings->SetString(tarvixsdk::kWebPortalHostKey, kPortal);
  settings->SetString(tarvixsdk::kCgiTokenKey, kToken);
  settings->SetString(tarvixsdk::kCgiSignKeyKey, kSignKey);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is taken as raw bytes, NULs included.
  const Reply reply = ReadReply(std::string(reinterpret_cast<const char*>(data), size));
  bool body_is_json = false;
  // Parsed once; every check compares the requests against this value.
  const Variant parsed = Variant::FromJson(reply.body, &body_is_json);

  // The watch's lifetime covers every check and the posted events run at the end.
  tarvix_fuzz::LogWatch watch;
  watch.Forbid(kToken);
  watch.Forbid(kSignKey);
  watch.ForbidSecretsOf(parsed, kPortal);

  auto model = std::make_shared<schedule_meeting::ScheduleMeetingModel>();
  ModelEvents events;
  // &events identifies both subscriptions, so Unsubscribe(&events) removes both lambdas before the
  // events struct they capture by reference goes out of scope.
  model->Subscribe(schedule_meeting::schedule_meeting_event::kMemberLimitResult, &events,
                   [&](const Variant& payload) { events.member_limit = payload; });
  model->Subscribe(schedule_meeting::schedule_meeting_event::kWebinarExpandResult, &events,
                   [&](const Variant& payload) { events.webinar_expand = payload; });

  CheckHostLayer(reply, body_is_json, parsed);
  // The member-limit and webinar checks share one model and one events struct.
  CheckMemberLimit(reply, parsed, model.get(), events);
  CheckWebinarExpand(reply, body_is_json, parsed, model.get(), events);
  CheckDownloadInfo(reply, body_is_json, parsed);
  model->Unsubscribe(&events);
  // Queued events run while the watch is still alive, so anything they log is still checked, and
  // after Unsubscribe, so they cannot write to events.
  tarvix_fuzz::RunPostedEvents();
  return 0;
}
