/*
 * Tests the model that asks the web portal whether a newer add-in package exists and reports the
 * answer through the check-update-complete event. Each test runs against PortalTestEnv, a loopback
 * server with scripted replies. Check sends the call, waits for the event and returns its payload.
 * The tests pin the query sent, which offer in the reply is chosen, which replies count as no
 * update, how the codes are reported, what malformed input does, and the version comparison the
 * request uses.
 */
#include "schedule_meeting/model/notify_download_plugin_model.h"

#include <memory>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "module/model/portal_test_env.h"
#include "schedule_meeting/service/query_download_info_request.h"
#include "support/log_capture.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
using schedule_meeting_test::PortalTestEnv;
using schedule_meeting_test::WaitFor;
using tarvix_test::LogCapture;
namespace key = notify_download_plugin_key;

// A 32-character hex digest in mixed case, which the model accepts; the BadMd5 case shows that a
// short value is refused.
constexpr char kMd5[] = "0123456789abcdef0123456789ABCDEF";

// Builds a success reply whose info-list puts a teams entry with a higher version before the
// outlook/windows entry. A result carrying the outlook version therefore shows the model matched
// the entry and did not take the first or the highest.
std::string Offer(const std::string& version, const std::string& url = "https://dl.example.com/addin.msi",
                  const std::string& md5 = kMd5) {
  Variant entry = Variant::Map{{"package-type", "outlook"}, {"platform", "windows"}, {"version", version},
                               {"url", url},           {"md5", md5},            {"recommand_update_tip_status", 1}};
  Variant other = Variant::Map{{"package-type", "teams"}, {"version", "99.0"}, {"url", "https://dl.example.com/t"},
                               {"md5", kMd5}};
  return Variant(Variant::Map{{"errInfo", Variant::Map{{"errorCode", 0}}}, {"info-list", Variant::Array{other, entry}}})
      .ToString();
}

class NotifyDownloadPluginModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_->Subscribe(notify_download_plugin_event::kCheckUpdateComplete, this,
                      [this](const Variant& data) { results_.push_back(data); });
  }

  Variant Check(const Variant& input) {
    EXPECT_TRUE(model_->Call(notify_download_plugin_call::kCheckUpdate, input, nullptr));
    EXPECT_TRUE(WaitFor([this] { return !results_.empty(); }));
    // On timeout the wait fails the test and a null Variant comes back.
    return results_.empty() ? Variant() : results_.back();
  }

  // Declared before model_, so the portal settings and the CGI service exist when the model is
  // built and outlive it, since members are destroyed in reverse order.
  PortalTestEnv env_;
  std::shared_ptr<NotifyDownloadPluginModel> model_ = std::make_shared<NotifyDownloadPluginModel>();
  std::vector<Variant> results_;
};

TEST_F(NotifyDownloadPluginModelTest, RequestOnTheWire) {
  env_.Reply(200, Offer("2.0.0"));
  Check(Variant::Map{{"current_version", "1.4.2"}});
  ASSERT_EQ(env_.server().Requests().size(), 1u);
  const auto& request = env_.server().Requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/web-service/query-download-info");
  // There are exactly two query parameters: a nonce of 32 lowercase hex digits, and q, which holds
  // the JSON request body.
  EXPECT_EQ(request.QueryKeys(), (std::vector<std::string>{"nonce", "q"}));
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromStdString(request.QueryValue("nonce"))).hasMatch());
  bool ok = false;
  const Variant q = Variant::FromJson(request.QueryValue("q"), &ok);
  ASSERT_TRUE(ok) << request.QueryValue("q");
  // With no channel in the input, stable is sent; package-type and platform are fixed by the
  // model.
  EXPECT_EQ(q, Variant(Variant::Map{{"info-list", Variant::Array{Variant::Map{{"package-type", "outlook"},
                                                                              {"platform", "windows"},
                                                                              {"channel", "stable"},
                                                                              {"current_version", "1.4.2"}}}}}));
}

TEST_F(NotifyDownloadPluginModelTest, NewerAddInIsOffered) {
  env_.Reply(200, Offer("2.0.0"));
  const Variant result = Check(Variant::Map{{"current_version", "1.4.2"}, {"channel", "beta"}});
  // The default of -1 makes this fail when kCode is missing, instead of reading as 0.
  EXPECT_EQ(result.Get(key::kCode).GetInt32(-1), 0);
  EXPECT_EQ(result.Get(key::kErrorCode).GetInt64(), 0);
  EXPECT_TRUE(result.Get(key::kHasUpdate).GetBoolean());
  EXPECT_EQ(result.Get(key::kHttpUrl).GetString(), "https://dl.example.com/addin.msi");
  EXPECT_EQ(result.Get(key::kMd5).GetString(), kMd5);
  EXPECT_EQ(result.Get(key::kTargetVersion).GetString(), "2.0.0");
  EXPECT_EQ(result.Get(key::kCurrentVersion).GetString(), "1.4.2");
  EXPECT_EQ(result.Get(key::kRecommendUpdateTipStatus).GetInt32(), 1);
  EXPECT_EQ(result.Get(key::kRequestUrl).GetString(), env_.server().Origin() + "/web-service/query-download-info");
  // The beta channel given in the input shows up in the body text reported back.
  EXPECT_NE(result.Get(key::kBodyStr).GetString().find("\"channel\":\"beta\""), std::string::npos);
  EXPECT_EQ(Variant::FromJson(result.Get(key::kResponseBody).GetString()), Variant::FromJson(Offer("2.0.0")));
}

struct ReplyCase {
  const char* name;
  int status;
  std::string body;
  int32_t code;
  int64_t error_code;
};

// Each ReplyCase is a status and body for which no update may be offered, along with the request
// code and business error code expected.
class CheckUpdateReplyTest : public NotifyDownloadPluginModelTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CheckUpdateReplyTest, NoUpdateIsOffered) {
  const ReplyCase& c = GetParam();
  env_.Reply(c.status, c.body);
  // The installed version is 2.0.0, and the offers are the same, older or empty, or a 3.0 that is
  // refused for a short md5 or a file: url.
  const Variant result = Check(Variant::Map{{"current_version", "2.0.0"}});
  EXPECT_FALSE(result.Get(key::kHasUpdate).GetBoolean(true)) << result.ToString();
  EXPECT_EQ(result.Get(key::kCode).GetInt32(-1), c.code);
  EXPECT_EQ(result.Get(key::kErrorCode).GetInt64(), c.error_code);
}

// The expected code is 0 for any reply that reached the model as JSON. The error code is the
// portal's errorCode when errInfo carries one in int64 range, and -1 otherwise. Invalid JSON and a
// 503 give the request-level result codes instead.
INSTANTIATE_TEST_SUITE_P(
    Replies, CheckUpdateReplyTest,
    ::testing::Values(
        ReplyCase{"SameVersion", 200, Offer("2.0.0"), 0, 0}, ReplyCase{"OlderVersion", 200, Offer("1.9.9"), 0, 0},
        ReplyCase{"NoVersion", 200, Offer(""), 0, 0},
        ReplyCase{"BadMd5", 200, Offer("3.0", "https://dl.example.com/a.msi", "abc"), 0, 0},
        ReplyCase{"BadUrl", 200, Offer("3.0", "file:///tmp/a.msi"), 0, 0},
        ReplyCase{"BusinessError", 200, R"({"errInfo":{"errorCode":7},"info-list":[]})", 0, 7},
        ReplyCase{"NoErrInfo", 200, R"({"info-list":[]})", 0, -1},
        // An error code no int64 holds is no error code (it used to read as 0, success).
        ReplyCase{"ErrorCodeBeyondInt64", 200,
                  R"({"errInfo":{"errorCode":9223372036854775808},"info-list":[{"package-type":"outlook",)"
                  R"("platform":"windows","version":"3.0","url":"https://dl.example.com/addin.msi",)"
                  R"("md5":"0123456789abcdef0123456789ABCDEF"}]})",
                  0, -1},
        ReplyCase{"ListNotArray", 200, R"({"errInfo":{"errorCode":0},"info-list":{"package-type":"outlook"}})", 0, 0},
        ReplyCase{"NotJson", 200, "not json", TARVIX_CGI::kCgiResultInvalidJson, -1},
        ReplyCase{"ServerError", 503, "", TARVIX_CGI::kCgiResultHttpStatus, -1}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(NotifyDownloadPluginModelTest, WithoutCurrentVersionAnyOfferIsNewer) {
  env_.Reply(200, Offer("0.1"));
  // A null input has no current version, so even the 0.1 offer counts as newer.
  EXPECT_TRUE(Check(Variant()).Get(key::kHasUpdate).GetBoolean());
}

TEST_F(NotifyDownloadPluginModelTest, MissingRequestServiceIsLogged) {
  // With no CGI service the call fails at once and logs at level 3.
  tarvixsdk::utils::service::SetCGIService(nullptr);
  LogCapture log;
  EXPECT_FALSE(model_->Call(notify_download_plugin_call::kCheckUpdate, Variant(), nullptr));
  EXPECT_TRUE(log.Contains("Failed to get cgi service.", 3));
}

TEST_F(NotifyDownloadPluginModelTest, MalformedInputSendsNothing) {
  LogCapture log;
  EXPECT_FALSE(model_->Call(notify_download_plugin_call::kCheckUpdate, Variant("1.0"), nullptr));
  EXPECT_FALSE(model_->Call(notify_download_plugin_call::kCheckUpdate, Variant::Array{}, nullptr));
  EXPECT_FALSE(model_->Call(99, Variant(), nullptr));
  // The two non-map inputs log the message; the unknown call id 99 is refused without it, so three
  // refusals give a count of 2. A null input is not refused here, because Check(Variant()) is
  // accepted elsewhere.
  EXPECT_EQ(log.Count("params is not map.", 1), 2);
  EXPECT_TRUE(env_.cgi().sent().empty());
}

TEST_F(NotifyDownloadPluginModelTest, AnswerAfterTheModelIsGoneIsDropped) {
  LogCapture log;
  env_.Reply(200, Offer("2.0.0"));
  EXPECT_TRUE(model_->Call(notify_download_plugin_call::kCheckUpdate, Variant(), nullptr));
  // The model is released while its request is in flight. The answer arrives later, is logged at
  // level 4 and raises no event.
  model_.reset();
  EXPECT_TRUE(WaitFor([&] { return log.Contains("answered after its model was released", 4); })) << log.Dump();
  EXPECT_TRUE(results_.empty());
}

TEST(QueryDownloadInfoRequestTest, VersionOrder) {
  struct Case {
    const char* offered;
    const char* installed;
    bool newer;
  };
  // Versions compare segment by segment as numbers, so 1.10 is newer than 1.9. A missing trailing
  // segment acts as 0, so neither 2.0 nor 2.0.0 is newer than the other while 2.0.1 beats 2.0. An
  // empty installed version loses to a numeric offer, and an empty or non-numeric offer such as v2
  // is never newer.
  for (const Case& c : {Case{"2.0.0", "1.9.9", true}, Case{"1.10", "1.9", true}, Case{"1.9", "1.10", false},
                        Case{"2.0", "2.0.0", false}, Case{"2.0.0", "2.0", false}, Case{"2.0.1", "2.0", true}, Case{"1.0", "", true},
                        Case{"", "1.0", false}, Case{"", "", false}, Case{"v2", "1.0", false}}) {
    EXPECT_EQ(QueryDownloadInfoRequest::IsNewerVersion(c.offered, c.installed), c.newer)
        << c.offered << " vs " << c.installed;
  }
}

}  // namespace
}  // namespace schedule_meeting
