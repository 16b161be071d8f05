#include "schedule_meeting/service/schedule_meeting_service.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "module/model/portal_test_env.h"
#include "support/log_capture.h"

namespace schedule_meeting {
namespace {

using schedule_meeting_test::PortalTestEnv;
using schedule_meeting_test::WaitFor;
using tarvix_test::LogCapture;

const std::vector<std::string> kSignedTail = {"app_uid", "app_version", "platform", "timestamp", "nonce", "token", "sign"};

std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class RecordingDelegate : public IScheduleMeetingServiceDelegate {
 public:
  void OnResponseQueryWebianrExpandComplete(const QueryWebinarExpandResult& result) override {
    expands.push_back(result);
  }
  void OnResponseQueryMeetingMemberLimitComplete(const MeetingMemberLimitResult& result) override {
    limits.push_back(result);
  }
  std::vector<QueryWebinarExpandResult> expands;
  std::vector<MeetingMemberLimitResult> limits;
};

class ScheduleMeetingServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { service_->SetDelegate(&delegate_); }

  MeetingMemberLimitResult QueryLimit() {
    EXPECT_TRUE(service_->QueryMeetingMemberLimitWith({4242, "a", "b"}));
    EXPECT_TRUE(WaitFor([this] { return !delegate_.limits.empty(); }));
    return delegate_.limits.empty() ? MeetingMemberLimitResult{} : delegate_.limits.back();
  }
  QueryWebinarExpandResult QueryExpand() {
    EXPECT_TRUE(service_->QueryWebianrExpandWith(4242));
    EXPECT_TRUE(WaitFor([this] { return !delegate_.expands.empty(); }));
    return delegate_.expands.empty() ? QueryWebinarExpandResult{} : delegate_.expands.back();
  }

  PortalTestEnv env_;
  RecordingDelegate delegate_;
  std::shared_ptr<ScheduleMeetingService> service_ = std::make_shared<ScheduleMeetingService>();
};

TEST_F(ScheduleMeetingServiceTest, MemberLimitRequestOnTheWire) {
  env_.Reply(200, R"({"errInfo":{"errorCode":0},"memberLimit":300})");
  ASSERT_TRUE(service_->QueryMeetingMemberLimitWith({18446744073709551557ull, "app-1", "uid 1&2"}));
  ASSERT_TRUE(env_.server().WaitForRequests(1));
  const auto& request = env_.server().Requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/v1/meet-query/get-meeting-member-limit");
  EXPECT_EQ(request.QueryKeys(), Concat({"meetingID", "appID", "appUID"}, kSignedTail));
  EXPECT_EQ(request.QueryValue("meetingID"), "18446744073709551557");
  EXPECT_EQ(request.QueryValue("appID"), "app-1");
  EXPECT_EQ(request.QueryValue("appUID"), "uid 1&2");
  EXPECT_EQ(request.QueryValue("app_uid"), schedule_meeting_test::kAppUid);
  EXPECT_EQ(request.QueryValue("token"), schedule_meeting_test::kToken);
  EXPECT_FALSE(request.QueryValue("sign").empty());
}

TEST_F(ScheduleMeetingServiceTest, WebinarExpandRequestOnTheWire) {
  env_.Reply(200, R"({"data":{}})");
  ASSERT_TRUE(service_->QueryWebianrExpandWith(987654321));
  ASSERT_TRUE(env_.server().WaitForRequests(1));
  const auto& request = env_.server().Requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/v2/tarvix-ability-logic/webinar-expand-query");
  EXPECT_EQ(request.QueryKeys(), Concat({"meeting_id"}, kSignedTail));
  EXPECT_EQ(request.QueryValue("meeting_id"), "987654321");
}

struct MemberLimitCase {
  const char* name;
  int status;
  const char* body;
  int32_t cgi_code;
  int64_t error_code;
  bool has_limit;
  int64_t limit;
  const char* message;  // nullptr: not checked
};

class MemberLimitReplyTest : public ScheduleMeetingServiceTest,
                             public ::testing::WithParamInterface<MemberLimitCase> {};

TEST_P(MemberLimitReplyTest, ReadsTheReply) {
  const MemberLimitCase& c = GetParam();
  env_.Reply(c.status, c.body);
  const MeetingMemberLimitResult result = QueryLimit();
  EXPECT_EQ(result.cgi_result.code, c.cgi_code);
  EXPECT_EQ(result.error_code, c.error_code);
  EXPECT_EQ(result.member_limit.has_value(), c.has_limit);
  if (c.has_limit && result.member_limit) {
    EXPECT_EQ(*result.member_limit, c.limit);
  }
  if (c.message) {
    EXPECT_EQ(result.cgi_result.message, c.message);
  }
  EXPECT_EQ(delegate_.limits.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MemberLimitReplyTest,
    ::testing::Values(
        MemberLimitCase{"Ok", 200, R"({"errInfo":{"errorCode":0},"memberLimit":300})", 0, 0, true, 300, "0"},
        MemberLimitCase{"LargeLimit", 200, R"({"errInfo":{"errorCode":0},"memberLimit":9007199254740993})", 0, 0, true,
                        9007199254740993LL, "0"},
        MemberLimitCase{"BusinessError", 200, R"({"errInfo":{"errorCode":20001},"memberLimit":300})", 0, 20001, false,
                        0, "20001"},
        MemberLimitCase{"NoErrInfo", 200, R"({"memberLimit":300})", 0, -1, false, 0, nullptr},
        MemberLimitCase{"ErrInfoNotObject", 200, R"({"errInfo":"ok","memberLimit":300})", 0, -1, false, 0, nullptr},
        MemberLimitCase{"ErrorCodeAsText", 200, R"({"errInfo":{"errorCode":"0"},"memberLimit":300})", 0, -1, false, 0,
                        nullptr},
        // Integers no int64 holds are no integers here (they used to read as 0).
        MemberLimitCase{"LimitBeyondInt64", 200, R"({"errInfo":{"errorCode":0},"memberLimit":9223372036854775808})", 0,
                        0, false, 0, "0"},
        MemberLimitCase{"ErrorCodeBeyondInt64", 200,
                        R"({"errInfo":{"errorCode":18446744073709551615},"memberLimit":300})", 0, -1, false, 0,
                        ""},
        MemberLimitCase{"LimitAsText", 200, R"({"errInfo":{"errorCode":0},"memberLimit":"300"})", 0, 0, false, 0, "0"},
        MemberLimitCase{"LimitInData", 200, R"({"errInfo":{"errorCode":0},"data":{"memberLimit":300}})", 0, 0, false, 0,
                        "0"},
        MemberLimitCase{"NotJson", 200, "<html>busy</html>", TARVIX_CGI::kCgiResultInvalidJson, -1, false, 0, nullptr},
        MemberLimitCase{"ArrayReply", 200, "[1,2]", 0, -1, false, 0, nullptr},
        MemberLimitCase{"ServerError", 500, R"({"errInfo":{"errorCode":1}})", TARVIX_CGI::kCgiResultHttpStatus, 1,
                        false, 0, nullptr}),
    [](const ::testing::TestParamInfo<MemberLimitCase>& info) { return std::string(info.param.name); });

TEST_F(ScheduleMeetingServiceTest, MemberLimitResultCodePrefersTheTransport) {
  MeetingMemberLimitResult result;
  result.error_code = 0;
  EXPECT_EQ(result.ResultCode(), 0);
  result.error_code = 20001;
  EXPECT_EQ(result.ResultCode(), 20001);
  result.cgi_result.code = TARVIX_CGI::kCgiResultTimeout;
  EXPECT_EQ(result.ResultCode(), TARVIX_CGI::kCgiResultTimeout);
}

struct ExpandCase {
  const char* name;
  int status;
  const char* body;
  int32_t cgi_code;
  bool has_apply;
};

class WebinarExpandReplyTest : public ScheduleMeetingServiceTest, public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(WebinarExpandReplyTest, HasApplyOnlyForAnObject) {
  const ExpandCase& c = GetParam();
  env_.Reply(c.status, c.body);
  const QueryWebinarExpandResult result = QueryExpand();
  EXPECT_EQ(result.cgi_result.code, c.cgi_code);
  EXPECT_EQ(result.has_apply, c.has_apply);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WebinarExpandReplyTest,
    ::testing::Values(ExpandCase{"DataObject", 200, R"({"data":{"apply_id":"x"}})", 0, true},
                      ExpandCase{"EmptyObject", 200, R"({"data":{}})", 0, true},
                      ExpandCase{"DataArray", 200, R"({"data":[{}]})", 0, false},
                      ExpandCase{"DataString", 200, R"({"data":"{}"})", 0, false},
                      ExpandCase{"DataNull", 200, R"({"data":null})", 0, false},
                      ExpandCase{"NoData", 200, R"({"errInfo":{"errorCode":0}})", 0, false},
                      ExpandCase{"NotJson", 200, "{data:", TARVIX_CGI::kCgiResultInvalidJson, false},
                      ExpandCase{"ServerError", 502, R"({"data":{}})", TARVIX_CGI::kCgiResultHttpStatus, false}),
    [](const ::testing::TestParamInfo<ExpandCase>& info) { return std::string(info.param.name); });

TEST_F(ScheduleMeetingServiceTest, ReplyWithoutDelegateIsLoggedAndDropped) {
  LogCapture log;
  service_->SetDelegate(nullptr);
  env_.Reply(200, R"({"errInfo":{"errorCode":0},"memberLimit":300})");
  env_.Reply(200, R"({"data":{}})");
  ASSERT_TRUE(service_->QueryMeetingMemberLimitWith({1, "", ""}));
  ASSERT_TRUE(service_->QueryWebianrExpandWith(1));
  ASSERT_TRUE(WaitFor([&] { return log.Count("Please set delegate!", 1) == 2; })) << log.Dump();
  EXPECT_TRUE(delegate_.limits.empty());
  EXPECT_TRUE(delegate_.expands.empty());
}

TEST_F(ScheduleMeetingServiceTest, ReplyAfterTheServiceIsReleasedIsDropped) {
  LogCapture log;
  env_.Reply(200, R"({"errInfo":{"errorCode":0},"memberLimit":300})");
  env_.Reply(200, R"({"data":{}})");
  ASSERT_TRUE(service_->QueryMeetingMemberLimitWith({1, "", ""}));
  ASSERT_TRUE(service_->QueryWebianrExpandWith(1));
  service_.reset();
  ASSERT_TRUE(WaitFor([&] { return log.Count("service has released", 4) == 2; })) << log.Dump();
  EXPECT_EQ(env_.server().Requests().size(), 2u);
  EXPECT_TRUE(delegate_.limits.empty());
  EXPECT_TRUE(delegate_.expands.empty());
}

TEST_F(ScheduleMeetingServiceTest, ReplyThatNeverComesEndsInATimeOut) {
  env_.settings()->SetInt32(tarvixsdk::kCgiTimeoutMsKey, 200);
  env_.server().SetDefaultReply(tarvix_test::ScriptedHttpReply::Never());
  const MeetingMemberLimitResult limit = QueryLimit();
  EXPECT_EQ(limit.cgi_result.code, TARVIX_CGI::kCgiResultTimeout);
  EXPECT_FALSE(limit.member_limit.has_value());
  const QueryWebinarExpandResult expand = QueryExpand();
  EXPECT_EQ(expand.cgi_result.code, TARVIX_CGI::kCgiResultTimeout);
  EXPECT_FALSE(expand.has_apply);
}

TEST_F(ScheduleMeetingServiceTest, WithoutARequestServiceNothingIsSent) {
  tarvixsdk::utils::service::SetCGIService(nullptr);
  EXPECT_FALSE(service_->QueryMeetingMemberLimitWith({1, "", ""}));
  EXPECT_FALSE(service_->QueryWebianrExpandWith(1));
}

TEST(ScheduleMeetingServiceInstance, IsOneObject) {
  EXPECT_EQ(ScheduleMeetingService::GetInstance(), ScheduleMeetingService::GetInstance());
  EXPECT_NE(ScheduleMeetingService::GetInstance(), nullptr);
}

}  // namespace
}  // namespace schedule_meeting
