/*
 * Tests the configuration and account models that the shell registers as application models, each
 * driven through Call with a call id, a Variant input map and an optional output. The
 * configuration model reads and writes the configure service, and the account model reports its
 * sign-in state through subscribed events. SetUp switches the configure service to its in-memory
 * store, and TearDown unregisters the models and switches it again, so values and registrations
 * stay within one test. Account sign-in finishes on a later turn of the Qt event loop, so those
 * tests pump events until the expected notifications arrive.
 */
#include <memory>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "account_model.h"
#include "app_model_ids.h"
#include "application_models.h"
#include "configuration_model.h"
#include "sdk/common/account_model_ids.h"
#include "framework/module/module_service.h"
#include "sdk/configure/configure_service.h"
#include "support/log_capture.h"

namespace tarvix::shell {
namespace {

using base::variant::Variant;
namespace auth = framework::auth;

class ApplicationModelsTest : public testing::Test {
 protected:
  void SetUp() override { tarvixsdk::QueryConfigureService()->UseMemory(); }
  void TearDown() override {
    UnregisterApplicationModels();
    tarvixsdk::QueryConfigureService()->UseMemory();
  }

  static Variant Map(std::initializer_list<std::pair<const char*, Variant>> entries) {
    Variant map = Variant::MakeMap();
    for (const auto& entry : entries) map.Set(entry.first, entry.second);
    return map;
  }
};

TEST_F(ApplicationModelsTest, ConfigurationReadsTheStoredValueOrTheDefault) {
  ConfigurationModel model;
  Variant value;
  // A read takes a map with key and def_value; with nothing stored yet the default 2 comes back,
  // and -1 in the check would mark a missing value.
  ASSERT_TRUE(model.Call(kConfigureCallRead, Map({{"key", "schedule.meeting.type"}, {"def_value", 2}}), &value));
  EXPECT_EQ(value.GetInt32(-1), 2);
  tarvixsdk::QueryConfigureService()->SetValue("schedule.meeting.type", Variant(1));
  ASSERT_TRUE(model.Call(kConfigureCallRead, Map({{"key", "schedule.meeting.type"}, {"def_value", 2}}), &value));
  EXPECT_EQ(value.GetInt32(-1), 1);
}

TEST_F(ApplicationModelsTest, ConfigurationWritesBothRequestShapes) {
  ConfigurationModel model;
  Variant stored;
  ASSERT_TRUE(model.Call(kConfigureCallWrite, Map({{"key", "a.b"}, {"value", "x"}}), &stored));
  EXPECT_TRUE(stored.GetBoolean());
  // The second write shape stores every entry of the map as its own key, and a null output pointer
  // is accepted.
  ASSERT_TRUE(model.Call(kConfigureCallWrite, Map({{"schedule.meeting.type", 0}, {"c.d", true}}), nullptr));
  tarvixsdk::ConfigureService* service = tarvixsdk::QueryConfigureService();
  EXPECT_EQ(service->GetString("a.b"), "x");
  EXPECT_EQ(service->GetInt32("schedule.meeting.type", -1), 0);
  EXPECT_TRUE(service->GetBool("c.d"));
}

TEST_F(ApplicationModelsTest, MalformedConfigurationCallsChangeNothing) {
  tarvix_test::LogCapture log;
  ConfigurationModel model;
  Variant output("untouched");
  const Variant not_a_map("schedule.meeting.type");
  // Refused calls: a read that isn't a map or lacks a key, a write that isn't a map, is empty or
  // has a non-string key, and an unknown call id; none of them touches output.
  EXPECT_FALSE(model.Call(kConfigureCallRead, not_a_map, &output));
  EXPECT_FALSE(model.Call(kConfigureCallRead, Map({{"def_value", 1}}), &output));
  EXPECT_FALSE(model.Call(kConfigureCallWrite, not_a_map, &output));
  EXPECT_FALSE(model.Call(kConfigureCallWrite, Variant::MakeMap(), &output));
  EXPECT_FALSE(model.Call(kConfigureCallWrite, Map({{"key", 5}, {"value", 1}}), &output));
  EXPECT_FALSE(model.Call(99, Variant::MakeMap(), &output));
  EXPECT_EQ(output.GetString(), "untouched");
  EXPECT_TRUE(log.Contains("unknown call 99", 1)) << log.Dump();
}

TEST_F(ApplicationModelsTest, RegistersConfigurationAndAccountModels) {
  // Registration makes both models findable through the module service by id, and
  // dynamic_pointer_cast confirms their concrete types.
  RegisterApplicationModels(0);
  EXPECT_NE(std::dynamic_pointer_cast<ConfigurationModel>(framework::module::GetAppModuleModel(kConfigureModelId)),
            nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<AccountModel>(framework::module::GetAppModuleModel(auth::kAccountModelId)),
            nullptr);
}

class AccountModelTest : public ApplicationModelsTest {
 protected:
  // Init runs before Subscribe; the fixture is the subscriber token, and every auth-state event is
  // appended to events_ in arrival order.
  std::shared_ptr<AccountModel> Make() {
    auto model = std::make_shared<AccountModel>(0);
    model->Init();
    model->Subscribe(auth::kAccountEventAuthStateChanged, this,
                     [this](const Variant& data) { events_.push_back(data); });
    return model;
  }
  static int32_t AuthState(AccountModel* model) {
    Variant output;
    EXPECT_TRUE(model->Call(auth::kAccountCallGetAuthState, Variant(), &output));
    return output.Get("auth_state").GetInt32(-1);
  }
  // The sign-in completes on a later turn of the event loop.
  void RunUntilEvents(size_t count) {
    // At most 1000 rounds of the event loop, stopping once enough events arrived, so a missing
    // event fails the following check instead of hanging.
    for (int i = 0; i < 1000 && events_.size() < count; ++i) QCoreApplication::processEvents();
  }
  std::vector<Variant> events_;
};

TEST_F(AccountModelTest, SignedInAsUserByDefault) {
  auto model = Make();
  EXPECT_EQ(AuthState(model.get()), auth::kAuthStateAuthorized);
  Variant info;
  ASSERT_TRUE(model->Call(auth::kAccountCallGetAccountInfo, Variant(), &info));
  EXPECT_EQ(info.Get("auth_type").GetInt32(), auth::kAuthTypeUser);
  Variant network;
  ASSERT_TRUE(model->Call(auth::kAccountCallIsNetworkAvailable, Variant(), &network));
  EXPECT_TRUE(network.Get("network_available").GetBoolean());
}

TEST_F(AccountModelTest, SignedOutSettingStartsSignedOutAndSigningInReportsBothSteps) {
  tarvixsdk::QueryConfigureService()->SetBool(tarvixsdk::kAccountSignedInKey, false);
  auto model = Make();
  EXPECT_EQ(AuthState(model.get()), auth::kAuthStateUnauthorized);

  Variant input = Variant::MakeMap();
  input.Set("auth_type", Variant(auth::kAuthTypeUser));
  ASSERT_TRUE(model->Call(auth::kAccountCallAuthorize, input, nullptr));
  // Authorize announces the authorizing state before it returns; the authorized state comes only
  // after the event loop runs.
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0].Get("auth_state").GetInt32(), auth::kAuthStateAuthorizing);
  EXPECT_EQ(AuthState(model.get()), auth::kAuthStateAuthorizing);

  RunUntilEvents(2);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].Get("auth_state").GetInt32(), auth::kAuthStateAuthorized);
  EXPECT_EQ(events_[1].Get("auth_type").GetInt32(), auth::kAuthTypeUser);
  EXPECT_EQ(events_[1].Get("offline_reason").GetInt32(-1), auth::kOfflineReasonNone);
  EXPECT_EQ(AuthState(model.get()), auth::kAuthStateAuthorized);
}

TEST_F(AccountModelTest, SignInAfterTheModelIsGoneDoesNothing) {
  tarvixsdk::QueryConfigureService()->SetBool(tarvixsdk::kAccountSignedInKey, false);
  auto model = Make();
  Variant input = Variant::MakeMap();
  input.Set("auth_type", Variant(auth::kAuthTypeUser));
  ASSERT_TRUE(model->Call(auth::kAccountCallAuthorize, input, nullptr));
  // Destroying the model before the deferred step runs must leave only the first event; 50 rounds
  // give any pending work a chance to fire.
  model.reset();
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(AccountModelTest, UnknownAuthTypeIsRefused) {
  tarvix_test::LogCapture log;
  tarvixsdk::QueryConfigureService()->SetBool(tarvixsdk::kAccountSignedInKey, false);
  auto model = Make();
  Variant input = Variant::MakeMap();
  input.Set("auth_type", Variant(7));
  // An auth_type outside the known values and an input without one are both refused, with no event
  // and no change of state.
  EXPECT_FALSE(model->Call(auth::kAccountCallAuthorize, input, nullptr));
  EXPECT_FALSE(model->Call(auth::kAccountCallAuthorize, Variant(), nullptr));
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(AuthState(model.get()), auth::kAuthStateUnauthorized);
  EXPECT_TRUE(log.Contains("unknown auth_type", 1)) << log.Dump();
}

TEST_F(AccountModelTest, AccountTypeComesFromItsSettingAndItsChangesAreAnnounced) {
  tarvix_test::LogCapture log;
  auto model = Make();
  std::vector<Variant> changes;
  model->Subscribe(auth::kAccountEventAccountInfoChanged, &changes,
                   [&changes](const Variant& data) { changes.push_back(data); });
  auto account_type = [&model] {
    Variant info;
    EXPECT_TRUE(model->Call(auth::kAccountCallGetAccountInfo, Variant(), &info));
    return info.Get("account_type").GetInt32(-1);
  };
  EXPECT_EQ(account_type(), auth::kAccountTypeFree) << "unset";

  struct Case {
    Variant setting;
    int32_t type;
  };
  // Known strings map to their types; an unknown string and a non-string value fall back to free
  // and are logged, which is why the count below is two.
  const Case cases[] = {
      {Variant("business"), auth::kAccountTypeBusiness}, {Variant("pro"), auth::kAccountTypePro},
      {Variant("enterprise"), auth::kAccountTypeEnterprise}, {Variant("gold"), auth::kAccountTypeFree},
      {Variant(2), auth::kAccountTypeFree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.ToString());
    changes.clear();
    tarvixsdk::QueryConfigureService()->SetValue(tarvixsdk::kAccountTypeKey, c.setting);
    EXPECT_EQ(account_type(), c.type);
    // Each setting change announces exactly one account info change carrying the new type and the
    // current auth type.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("account_type").GetInt32(-1), c.type);
    EXPECT_EQ(changes[0].Get("auth_type").GetInt32(-1), auth::kAuthTypeUser);
  }
  EXPECT_EQ(log.Count("is not free, pro, business or enterprise", 1), 2) << log.Dump();

  // A new sign-in is a new account map too.
  changes.clear();
  Variant input = Variant::MakeMap();
  input.Set("auth_type", Variant(auth::kAuthTypeVisitor));
  ASSERT_TRUE(model->Call(auth::kAccountCallAuthorize, input, nullptr));
  // The model started signed in, so events_ holds only this sign-in's authorizing and authorized
  // states, and the last account info change carries the visitor type.
  RunUntilEvents(2);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(changes.back().Get("auth_type").GetInt32(-1), auth::kAuthTypeVisitor);
  // The subscription is removed by the same token before changes leaves scope, since the callback
  // holds a reference to it.
  model->Unsubscribe(auth::kAccountEventAccountInfoChanged, &changes);
}

}  // namespace
}  // namespace tarvix::shell
