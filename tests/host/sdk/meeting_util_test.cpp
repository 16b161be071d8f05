#include "sdk/common/meeting_util.h"

#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "sdk/common/account_model_ids.h"
#include "framework/model/model_impl.h"
#include "framework/module/module_service.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"

namespace {

using base::variant::Variant;
namespace utils = tarvix_common::utils;

// Answers one call id with a fixed map.
class FixedAnswerModel : public framework::ModelImpl {
 public:
  FixedAnswerModel(int call_id, Variant answer) : call_id_(call_id), answer_(std::move(answer)) {}
  bool Call(int call_id, const Variant&, Variant* output) override {
    if (call_id != call_id_) return false;
    if (output) *output = answer_;
    return true;
  }

 private:
  int call_id_;
  Variant answer_;
};

Variant Map(std::initializer_list<std::pair<const std::string, Variant>> members) {
  return Variant(Variant::Map(members));
}

class SignedInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::module::RegisterAppModuleModel(
        utils::kProfileModelId,
        std::make_shared<FixedAnswerModel>(utils::kProfileCallGetProfile,
                                           Map({{"app_id", "app-1"}, {"app_uid", "uid-42"}, {"nickname", "Ana"}})));
    SetAccount(Map({{"auth_type", framework::auth::kAuthTypeUser}}));
  }
  void TearDown() override {
    framework::module::UnregisterAppModuleModel(utils::kProfileModelId);
    framework::module::UnregisterAppModuleModel(framework::auth::kAccountModelId);
  }
  void SetAccount(Variant account) {
    framework::module::RegisterAppModuleModel(
        framework::auth::kAccountModelId,
        std::make_shared<FixedAnswerModel>(framework::auth::kAccountCallGetAccountInfo, std::move(account)));
  }
};

struct PredicateCase {
  const char* name;
  Variant item;
  bool creator, recurring, webinar, enroll_needed, activity, can_join;
};

class MeetingPredicateTest : public SignedInTest, public ::testing::WithParamInterface<PredicateCase> {};

TEST_P(MeetingPredicateTest, Table) {
  const PredicateCase& c = GetParam();
  EXPECT_EQ(utils::IsMeetingCreator(c.item), c.creator);
  EXPECT_EQ(utils::IsMeetingRecurring(c.item), c.recurring);
  EXPECT_EQ(utils::webinar::IsMeetingWebinar(c.item), c.webinar);
  EXPECT_EQ(utils::IsMeetingEnrollNeeded(c.item), c.enroll_needed);
  EXPECT_EQ(utils::activity::IsMeetingActivity(c.item), c.activity);
  EXPECT_EQ(tarvixsdk::CanUserJoinTheMeeting(c.item), c.can_join);
}

const PredicateCase kCases[] = {
    //                                                                    creator recur  webinar enroll activ  join
    {"own_one_time", Map({{"meeting_id", uint64_t{7}}, {"creator_uid", "uid-42"}, {"creator_appid", "app-1"}}),
     true, false, false, false, false, true},
    {"own_from_list_host_fields", Map({{"meeting_id", uint64_t{7}}, {"host_uid", "uid-42"}, {"host_appid", "app-1"}}),
     true, false, false, false, false, true},
    {"same_uid_other_app", Map({{"meeting_id", uint64_t{7}}, {"creator_uid", "uid-42"}, {"creator_appid", "app-9"}}),
     false, false, false, false, false, true},
    {"creator_field_wins_over_host", Map({{"meeting_id", uint64_t{7}}, {"creator_uid", "uid-1"}, {"host_uid", "uid-42"}}),
     false, false, false, false, false, true},
    {"no_creator_at_all", Map({{"meeting_id", uint64_t{7}}}), false, false, false, false, false, true},
    {"recurring_by_type", Map({{"meeting_id", uint64_t{7}}, {"meeting_type", 1}}), false, true, false, false, false, true},
    {"private_with_rule", Map({{"meeting_id", uint64_t{7}}, {"meeting_type", 2}, {"recurring_rule", Map({{"recurring_type", 2}})}}),
     false, true, false, false, false, true},
    {"empty_rule_is_not_recurring", Map({{"meeting_id", uint64_t{7}}, {"recurring_rule", Variant::MakeMap()}}),
     false, false, false, false, false, true},
    {"webinar_attendee", Map({{"meeting_id", uint64_t{7}}, {"webinar_role", 4}}), false, false, true, false, false, true},
    {"webinar_host_cannot_join", Map({{"meeting_id", uint64_t{7}}, {"webinar_role", 1}}), false, false, true, false, false, false},
    {"webinar_cohost_cannot_join", Map({{"meeting_id", uint64_t{7}}, {"webinar_role", 2}}), false, false, true, false, false, false},
    {"unknown_role_is_not_webinar", Map({{"meeting_id", uint64_t{7}}, {"webinar_role", 9}}), false, false, false, false, false, true},
    {"enrol_under_review", Map({{"meeting_id", uint64_t{7}}, {"meeting_admission_type", 2}, {"enroll_status", 1}}),
     false, false, false, true, false, false},
    {"enrol_approved", Map({{"meeting_id", uint64_t{7}}, {"meeting_admission_type", 1}, {"enroll_status", 2}}),
     false, false, false, true, false, true},
    {"enrol_creator_needs_no_approval",
     Map({{"meeting_id", uint64_t{7}}, {"meeting_admission_type", 2}, {"creator_uid", "uid-42"}}), true, false, false, true, false, true},
    {"activity", Map({{"meeting_id", uint64_t{7}}, {"activity_info", Map({{"activity_id", "a1"}, {"lobby_url", "https://l.test"}})}}),
     false, false, false, false, true, true},
    {"activity_without_id", Map({{"meeting_id", uint64_t{7}}, {"activity_info", Map({{"lobby_url", "https://l.test"}})}}),
     false, false, false, false, false, true},
    {"cancelled", Map({{"meeting_id", uint64_t{7}}, {"state", 3}, {"creator_uid", "uid-42"}}), true, false, false, false, false, false},
    {"no_meeting_id", Map({{"subject", "x"}}), false, false, false, false, false, false},
    {"not_a_map", Variant("meeting"), false, false, false, false, false, false},
    {"null", Variant(), false, false, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Items, MeetingPredicateTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PredicateCase>& info) { return info.param.name; });

TEST_F(SignedInTest, CreatorNeedsAKnownSelf) {
  framework::module::UnregisterAppModuleModel(utils::kProfileModelId);
  EXPECT_EQ(utils::GetSelfAppUid(), "");
  EXPECT_FALSE(utils::IsMeetingCreator(Map({{"creator_uid", ""}})));
  EXPECT_FALSE(utils::IsMeetingCreator(Map({{"creator_uid", "uid-42"}})));
}

TEST_F(SignedInTest, SelfIdsComeFromTheProfile) {
  EXPECT_EQ(utils::GetSelfAppId(), "app-1");
  EXPECT_EQ(utils::GetSelfAppUid(), "uid-42");
}

TEST_F(SignedInTest, AccountPredicates) {
  EXPECT_FALSE(utils::IsMeetingEnterpriseMember());
  EXPECT_FALSE(utils::account::IsOstradaAccount());
  EXPECT_FALSE(utils::account::IsAccountInRecycleResState());

  SetAccount(Map({{"auth_type", framework::auth::kAuthTypeUser}, {"corp_id", "c-1"}, {"recycle_res_state", true}}));
  EXPECT_TRUE(utils::IsMeetingEnterpriseMember());
  EXPECT_TRUE(utils::account::IsOstradaAccount());
  EXPECT_TRUE(utils::account::IsAccountInRecycleResState());

  SetAccount(Map({{"auth_type", framework::auth::kAuthTypeVisitor}, {"corp_id", "c-1"}}));
  EXPECT_FALSE(utils::account::IsOstradaAccount());

  framework::module::UnregisterAppModuleModel(framework::auth::kAccountModelId);
  EXPECT_FALSE(utils::IsMeetingEnterpriseMember());
  EXPECT_FALSE(utils::account::IsAccountInRecycleResState());
}

TEST_F(SignedInTest, LimitedAccountTypeIsASignedInUserOnTheFreePlan) {
  namespace auth = framework::auth;
  struct Case {
    Variant account;
    bool limited;
  };
  const Case cases[] = {
      {Map({{"auth_type", auth::kAuthTypeUser}, {"account_type", auth::kAccountTypeFree}}), true},
      {Map({{"auth_type", auth::kAuthTypeUser}, {"account_type", auth::kAccountTypePro}}), false},
      {Map({{"auth_type", auth::kAuthTypeUser}, {"account_type", auth::kAccountTypeEnterprise}}), false},
      {Map({{"auth_type", auth::kAuthTypeVisitor}, {"account_type", auth::kAccountTypeFree}}), false},
      {Map({{"auth_type", auth::kAuthTypeUser}}), false},
      {Map({{"auth_type", auth::kAuthTypeUser}, {"account_type", "0"}}), false},
  };
  for (const Case& c : cases) {
    SetAccount(c.account);
    EXPECT_EQ(utils::account::IsAccountTypeLimited(), c.limited) << c.account.ToString();
  }
  framework::module::UnregisterAppModuleModel(auth::kAccountModelId);
  EXPECT_FALSE(utils::account::IsAccountTypeLimited());
}

TEST(MeetingMaskTest, BitsAreIndependent) {
  const uint32_t both = utils::kMeetingInfoMaskUrl | utils::kMeetingInfoMaskCode;
  EXPECT_TRUE(utils::IsMeetingUrlMask(Map({{"bit_mask_meeting_info_mask_flag", utils::kMeetingInfoMaskUrl}})));
  EXPECT_FALSE(utils::IsMeetingCodeMask(Map({{"bit_mask_meeting_info_mask_flag", utils::kMeetingInfoMaskUrl}})));
  EXPECT_TRUE(utils::IsMeetingCodeMask(Map({{"bit_mask_meeting_info_mask_flag", both}})));
  EXPECT_FALSE(utils::IsMeetingUrlMask(Map({{"bit_mask_meeting_info_mask_flag", 4u}})));
  EXPECT_FALSE(utils::IsMeetingUrlMask(Variant()));
}

TEST(JoinReportTest, ReportsIdCodeAndTypePlusOne) {
  const Variant params = utils::join::GetJoinAlertReportParam(
      Map({{"meeting_id", uint64_t{18000000000000000001u}}, {"meeting_code", "123456789"}, {"meeting_type", 1}}));
  EXPECT_EQ(params.Get("meeting_id").GetString(), "18000000000000000001");
  EXPECT_EQ(params.Get("meeting_code").GetString(), "123456789");
  EXPECT_EQ(params.Get("tarvix_meeting_type").GetString(), "2");
  EXPECT_EQ(utils::join::GetJoinAlertReportParam(Variant()).Size(), 0u);
}

TEST(MeetingPasswordTest, SixDigitsThatVary) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string password = utils::GenerateMeetingPassword();
    ASSERT_EQ(password.size(), 6u);
    for (char c : password) EXPECT_TRUE(c >= '0' && c <= '9') << password;
    seen.insert(password);
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST(PushCacheTimeTest, SettingWithDefaultAndBounds) {
  auto* config = tarvixsdk::QueryConfigureService();
  config->UseMemory();
  EXPECT_EQ(utils::GetFrequencyPushCacheTime(), 1000u);
  config->SetInt32(utils::kFrequencyPushCacheTimeKey, 0);
  EXPECT_EQ(utils::GetFrequencyPushCacheTime(), 0u);
  config->SetInt32(utils::kFrequencyPushCacheTimeKey, -5);
  EXPECT_EQ(utils::GetFrequencyPushCacheTime(), 0u);
  config->SetInt64(utils::kFrequencyPushCacheTimeKey, 10000000);
  EXPECT_EQ(utils::GetFrequencyPushCacheTime(), 60000u);
  config->UseMemory();
}

}  // namespace
