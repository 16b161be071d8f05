/*
 * Tests the schedule-meeting model. Covered are its member-limit and webinar-expand queries
 * against the loopback portal, and the republishing of common-info calls and of an application
 * model's event. Also covered are the two page routes it registers with the webview new-page
 * dispatcher, and how it reads and validates the webinar redirect page from the web_url_info
 * setting. Fake application models are installed under fixed ids; they answer the calls the routes
 * make and record their inputs. StartModel builds the model, runs Init and subscribes to three
 * events, recording each one as an (id, payload) pair in arrival order.
 */
#include "schedule_meeting/model/schedule_meeting_model.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/tarvix/webview_new_page_dispatcher.h"
#include "meeting_service/embedded_meeting_service.h"
#include "meeting_service/meeting_service.h"
#include "module/model/portal_test_env.h"
#include "schedule_meeting/service/schedule_meeting_service.h"
#include "schedule_meeting/util/schedule_meeting_util.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/recording_host.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using schedule_meeting_test::PortalTestEnv;
using schedule_meeting_test::WaitFor;
using tarvix_test::FakeAppModel;
using tarvix_test::LogCapture;
namespace call = schedule_meeting_call;
namespace event = schedule_meeting_event;

// The accepted redirect page. kOtherWebinarPage is the earlier value that a refused change must
// leave in place.
constexpr char kWebinarPage[] = "https://portal.example.com/webinar/new?from=client";
constexpr char kOtherWebinarPage[] = "https://other.example.com/webinar";

// Builds web_url_info JSON text that holds the redirect url beside another entry, in the form the
// setting stores.
std::string WebUrlInfo(const std::string& url) {
  return Variant(Variant::Map{{"webinar_schedule_redirect_url", url}, {"delete_account_url", "https://x.example/d"}})
      .ToString();
}

class ScheduleMeetingModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The redirect page is state held outside the model, so it is cleared before and after each
    // test.
    ResetScheduleRedirectUrl();
    configuration_ = FakeAppModel::Install(517);
    // configuration_ and meetings_ each answer call 4 with a fixed reply. common_info_ gets no
    // reply and is only used to fire events.
    configuration_->SetReply(4, Variant(true));
    meetings_ = FakeAppModel::Install(505);
    meetings_->SetReply(4, Variant::Map{{"result", 0}});
    common_info_ = FakeAppModel::Install(1000014);
  }
  void TearDown() override {
    // Guarded because some tests never start the model, and others run UnInit and reset it
    // themselves.
    if (model_) model_->UnInit();
    ResetScheduleRedirectUrl();
  }

  void StartModel() {
    model_ = std::make_shared<ScheduleMeetingModel>();
    model_->Init();
    for (int id : {event::kCommonInfo, event::kWebinarExpandResult, event::kMemberLimitResult}) {
      // id is captured by value so each subscription records its own event id.
      model_->Subscribe(id, this, [this, id](const Variant& data) { events_.emplace_back(id, data); });
    }
  }
  std::vector<Variant> EventsOf(int id) const {
    std::vector<Variant> out;
    for (const auto& [event_id, data] : events_) {
      if (event_id == id) out.push_back(data);
    }
    return out;
  }
  Variant WaitForEvent(int id) {
    // Fails the test on timeout and then returns a null Variant.
    EXPECT_TRUE(WaitFor([&] { return !EventsOf(id).empty(); }));
    auto events = EventsOf(id);
    return events.empty() ? Variant() : events.back();
  }

  // host_ and env_ are members, so they exist before SetUp installs the fakes and are destroyed
  // after TearDown.
  tarvix_test::RecordingHost host_;
  PortalTestEnv env_;
  std::shared_ptr<FakeAppModel> configuration_;
  std::shared_ptr<FakeAppModel> meetings_;
  std::shared_ptr<FakeAppModel> common_info_;
  std::shared_ptr<ScheduleMeetingModel> model_;
  std::vector<std::pair<int, Variant>> events_;
};

TEST_F(ScheduleMeetingModelTest, MemberLimitResultReachesSubscribers) {
  StartModel();
  env_.Reply(200, R"({"errInfo":{"errorCode":0},"memberLimit":500})");
  // meeting_id 77 goes out as decimal text in meetingID, with appID and appUID taken from the fake
  // profile.
  EXPECT_TRUE(model_->Call(call::kQueryMeetingMemberLimit, Variant::Map{{"meeting_id", uint64_t{77}}}, nullptr));
  const Variant payload = WaitForEvent(event::kMemberLimitResult);
  // error_msg is the error code as text, and member_limit comes from the reply; both numbers are
  // int64.
  EXPECT_EQ(payload, Variant(Variant::Map{{"result", int64_t{0}}, {"error_msg", "0"}, {"member_limit", int64_t{500}}}));
  ASSERT_EQ(env_.server().Requests().size(), 1u);
  const auto& request = env_.server().Requests().front();
  EXPECT_EQ(request.QueryValue("meetingID"), "77");
  EXPECT_EQ(request.QueryValue("appID"), schedule_meeting_test::kAppId);
  EXPECT_EQ(request.QueryValue("appUID"), schedule_meeting_test::kAppUid);
}

TEST_F(ScheduleMeetingModelTest, MemberLimitErrorCarriesNoLimit) {
  StartModel();
  // A nonzero errorCode becomes both result and error_msg, and member_limit is left out even
  // though the reply has one. A plain int meeting_id works like the uint64 one above.
  env_.Reply(200, R"({"errInfo":{"errorCode":30002},"memberLimit":500})");
  EXPECT_TRUE(model_->Call(call::kQueryMeetingMemberLimit, Variant::Map{{"meeting_id", 77}}, nullptr));
  const Variant payload = WaitForEvent(event::kMemberLimitResult);
  EXPECT_EQ(payload.Get("result").GetInt64(), 30002);
  EXPECT_EQ(payload.Get("error_msg").GetString(), "30002");
  EXPECT_FALSE(payload.Has("member_limit"));
}

TEST_F(ScheduleMeetingModelTest, WebinarExpandResultReachesSubscribers) {
  StartModel();
  // Two replies are queued and the second call is made only after the first event arrives. The
  // first call therefore gets status 1 (has_apply true) and the second gets an empty list
  // (has_apply false).
  env_.Reply(200, R"({"data":{"status":1}})");
  env_.Reply(200, R"({"data":[]})");
  EXPECT_TRUE(model_->Call(call::kQueryWebinarExpand, Variant::Map{{"meeting_id", uint64_t{9}}}, nullptr));
  ASSERT_TRUE(WaitFor([&] { return EventsOf(event::kWebinarExpandResult).size() == 1; }));
  EXPECT_TRUE(model_->Call(call::kQueryWebinarExpand, Variant::Map{{"meeting_id", uint64_t{9}}}, nullptr));
  ASSERT_TRUE(WaitFor([&] { return EventsOf(event::kWebinarExpandResult).size() == 2; }));
  const auto payloads = EventsOf(event::kWebinarExpandResult);
  EXPECT_EQ(payloads[0], Variant(Variant::Map{{"result", int64_t{0}}, {"error_msg", ""}, {"has_apply", true}}));
  EXPECT_FALSE(payloads[1].Get("has_apply").GetBoolean(true));
  EXPECT_EQ(env_.server().Requests().back().QueryValue("meeting_id"), "9");
}

TEST_F(ScheduleMeetingModelTest, MemberLimitCallWithoutAProfileServiceStillAsks) {
  env_.RemoveProfile();
  StartModel();
  LogCapture log;
  // The host refuses to send an app-uid request for nobody; the model still hands it over,
  // with an empty app id and app uid, and hears back.
  model_->Call(call::kQueryMeetingMemberLimit, Variant::Map{{"meeting_id", 5}}, nullptr);
  EXPECT_TRUE(log.Contains(" profile service is null ", 4)) << log.Dump();
  // The CGI service saw one request with empty appID and appUID. The portal never saw it, and the
  // result is the missing-credential code.
  ASSERT_EQ(env_.cgi().sent().size(), 1u);
  EXPECT_EQ(env_.cgi().sent()[0].params,
            (TARVIX_CGI::TarVixSignalRequestBase::QueryParams{{"meetingID", "5"}, {"appID", ""}, {"appUID", ""}}));
  const Variant payload = WaitForEvent(event::kMemberLimitResult);
  EXPECT_EQ(payload.Get("result").GetInt64(), TARVIX_CGI::kCgiResultMissingCredential);
  EXPECT_FALSE(payload.Has("member_limit"));
  EXPECT_TRUE(env_.server().Requests().empty());
}

TEST_F(ScheduleMeetingModelTest, MalformedQueriesSendNothing) {
  StartModel();
  LogCapture log;
  // Seven inputs, each sent to both calls. Null, 77 and the text 77 are not maps, giving 3 x 2 = 6
  // log lines. An empty map, id 0, a text id and -3 are maps with a bad meeting_id, giving 4 x 2 =
  // 8.
  const std::vector<Variant> inputs = {Variant(), Variant(77), Variant("77"), Variant::Map{},
                                       Variant::Map{{"meeting_id", 0}}, Variant::Map{{"meeting_id", "77"}},
                                       Variant::Map{{"meeting_id", -3}}};
  for (const Variant& input : inputs) {
    EXPECT_FALSE(model_->Call(call::kQueryMeetingMemberLimit, input, nullptr)) << input.ToString();
    EXPECT_FALSE(model_->Call(call::kQueryWebinarExpand, input, nullptr)) << input.ToString();
  }
  EXPECT_TRUE(env_.cgi().sent().empty());
  EXPECT_EQ(log.Count("params is not map.", 1), 6);
  EXPECT_EQ(log.Count("invalid meeting_id", 1), 8);
}

TEST_F(ScheduleMeetingModelTest, UnknownCallIdAnswersFalse) {
  StartModel();
  Variant output("untouched");
  // An unknown call id is refused and output keeps its sentinel.
  EXPECT_FALSE(model_->Call(12345, Variant::Map{{"meeting_id", 1}}, &output));
  EXPECT_EQ(output, Variant("untouched"));
}

TEST_F(ScheduleMeetingModelTest, CommonInfoIsRepublished) {
  StartModel();
  // For a map input, its ret_param becomes the output while the event carries the whole input. A
  // non-map input is still accepted and republished as it is.
  const Variant input = Variant::Map{{"event_type", "get_invite_members"}, {"ret_param", Variant::Map{{"n", 3}}}};
  Variant output;
  EXPECT_TRUE(model_->Call(call::kCommonInfo, input, &output));
  EXPECT_EQ(output, Variant(Variant::Map{{"n", 3}}));
  EXPECT_TRUE(model_->Call(call::kCommonInfo, Variant("plain"), nullptr));
  const auto events = EventsOf(event::kCommonInfo);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], input);
  EXPECT_EQ(events[1], Variant("plain"));
}

TEST_F(ScheduleMeetingModelTest, ApplicationModelEventIsRepublishedUntilUnInit) {
  StartModel();
  // Only event 1 from common_info_ is republished; event 2 is ignored.
  common_info_->FireEvent(1, Variant::Map{{"k", "v"}});
  common_info_->FireEvent(2, Variant::Map{{"k", "other event"}});
  ASSERT_EQ(EventsOf(event::kCommonInfo).size(), 1u);
  EXPECT_EQ(EventsOf(event::kCommonInfo)[0], Variant(Variant::Map{{"k", "v"}}));

  model_->UnInit();
  common_info_->FireEvent(1, Variant::Map{{"k", "late"}});
  // After UnInit the model has dropped its subscription, so the late event goes nowhere.
  EXPECT_EQ(EventsOf(event::kCommonInfo).size(), 1u);
  EXPECT_EQ(common_info_->SubscriptionCount(), 0u);
  // Reset so that TearDown does not run UnInit a second time.
  model_.reset();
}

TEST_F(ScheduleMeetingModelTest, StartsWithoutTheApplicationModel) {
  FakeAppModel::Uninstall(1000014);
  LogCapture log;
  StartModel();
  // Init logs the missing model's id at level 4 and carries on, and common-info calls still work.
  EXPECT_TRUE(log.Contains("1000014", 4)) << log.Dump();
  EXPECT_TRUE(model_->Call(call::kCommonInfo, Variant(1), nullptr));
}

TEST_F(ScheduleMeetingModelTest, ScheduleRouteFromAWebPage) {
  StartModel();
  const Variant params = Variant::Map{{"router_params", Variant::Map{{"from", "web"}}}};
  std::vector<std::pair<int, Variant>> completions;
  // Dispatch reaches the handler the model registered during Init.
  const bool handled = tarvix::GetWebviewNewPageDispatcher()->Dispatch(
      kRouteSchedule, params, [&](int code, const Variant& p) {
        completions.emplace_back(code, p);
        return true;
      });
  EXPECT_TRUE(handled);
  ASSERT_EQ(completions.size(), 1u);
  // The completion runs once with code 336 and the params unchanged. This route stores
  // schedule.meeting.type 0 through configuration_ and never calls meetings_.
  EXPECT_EQ(completions[0].first, 336);
  EXPECT_EQ(completions[0].second, params);
  EXPECT_EQ(configuration_->InputsOf(4), (std::vector<Variant>{Variant::Map{{"schedule.meeting.type", 0}}}));
  EXPECT_EQ(meetings_->calls().size(), 0u);
}

TEST_F(ScheduleMeetingModelTest, ScheduleSelectRouteFromAWebPage) {
  StartModel();
  const Variant params =
      Variant::Map{{"router_params", Variant::Map{{"meeting_type", 2}}}, {"is_private", true}};
  int code = 0;
  EXPECT_TRUE(tarvix::GetWebviewNewPageDispatcher()->Dispatch(kRouteScheduleSelect, params,
                                                             [&](int c, const Variant&) {
                                                               code = c;
                                                               return true;
                                                             }));
  EXPECT_EQ(code, 336);
  EXPECT_EQ(configuration_->InputsOf(4), (std::vector<Variant>{Variant::Map{{"schedule.meeting.type", 2}}}));
  // meeting_type 2 is stored, and is_private is passed to meetings_ as a separate call.
  EXPECT_EQ(meetings_->InputsOf(4), (std::vector<Variant>{Variant::Map{{"is_private", true}}}));

  // Without a meeting type the page opens and nothing is stored.
  configuration_->ClearCalls();
  meetings_->ClearCalls();
  code = 0;
  // router_params here is text, not a map, so no meeting type is read.
  tarvix::GetWebviewNewPageDispatcher()->Dispatch(kRouteScheduleSelect, Variant::Map{{"router_params", "x"}},
                                                  [&](int c, const Variant&) {
                                                    code = c;
                                                    return true;
                                                  });
  EXPECT_EQ(code, 336);
  EXPECT_TRUE(configuration_->calls().empty());
  EXPECT_TRUE(meetings_->calls().empty());
}

TEST_F(ScheduleMeetingModelTest, ScheduleSelectRouteStoresOnlyKnownMeetingTypes) {
  StartModel();
  auto open = [](const Variant& meeting_type) {
    int code = 0;
    tarvix::GetWebviewNewPageDispatcher()->Dispatch(
        kRouteScheduleSelect,
        Variant::Map{{"router_params", Variant::Map{{"meeting_type", meeting_type}}}, {"is_private", true}},
        [&](int c, const Variant&) {
          code = c;
          return true;
        });
    return code;
  };
  for (int32_t type : {0, 1, 2, 3}) {
    configuration_->ClearCalls();
    EXPECT_EQ(open(Variant(type)), 336);
    EXPECT_EQ(configuration_->InputsOf(4), (std::vector<Variant>{Variant::Map{{"schedule.meeting.type", type}}}));
  }
  configuration_->ClearCalls();
  meetings_->ClearCalls();
  // The refused types include values whose low 32 bits are a known type: 1 << 32 is 4294967296
  // (low bits 0), and -4294967295 has low bits 1. Text, a double, true, null and a map are refused
  // too. Each refusal still opens the page, logs at level 1 and forwards no is_private.
  const Variant unknown[] = {Variant(4),   Variant(-1),  Variant(uint64_t{1} << 32), Variant(int64_t{-4294967295}),
                             Variant("1"), Variant(1.0), Variant(true),              Variant(),
                             Variant::Map{{"type", 1}}};
  for (const Variant& meeting_type : unknown) {
    LogCapture log;
    EXPECT_EQ(open(meeting_type), 336) << meeting_type.ToString();
    EXPECT_TRUE(log.Contains("meeting_type is not a known type", 1)) << meeting_type.ToString() << log.Dump();
  }
  EXPECT_TRUE(configuration_->calls().empty());
  EXPECT_TRUE(meetings_->calls().empty());
}

TEST_F(ScheduleMeetingModelTest, RoutesAreReleasedAtUnInit) {
  StartModel();
  auto* dispatcher = tarvix::GetWebviewNewPageDispatcher();
  EXPECT_TRUE(dispatcher->HasHandler(kRouteSchedule));
  EXPECT_TRUE(dispatcher->HasHandler(kRouteScheduleSelect));
  // A route the model did not register is not handled.
  EXPECT_FALSE(model_->OnWebviewNewPage("tarvix://page/premeeting/meetinginfo", Variant(), nullptr));
  EXPECT_FALSE(model_->OnWebviewNewPage(kRouteSchedule, Variant(), nullptr));  // no completion: logged, false
  // UnInit removes both handlers and clears the service's delegate.
  model_->UnInit();
  EXPECT_FALSE(dispatcher->HasHandler(kRouteSchedule));
  EXPECT_FALSE(dispatcher->HasHandler(kRouteScheduleSelect));
  EXPECT_EQ(ScheduleMeetingService::GetInstance()->delegate(), nullptr);
  // Reset so that TearDown does not run UnInit again.
  model_.reset();
}

TEST_F(ScheduleMeetingModelTest, ReadsTheRedirectUrlAtInit) {
  // The setting is written before StartModel, so the page can only come from the read during Init.
  env_.settings()->SetString("web_url_info", WebUrlInfo(kWebinarPage));
  StartModel();
  EXPECT_EQ(GetScheduleRedirectUrl(), kWebinarPage);
}

TEST_F(ScheduleMeetingModelTest, WebUrlInfoChangeStates) {
  StartModel();
  struct Case {
    int32_t state;
    bool applied;
  };
  // Only states 2 and 4 apply the new page; states 1 and 3 leave the earlier one.
  for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{4, true}}) {
    ResetScheduleRedirectUrl();
    SetScheduleRedirectUrl(kOtherWebinarPage);
    model_->OnConfigureChange(1, "web_url_info", Variant(WebUrlInfo(kWebinarPage)), c.state);
    EXPECT_EQ(GetScheduleRedirectUrl(), c.applied ? kWebinarPage : kOtherWebinarPage) << "state " << c.state;
  }
  // Another key is not read, whatever the state.
  SetScheduleRedirectUrl(kOtherWebinarPage);
  model_->OnConfigureChange(1, "web_url_info_v2", Variant(WebUrlInfo(kWebinarPage)), 2);
  EXPECT_EQ(GetScheduleRedirectUrl(), kOtherWebinarPage);
}

TEST_F(ScheduleMeetingModelTest, WebUrlInfoChangesThroughTheConfigurationService) {
  StartModel();
  env_.settings()->SetString("web_url_info", WebUrlInfo(kWebinarPage));
  // Setting changes reach the model synchronously, so no wait is needed.
  EXPECT_EQ(GetScheduleRedirectUrl(), kWebinarPage);
  env_.settings()->SetString("web_url_info", WebUrlInfo(kOtherWebinarPage));
  EXPECT_EQ(GetScheduleRedirectUrl(), kOtherWebinarPage);
  env_.settings()->Remove("web_url_info");  // state 3: the page stays
  EXPECT_EQ(GetScheduleRedirectUrl(), kOtherWebinarPage);
}

TEST_F(ScheduleMeetingModelTest, BadWebUrlInfoKeepsThePage) {
  StartModel();
  SetScheduleRedirectUrl(kWebinarPage);
  struct Case {
    const char* text;
    const char* log;
    int level;
  };
  // Unparsable text, including empty text, logs a parse failure at level 3. JSON without a text
  // redirect url logs the delete_account_url message at level 3, and a javascript: or relative url
  // logs at level 1. The page stays in every case.
  for (const Case& c : {Case{"webinar_schedule_redirect_url=https://x.example", "parse json failed: ", 3},
                        Case{"{\"webinar_schedule_redirect_url\":", "parse json failed: ", 3},
                        Case{"", "parse json failed: ", 3},
                        Case{"{\"delete_account_url\":\"https://x.example\"}", "delete_account_url is invalid", 3},
                        Case{"{\"webinar_schedule_redirect_url\":42}", "delete_account_url is invalid", 3},
                        Case{"[\"https://x.example\"]", "delete_account_url is invalid", 3},
                        Case{"{\"webinar_schedule_redirect_url\":\"javascript:alert(1)\"}", "url is invalid: url =", 1},
                        Case{"{\"webinar_schedule_redirect_url\":\"/relative/page\"}", "url is invalid: url =", 1}}) {
    LogCapture log;
    model_->OnConfigureChange(1, "web_url_info", Variant(c.text), 2);
    EXPECT_EQ(GetScheduleRedirectUrl(), kWebinarPage) << c.text;
    EXPECT_TRUE(log.Contains(c.log, c.level)) << c.text << "\n" << log.Dump();
  }
  LogCapture log;
  // The text is cut off mid-string. The parse failure is logged without the raw text, so the query
  // value never reaches the log.
  model_->OnConfigureChange(1, "web_url_info", Variant("{\"webinar_schedule_redirect_url\":\"https://x.example/?t=tk-77"), 2);
  EXPECT_TRUE(log.Contains("parse json failed: ", 3)) << log.Dump();
  EXPECT_FALSE(log.Contains("tk-77")) << log.Dump();
}

// The page's private choice goes to the embedded meeting service, which keeps it for the next
// meeting it creates (that part: the meeting service's own tests).
TEST(ScheduleSelectRouteWithTheMeetingService, ThePrivateChoiceReachesTheMeetingService) {
  namespace ms = tarvix::meeting_service;
  tarvix_test::RecordingHost host;
  tarvixsdk::QueryConfigureService()->UseMemory();
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  ms::MeetingServiceOptions options;
  options.calendar_dir = temp.filePath("calendar");
  std::string error;
  // A real meeting service backed by a temporary calendar directory. Open returns null and fills
  // error on failure.
  std::shared_ptr<ms::MeetingService> service = ms::MeetingService::Open(options, &error);
  ASSERT_NE(service, nullptr) << error;
  ms::RegisterMeetingServiceModels(service);
  // Only the configuration fake is installed here; the meeting side is the real service registered
  // above.
  FakeAppModel::Install(517)->SetReply(4, Variant(true));
  auto model = std::make_shared<ScheduleMeetingModel>();
  model->Init();

  auto open = [](bool is_private) {
    return tarvix::GetWebviewNewPageDispatcher()->Dispatch(
        kRouteScheduleSelect,
        Variant::Map{{"router_params", Variant::Map{{"meeting_type", 1}}}, {"is_private", is_private}},
        [](int, const Variant&) { return true; });
  };
  // Captures at level 3 to check that no warning about is_private is logged.
  LogCapture log(3);
  EXPECT_TRUE(open(true));
  // The flag follows the page on each open, true and then false.
  EXPECT_TRUE(service->next_meeting_private());
  EXPECT_TRUE(open(false));
  EXPECT_FALSE(service->next_meeting_private());
  EXPECT_FALSE(log.Contains("did not take is_private")) << log.Dump();

  // Torn down in the reverse order of setup, and then the settings are reset.
  model->UnInit();
  ms::UnregisterMeetingServiceModels();
  FakeAppModel::Uninstall(517);
  tarvixsdk::QueryConfigureService()->UseMemory();
}

}  // namespace
}  // namespace schedule_meeting
