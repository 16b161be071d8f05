// A page route opened from outside (a "tarvix://page/..." link in a web page or another module),
// with the parameters a web page passes along: the router service splits the query, the navigate
// service hands the page's controller its parameters, and the module reads them: the schedule
// model's web-page routes and the schedule form (ScheduleViewModel::OnNewParams, before and after
// a view is attached). Nothing may crash, the caller's parameters must arrive, and no secret from
// the link (a password, a token) may reach the log.
//
// Input: the URL on the first line; the rest, when it is JSON, the parameters passed with it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/variant/variant.h"
#include "framework/navigate/controller.h"
#include "framework/navigate/controller_manager.h"
#include "framework/navigate/router_service.h"
#include "framework/navigate/scheme_router_manager.h"
#include "framework/tarvix/webview_new_page_dispatcher.h"
#include "framework/viewmodel/view.h"
#include "schedule_meeting/model/schedule_meeting_model.h"
#include "schedule_meeting/model/schedule_meeting_model_ids.h"
#include "schedule_meeting/schedule_meeting_ids.h"
#include "schedule_meeting/schedule_meeting_routes.h"
#include "schedule_meeting/schedule_meeting_view_model_builder.h"
#include "schedule_meeting/viewmodel/schedule_view_model_ids.h"
#include "sdk/util/crypto_util.h"
#include "support/fake_app_model.h"
#include "support/fuzz_env.h"
#include "support/log_watch.h"
#include "support/recording_host.h"

namespace {

using base::variant::Variant;
using tarvix_test::FakeAppModel;

const char* const kModuleRoutes[] = {
    schedule_meeting::route::kMeetingInfo,     schedule_meeting::route::kSchedule,
    schedule_meeting::route::kScheduleSelect,  schedule_meeting::route::kShareMeeting,
    schedule_meeting::route::kScheduleWebinar, schedule_meeting::route::kJoinMeetingTips,
};

// Stands in for the module's page controllers, whose pages take the parameters.
class CapturingController : public framework::Controller {
 public:
  using Controller::Controller;
  static std::vector<Variant>& shown() {
    static auto* params = new std::vector<Variant>();
    return *params;
  }
  bool Call(const std::string& action, const Variant& params) override {
    if (action != "show") return false;
    shown().push_back(params.Get("navigator_params").Get("router_params"));
    return true;
  }
};

class NullView : public framework::IView {
 public:
  void OnPropertyChanged(int, const Variant&) override {}
};

Variant Json(const char* text) { return Variant::FromJson(text); }

// The application models the schedule form reads while it opens, answering as a signed-in
// user's client would.
std::vector<std::shared_ptr<FakeAppModel>> InstallApplicationModels() {
  std::vector<std::shared_ptr<FakeAppModel>> models;
  auto configure = FakeAppModel::Install(517);
  configure->SetHandler(3, [](const Variant& input, Variant* output) {
    if (output) *output = input.Get("def_value");
    return true;
  });
  configure->SetReply(4, Variant(true));
  auto profile = FakeAppModel::Install(537);
  profile->SetReply(12, Json(R"({"nickname":"Ada","app_uid":"u-1","app_id":"app-1"})"));
  profile->SetReply(16, Json(R"({"pay_type":1})"));
  auto user_settings = FakeAppModel::Install(501);
  user_settings->SetReply(1, Json(R"({"meeting_subject_length_limit":80})"));
  auto time_zones = FakeAppModel::Install(604);
  time_zones->SetReply(7, Json(R"({"time_zone_list":[{"time_zone_id":"Asia/Shanghai","alias":"Shanghai",)"
                               R"("desc":"(GMT+08:00) Shanghai","time_zone_offset":480}],"select_index":0,)"
                               R"("time_zone_id":"Asia/Shanghai"})"));
  models = {configure, profile, user_settings, time_zones, FakeAppModel::Install(505), FakeAppModel::Install(559),
            FakeAppModel::Install(502), FakeAppModel::Install(504)};
  return models;
}

void OpenScheduleForm(const Variant& params, bool attach_first) {
  auto view_model = schedule_meeting::ScheduleMeetingViewModelBuilder::Build(
      schedule_meeting::view_model_id::kScheduleViewModel);
  FUZZ_CHECK(view_model != nullptr);
  NullView view;
  if (attach_first) {
    view_model->AttachView(&view);
    view_model->Handle(schedule_meeting::schedule_vm::kActionUpdateRouterParams, params);
  } else {
    view_model->OnNewParams(params);
    view_model->AttachView(&view);
  }
  tarvix_fuzz::RunPostedEvents();
  view_model->DetachView(&view);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kWidgets);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t line_end = input.find('\n');
  const std::string url = input.substr(0, line_end);
  const Variant given = line_end == std::string::npos ? Variant() : Variant::FromJson(input.substr(line_end + 1));
  const std::string path = url.substr(0, url.find('?'));

  tarvix_test::RecordingHost host;
  const auto models = InstallApplicationModels();
  for (const char* route : kModuleRoutes) {
    framework::ControllerManager::Instance().Register<CapturingController>(nullptr, route);
  }
  CapturingController::shown().clear();

  // Secrets the page passes, unless the link says the same text elsewhere (in a query key, say).
  tarvix_fuzz::LogWatch watch;
  watch.ForbidSecretsOf(given, url);
  auto router = std::make_shared<framework::RouterService>();
  framework::SchemeRouterManager scheme_router(router);
  scheme_router.InitRouterManager();
  const bool opened = router->OpenScheme(url, given);

  bool module_route = false;
  for (const char* route : kModuleRoutes) module_route = module_route || path == route;
  FUZZ_CHECK(opened == module_route);
  if (!opened) return 0;
  FUZZ_CHECK(CapturingController::shown().size() == 1);
  const Variant params = CapturingController::shown().front();
  FUZZ_CHECK(params.IsMap());
  // The caller's parameters arrive; the link's query may only add strings.
  for (const auto& [key, value] : given.AsMap()) FUZZ_CHECK(params.Has(key));
  for (const auto& [key, value] : params.AsMap()) {
    FUZZ_CHECK(value.IsString() || (given.IsMap() && given.Get(key) == value) ||
               (key == "params" && !given.IsMap() && value == given));
  }

  watch.ForbidSecretsOf(params, path);
  std::string password;
  if (util::crypto::Base64Decode(params.Get("password").GetString(), &password) &&
      tarvix_fuzz::IsDistinctiveSecret(password) && input.find(password) == std::string::npos &&
      params.ToSafeString().find(password) == std::string::npos) {
    watch.Forbid(password);
  }

  // Web pages open the schedule routes through the schedule model.
  auto model = std::make_shared<schedule_meeting::ScheduleMeetingModel>();
  model->Init();
  int completions = 0;
  const bool dispatched = tarvix::GetWebviewNewPageDispatcher()->Dispatch(
      url, params, [&](int code, const Variant& page_params) {
        ++completions;
        FUZZ_CHECK(code == schedule_meeting::kOpenPageCode && page_params == params);
        return true;
      });
  const bool schedule_route =
      path == schedule_meeting::route::kSchedule || path == schedule_meeting::route::kScheduleSelect;
  FUZZ_CHECK(dispatched == schedule_route && completions == (schedule_route ? 1 : 0));
  model->UnInit();

  if (path == schedule_meeting::route::kSchedule) {
    OpenScheduleForm(params, true);
    OpenScheduleForm(params, false);
  }
  return 0;
}
