#include "sdk/cgi/cgi_service.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/cgi/tarvix_signal_request.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"
#include "sdk/environment/environment.h"
#include "sdk/util/time_util.h"
#include "support/fake_app_model.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace {

using TARVIX_CGI::CgiResult;
using tarvix_test::LoopbackHttpServer;
using tarvix_test::RecordedHttpRequest;
using tarvix_test::ScriptedHttpReply;
namespace cgi = TARVIX_CGI;

constexpr char kToken[] = "tok-7f3a9c";
constexpr char kSignKey[] = "key-51d0e2";
constexpr char kAppUid[] = "uid-0042";
constexpr int kWaitMs = 10000;

struct Answer {
  int calls = 0;
  CgiResult result;
  base::json::JsonValue json;
};

class RecordingRequest : public tarvixsdk::plugin::TarVixSignalRequest {
 public:
  explicit RecordingRequest(std::shared_ptr<Answer> answer) : answer_(std::move(answer)) {}

 protected:
  void HandleBizResponse(const CgiResult& result, const base::json::JsonValue& json) override {
    ++answer_->calls;
    answer_->result = result;
    answer_->json = json;
  }

 private:
  std::shared_ptr<Answer> answer_;
};

class RecordingDelegate : public cgi::ICgiResponseDelegate {
 public:
  void OnCgiResponse(const cgi::TarVixSignalRequestBase&, const CgiResult& result, const std::string& body) override {
    ++calls;
    this->body = body;
  }
  int calls = 0;
  std::string body;
};

// The canonical text the service documents, rebuilt from what the server received.
QByteArray ExpectedSign(const RecordedHttpRequest& request, const std::string& key) {
  const std::string& query = request.raw_query;
  const size_t sign_at = query.rfind("&sign=");
  const QByteArray signed_query = QByteArray::fromStdString(query.substr(0, sign_at));
  const QByteArray canonical =
      QByteArray::fromStdString(request.method) + '\n' + QByteArray::fromStdString(request.path) + '\n' + signed_query +
      '\n' + QCryptographicHash::hash(QByteArray::fromStdString(request.body), QCryptographicHash::Sha256).toHex();
  return QMessageAuthenticationCode::hash(canonical, QByteArray(key.c_str()), QCryptographicHash::Sha256).toHex();
}

class CgiServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.IsListening());
    settings_ = tarvixsdk::QueryConfigureService();
    ResetSettings();
    service_ = std::make_shared<tarvixsdk::CGIService>();
    tarvixsdk::utils::service::SetCGIService(service_);
    profile_ = tarvix_test::FakeAppModel::Install(tarvix_common::utils::kProfileModelId);
    profile_->SetReply(tarvix_common::utils::kProfileCallGetProfile,
                       base::variant::Variant::Map{{"app_id", "app-1"}, {"app_uid", kAppUid}});
  }
  void ResetSettings() {
    settings_->UseMemory();
    settings_->SetString(tarvixsdk::kWebPortalHostKey, server_.Origin());
    settings_->SetString(tarvixsdk::kCgiTokenKey, kToken);
    settings_->SetString(tarvixsdk::kCgiSignKeyKey, kSignKey);
  }
  void TearDown() override {
    util::time::UnpinClock();
    util::time::SetServerTimeOffset(0);
    tarvix_test::FakeAppModel::Uninstall(tarvix_common::utils::kProfileModelId);
    tarvixsdk::utils::service::ResetCGIService();
    settings_->UseMemory();
  }

  std::shared_ptr<RecordingRequest> MakeRequest(const std::string& path, bool all_options = true) {
    auto request = std::make_shared<RecordingRequest>(answer_);
    request->SetUrl(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath(path));
    request->SetMethod(cgi::kRequestMethodGet);
    request->WithAppUid(all_options);
    request->WithCommonParams(all_options);
    request->WithToken(all_options);
    request->WithSign(all_options);
    return request;
  }
  bool WaitForAnswer() {
    return QTest::qWaitFor([this] { return answer_->calls > 0; }, kWaitMs);
  }

  LoopbackHttpServer server_;
  tarvixsdk::ConfigureService* settings_ = nullptr;
  std::shared_ptr<tarvixsdk::CGIService> service_;
  std::shared_ptr<tarvix_test::FakeAppModel> profile_;
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};

TEST_F(CgiServiceTest, SignedGetCarriesParametersInOrderAndAValidSignature) {
  server_.EnqueueReply(ScriptedHttpReply::With(200, R"({"errInfo":{"errorCode":0},"memberLimit":300})"));
  auto request = MakeRequest("/v1/meet-query/get-meeting-member-limit");
  request->AddQueryParam("meetingID", "18446744073709551615");
  request->AddQueryParam("appID", "app-1");
  request->AddQueryParam("appUID", "user-1");

  util::time::PinClock(1700000000000);
  util::time::SetServerTimeOffset(5000);

  ASSERT_TRUE(request->Run());
  EXPECT_EQ(answer_->calls, 0) << "answers never arrive inside Run";
  ASSERT_TRUE(WaitForAnswer());

  ASSERT_EQ(server_.Requests().size(), 1u);
  const RecordedHttpRequest& got = server_.Requests()[0];
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.path, "/v1/meet-query/get-meeting-member-limit");
  EXPECT_EQ(got.QueryKeys(), (std::vector<std::string>{"meetingID", "appID", "appUID", "app_uid", "app_version",
                                                       "platform", "timestamp", "nonce", "token", "sign"}));
  EXPECT_EQ(got.QueryValue("meetingID"), "18446744073709551615");
  EXPECT_EQ(got.QueryValue("app_uid"), kAppUid);
  EXPECT_EQ(got.QueryValue("app_version"), tarvixsdk::utils::version_util::GetBundleShortVersion());
  EXPECT_EQ(got.QueryValue("platform"), "linux");
  EXPECT_EQ(got.QueryValue("token"), kToken);
  EXPECT_EQ(got.QueryValue("nonce").size(), 32u);
  EXPECT_EQ(got.QueryValue("timestamp"), "1700000005") << "the host's server clock";
  EXPECT_EQ(QByteArray::fromStdString(got.QueryValue("sign")), ExpectedSign(got, kSignKey));

  EXPECT_TRUE(answer_->result.IsSuccess()) << answer_->result.message;
  EXPECT_EQ(answer_->result.http_status, 200);
  EXPECT_EQ(answer_->json["memberLimit"].AsInteger(), 300);
  EXPECT_EQ(answer_->json["errInfo"]["errorCode"].AsInteger(-1), 0);
  EXPECT_EQ(service_->PendingCount(), 0u);
}

TEST_F(CgiServiceTest, ValuesArriveExactlyAndTheSignatureCoversTheirEncoding) {
  const std::string awkward = "a b&c=d?e#f/g+h%2Fi~!*'();:@,$[]\xC3\xBC\xE4\xBC\x9A";
  server_.EnqueueReply(ScriptedHttpReply::With(200, "{}"));
  auto request = MakeRequest("/v2/tarvix-ability-logic/webinar-expand-query");
  request->AddQueryParam("meeting_id", "42");
  request->AddQueryParam("text", awkward);
  request->AddQueryParam("meeting_id", "43");
  request->AddQueryParam("", "");
  ASSERT_TRUE(request->Run());
  ASSERT_TRUE(WaitForAnswer());

  const RecordedHttpRequest& got = server_.Requests().at(0);
  ASSERT_GE(got.query.size(), 4u);
  EXPECT_EQ(got.query[0], (std::pair<std::string, std::string>{"meeting_id", "42"}));
  EXPECT_EQ(got.query[1], (std::pair<std::string, std::string>{"text", awkward}));
  EXPECT_EQ(got.query[2], (std::pair<std::string, std::string>{"meeting_id", "43"}));
  EXPECT_EQ(got.query[3], (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(QByteArray::fromStdString(got.QueryValue("sign")), ExpectedSign(got, kSignKey));
}

TEST_F(CgiServiceTest, WithoutOptionsOnlyTheRequestsOwnParametersAreSent) {
  server_.EnqueueReply(ScriptedHttpReply::With(200, "{}"));
  auto request = MakeRequest("/web-service/query-download-info", false);
  request->AddQueryParam("nonce", "n1");
  request->AddQueryParam("q", "payload");
  ASSERT_TRUE(request->Run());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(server_.Requests().at(0).QueryKeys(), (std::vector<std::string>{"nonce", "q"}));
}

TEST_F(CgiServiceTest, PostSendsTheBodyAndSignsItsHash) {
  server_.EnqueueReply(ScriptedHttpReply::With(200, R"({"ok":true})"));
  auto request = MakeRequest("/v1/post-something");
  request->SetMethod(cgi::kRequestMethodPost);
  request->SetBody(R"({"a":1})");
  ASSERT_TRUE(request->Run());
  ASSERT_TRUE(WaitForAnswer());

  const RecordedHttpRequest& got = server_.Requests().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, R"({"a":1})");
  EXPECT_EQ(got.headers.at("content-type"), "application/json");
  EXPECT_EQ(QByteArray::fromStdString(got.QueryValue("sign")), ExpectedSign(got, kSignKey));
  EXPECT_TRUE(answer_->json["ok"].AsBool());
}

TEST_F(CgiServiceTest, LogsShowMethodOriginAndPathButNoQuery) {
  tarvix_test::LogCapture logs(7);
  server_.EnqueueReply(ScriptedHttpReply::With(200, "{}"));
  server_.EnqueueReply(ScriptedHttpReply::With(404, "not json"));
  for (int i = 0; i < 2; ++i) {
    answer_->calls = 0;
    auto request = MakeRequest("/v1/x");
    request->AddQueryParam("meetingID", "8812345678");
    ASSERT_TRUE(request->Run());
    ASSERT_TRUE(WaitForAnswer());
  }
  EXPECT_EQ(answer_->result.code, cgi::kCgiResultHttpStatus);
  EXPECT_TRUE(logs.Contains("cgi: GET " + server_.Origin() + "/v1/x", 6)) << logs.Dump();
  // A refused connection: Qt's own error text would carry the whole URL.
  const quint16 closed_port = [] {
    LoopbackHttpServer gone;
    return gone.Port();
  }();
  settings_->SetString(tarvixsdk::kWebPortalHostKey, "http://127.0.0.1:" + std::to_string(closed_port));
  answer_->calls = 0;
  auto refused = MakeRequest("/v1/x");
  refused->AddQueryParam("meetingID", "8812345678");
  ASSERT_TRUE(refused->Run());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(answer_->result.code, cgi::kCgiResultNetworkError);

  std::vector<std::string> query_values = {kToken, kSignKey, kAppUid, "8812345678"};
  for (const auto& request : server_.Requests()) {
    for (const char* key : {"sign", "nonce", "timestamp"}) query_values.push_back(request.QueryValue(key));
  }
  for (const auto& record : logs.Records()) {
    EXPECT_EQ(record.text.find("/v1/x?"), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find("meetingID"), std::string::npos) << record.text;
    for (const auto& value : query_values) EXPECT_EQ(record.text.find(value), std::string::npos) << record.text;
  }
  EXPECT_EQ(answer_->result.message.find(kToken), std::string::npos);
}

TEST_F(CgiServiceTest, APortalHostWithUserInfoIsRefusedWithoutShowingThePassword) {
  tarvix_test::LogCapture logs(7);
  const std::string settings[] = {"https://user:s3cr3t@portal.example.com",
                                  "user:s3cr3t@127.0.0.1:" + std::to_string(server_.Port())};
  for (const std::string& setting : settings) {
    SCOPED_TRACE(setting);
    settings_->SetString(tarvixsdk::kWebPortalHostKey, setting);
    *answer_ = Answer();
    auto request = MakeRequest("/v1/x");
    EXPECT_EQ(request->GetUrl(), "");
    request->SetUrl("https://portal.example.com/v1/x");
    EXPECT_FALSE(request->Run());
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(answer_->result.code, cgi::kCgiResultNoPortalHost);
    EXPECT_NE(answer_->result.message.find("user info"), std::string::npos) << answer_->result.message;
    EXPECT_EQ(answer_->result.message.find("s3cr3t"), std::string::npos) << answer_->result.message;
  }
  EXPECT_TRUE(logs.Contains("user info", 3)) << logs.Dump();
  for (const auto& record : logs.Records()) EXPECT_EQ(record.text.find("s3cr3t"), std::string::npos) << record.text;
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CgiServiceTest, ARequestWithoutReplyEndsWithATimeout) {
  settings_->SetInt32(tarvixsdk::kCgiTimeoutMsKey, 200);
  server_.EnqueueReply(ScriptedHttpReply::Never());
  auto request = MakeRequest("/v1/slow");
  ASSERT_TRUE(request->Run());
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(answer_->result.code, cgi::kCgiResultTimeout);
  EXPECT_EQ(answer_->json.IsNull(), true);
  EXPECT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(service_->PendingCount(), 0u);
}

TEST_F(CgiServiceTest, RepliesThatAreNotUsable) {
  struct Case {
    const char* name;
    ScriptedHttpReply reply;
    int32_t code;
    bool json_kept;
  };
  settings_->SetInt32(tarvixsdk::kCgiMaxReplyBytesKey, 1000);
  const Case cases[] = {
      {"not json", ScriptedHttpReply::With(200, "<html>"), cgi::kCgiResultInvalidJson, false},
      {"server error with json", ScriptedHttpReply::With(500, R"({"errInfo":{"errorCode":9}})"),
       cgi::kCgiResultHttpStatus, true},
      {"too large", ScriptedHttpReply::With(200, "[" + std::string(5000, '1') + "]"), cgi::kCgiResultReplyTooLarge,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tarvix_test::LogCapture logs(3);
    *answer_ = Answer();
    server_.EnqueueReply(c.reply);
    auto request = MakeRequest("/v1/x");
    ASSERT_TRUE(request->Run());
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(answer_->result.code, c.code) << answer_->result.message;
    EXPECT_EQ(answer_->json.IsObject(), c.json_kept);
    if (c.code == cgi::kCgiResultInvalidJson) {
      EXPECT_TRUE(logs.Contains("parse json failed: ", 3)) << logs.Dump();
    }
  }
}

TEST_F(CgiServiceTest, RequestsThatCannotBeSentAreAnsweredWithAnErrorAndReachNoServer) {
  auto set = [this](const char* key, const char* value) { return [=] { settings_->SetString(key, value); }; };
  auto url = [](std::string u) { return [u](RecordingRequest* r) { r->SetUrl(u); }; };
  auto keep_url = [](RecordingRequest*) {};
  auto nothing = [] {};
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<void(RecordingRequest*)> adjust;
    int32_t code;
    const char* log;
  };
  const Case cases[] = {
      {"no portal host", set(tarvixsdk::kWebPortalHostKey, ""), keep_url, cgi::kCgiResultNoPortalHost,
       "web portal host is not set"},
      {"no token", set(tarvixsdk::kCgiTokenKey, ""), keep_url, cgi::kCgiResultMissingCredential, "cgi.token"},
      {"no sign key", set(tarvixsdk::kCgiSignKeyKey, ""), keep_url, cgi::kCgiResultMissingCredential, "cgi.sign_key"},
      {"nobody signed in", [this] { profile_->ClearReply(tarvix_common::utils::kProfileCallGetProfile); }, keep_url,
       cgi::kCgiResultMissingCredential, "no app uid"},
      {"credentials for another host", nothing, url("http://localhost:" + std::to_string(server_.Port()) + "/v1/x"),
       cgi::kCgiResultInvalidRequest, "only to the web portal host"},
      {"plain http to a remote host", nothing, url("http://portal.example.com/v1/x"), cgi::kCgiResultInvalidRequest,
       "loopback"},
      {"query inside the URL", nothing, url(server_.Origin() + "/v1/x?a=1"), cgi::kCgiResultInvalidRequest, "query"},
      {"unknown method", nothing, [](RecordingRequest* r) { r->SetMethod(77); }, cgi::kCgiResultInvalidRequest,
       "unknown request method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    tarvix_test::LogCapture logs(3);
    *answer_ = Answer();
    c.arrange();
    auto request = MakeRequest("/v1/x");
    c.adjust(request.get());
    EXPECT_FALSE(request->Run());
    EXPECT_EQ(answer_->calls, 0);
    ASSERT_TRUE(WaitForAnswer());
    EXPECT_EQ(answer_->result.code, c.code) << answer_->result.message;
    EXPECT_TRUE(logs.Contains(c.log)) << logs.Dump();
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CgiServiceTest, AReleasedDelegateGetsNothing) {
  server_.SetDefaultReply(ScriptedHttpReply::With(200, R"({"late":1})"));
  tarvix_test::LogCapture logs(4);
  auto kept = std::make_shared<RecordingDelegate>();
  auto released = std::make_shared<RecordingDelegate>();
  std::weak_ptr<RecordingDelegate> watch = released;
  for (auto* delegate : {&released, &kept}) {
    auto request = MakeRequest("/v1/x", false);
    request->SetResponseDelegate(*delegate);
    ASSERT_TRUE(request->Run());
  }
  released.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return service_->PendingCount() == 0; }, kWaitMs));
  EXPECT_EQ(server_.Requests().size(), 2u);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(kept->calls, 1);
  EXPECT_EQ(kept->body, R"({"late":1})");
  EXPECT_EQ(answer_->calls, 0) << "a request with a delegate does not answer itself";
  EXPECT_TRUE(logs.Contains("delegate is released", 4)) << logs.Dump();
}

TEST_F(CgiServiceTest, ReleasingTheServiceDropsUnansweredRequests) {
  server_.SetDefaultReply(ScriptedHttpReply::Never());
  std::weak_ptr<RecordingRequest> watch;
  {
    auto request = MakeRequest("/v1/x");
    watch = request;
    ASSERT_TRUE(request->Run());
  }
  ASSERT_TRUE(server_.WaitForRequests(1));
  EXPECT_FALSE(watch.expired()) << "the service keeps a request until it is answered";
  tarvixsdk::utils::service::SetCGIService(nullptr);
  service_.reset();
  EXPECT_TRUE(watch.expired());
  QTest::qWait(50);
  EXPECT_EQ(answer_->calls, 0);

  // Without a service a request is not sent and nothing answers it.
  auto orphan = MakeRequest("/v1/x");
  EXPECT_FALSE(orphan->Run());
}

TEST(CgiUrlTest, SecureTransportUrls) {
  struct Case {
    const char* url;
    bool ok;
    const char* why;
  };
  const Case cases[] = {
      {"https://dl.example.com/a.msi", true, ""},
      {"HTTPS://dl.example.com:8443/a.msi?sig=1#x", true, ""},
      {"http://127.0.0.1:8080/a.msi", true, ""},
      {"http://localhost/a", true, ""},
      {"http://[::1]/a", true, ""},
      {"http://dl.example.com/a.msi", false, "loopback"},
      {"http://127.0.0.1.example.com/a", false, "loopback"},
      {"https://u:pw1x@dl.example.com/a", false, "user info"},
      {"ftp://dl.example.com/a", false, "absolute http(s)"},
      {"file:///tmp/a.msi", false, "absolute http(s)"},
      {"/relative/a.msi", false, "absolute http(s)"},
      {"https://", false, "absolute http(s)"},
      {"", false, "absolute http(s)"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(tarvixsdk::utils::cgi::IsSecureTransportUrl(c.url, &why), c.ok) << c.url;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.url << ": " << why;
    EXPECT_EQ(why.find("pw1x"), std::string::npos) << why;
  }
}

TEST(CgiUrlTest, PortalHostSettingForms) {
  auto* settings = tarvixsdk::QueryConfigureService();
  settings->UseMemory();
  const std::pair<std::string, std::string> cases[] = {
      {"portal.example.com", "https://portal.example.com/v1/x"},
      {" portal.example.com:8443/ ", "https://portal.example.com:8443/v1/x"},
      {"https://portal.example.com", "https://portal.example.com/v1/x"},
      {"HTTPS://portal.example.com:443", "https://portal.example.com/v1/x"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/x"},
      {"http://localhost", "http://localhost/v1/x"},
      {"http://portal.example.com", ""},
      {"ftp://portal.example.com", ""},
      {"user:pw@portal.example.com", ""},
      {"portal.example.com/base", ""},
      {"portal.example.com?x=1", ""},
      {"", ""},
  };
  for (const auto& [setting, url] : cases) {
    settings->SetString(tarvixsdk::kWebPortalHostKey, setting);
    EXPECT_EQ(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath("/v1/x"), url) << setting;
  }
  settings->SetString(tarvixsdk::kWebPortalHostKey, "portal.example.com");
  EXPECT_EQ(tarvixsdk::utils::cgi::MakeCgiCommonUrlPath("v1/x"), "https://portal.example.com/v1/x");
  settings->UseMemory();
}

}  // namespace
