#include "sdk/configure/configure_service.h"

#include <memory>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "support/log_capture.h"

namespace {

using base::variant::Variant;
using tarvixsdk::ConfigureService;
using tarvixsdk::QueryConfigureService;

struct Change {
  int32_t id;
  std::string key;
  Variant value;
  int32_t state;
};

class RecordingDelegate : public tarvixsdk::IConfigureValueDelegate {
 public:
  void OnConfigureChange(int32_t id, const std::string& key, const Variant& value, int32_t state) override {
    changes.push_back({id, key, value, state});
  }
  std::vector<Change> changes;
};

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

class ConfigureServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("tarvix/settings.json");
    service_ = QueryConfigureService();
    service_->UseFile(path_.toStdString());
  }
  void TearDown() override { service_->UseMemory(); }

  QTemporaryDir dir_;
  QString path_;
  ConfigureService* service_ = nullptr;
};

TEST_F(ConfigureServiceTest, TypedValuesSurviveReloadFromFile) {
  ASSERT_TRUE(service_->IsPersisting());
  EXPECT_TRUE(service_->SetBool("account.signed_in", true));
  EXPECT_TRUE(service_->SetInt32("schedule.meeting.type", 2));
  EXPECT_TRUE(service_->SetInt64("big", int64_t{1} << 53 | 1));
  EXPECT_TRUE(service_->SetUint32("u", 4000000000u));
  EXPECT_TRUE(service_->SetDouble("ratio", 0.25));
  EXPECT_TRUE(service_->SetString("web_portal_host", "portal.example.test"));
  Variant map = Variant::MakeMap();
  map.Set("desktop", "https://x.test/a?b=1");
  EXPECT_TRUE(service_->SetValue("pre-meeting/enroll", map));

  EXPECT_EQ(QFile::permissions(path_), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser);

  service_->UseMemory();
  EXPECT_FALSE(service_->Has("web_portal_host"));
  service_->UseFile(path_.toStdString());

  EXPECT_TRUE(service_->GetBool("account.signed_in"));
  EXPECT_EQ(service_->GetInt32("schedule.meeting.type"), 2);
  EXPECT_EQ(service_->GetInt64("big"), int64_t{1} << 53 | 1);
  EXPECT_EQ(service_->GetUint32("u"), 4000000000u);
  EXPECT_DOUBLE_EQ(service_->GetDouble("ratio"), 0.25);
  std::string host;
  EXPECT_TRUE(service_->QueryString("web_portal_host", &host));
  EXPECT_EQ(host, "portal.example.test");
  EXPECT_EQ(service_->GetValue("pre-meeting/enroll").Get("desktop").GetString(), "https://x.test/a?b=1");
}

TEST_F(ConfigureServiceTest, MissingKeysAndMismatchedTypesGiveDefaults) {
  service_->SetString("text", "abc");
  EXPECT_EQ(service_->GetInt32("text", 7), 7);
  EXPECT_EQ(service_->GetString("absent", "def"), "def");
  EXPECT_FALSE(service_->GetBool("absent", false));
  std::string out = "unchanged";
  EXPECT_FALSE(service_->QueryString("absent", &out));
  service_->SetInt32("number", 3);
  EXPECT_FALSE(service_->QueryString("number", &out));
  EXPECT_EQ(out, "unchanged");
}

TEST_F(ConfigureServiceTest, RejectsEmptyKeyAndPointerValues) {
  tarvix_test::LogCapture log(1);
  EXPECT_FALSE(service_->SetString("", "x"));
  EXPECT_FALSE(service_->SetValue("ptr", Variant::FromPointer(std::make_shared<int>(1))));
  EXPECT_FALSE(service_->Has("ptr"));
  EXPECT_TRUE(log.Contains("empty key", 1));
}

TEST_F(ConfigureServiceTest, DamagedFileIsLeftUntouchedAndDefaultsUsed) {
  service_->UseMemory();
  const QByteArray damaged = "{\"web_portal_host\": \"a.test\", oops";
  QDir().mkpath(dir_.filePath("tarvix"));
  WriteFile(path_, damaged);

  tarvix_test::LogCapture log(1);
  service_->UseFile(path_.toStdString());
  EXPECT_TRUE(log.Contains("damaged", 1)) << log.Dump();
  EXPECT_FALSE(service_->IsPersisting());
  EXPECT_FALSE(service_->Has("web_portal_host"));

  EXPECT_TRUE(service_->SetString("web_portal_host", "b.test"));
  EXPECT_EQ(service_->GetString("web_portal_host"), "b.test");
  EXPECT_EQ(ReadFile(path_), damaged);
}

TEST_F(ConfigureServiceTest, NonObjectJsonCountsAsDamaged) {
  service_->UseMemory();
  QDir().mkpath(dir_.filePath("tarvix"));
  WriteFile(path_, "[1, 2]");
  service_->UseFile(path_.toStdString());
  EXPECT_FALSE(service_->IsPersisting());
  service_->SetInt32("x", 1);
  EXPECT_EQ(ReadFile(path_), QByteArray("[1, 2]"));
}

TEST_F(ConfigureServiceTest, DelegatesHearChangesOfTheirKeyUntilRemoved) {
  RecordingDelegate delegate;
  const int32_t id = service_->AddDelegate("web_url_info", &delegate);
  ASSERT_GT(id, 0);

  service_->SetString("other", "x");
  service_->SetString("web_url_info", "{\"a\":1}");
  service_->SetString("web_url_info", "{\"a\":1}");  // same value: no news
  service_->SetString("web_url_info", "{\"a\":2}");
  service_->Remove("web_url_info");

  ASSERT_EQ(delegate.changes.size(), 3u);
  EXPECT_EQ(delegate.changes[0].id, id);
  EXPECT_EQ(delegate.changes[0].key, "web_url_info");
  EXPECT_EQ(delegate.changes[0].value.GetString(), "{\"a\":1}");
  EXPECT_EQ(delegate.changes[0].state, tarvixsdk::kConfigureValueChanged);
  EXPECT_EQ(delegate.changes[1].value.GetString(), "{\"a\":2}");
  EXPECT_EQ(delegate.changes[2].state, tarvixsdk::kConfigureValueRemoved);
  EXPECT_TRUE(delegate.changes[2].value.IsNull());

  service_->RemoveDelegate(id);
  service_->SetString("web_url_info", "{\"a\":3}");
  EXPECT_EQ(delegate.changes.size(), 3u);
}

TEST_F(ConfigureServiceTest, ReloadReportsDifferingKeysOnly) {
  service_->SetString("same", "1");
  service_->SetString("changes", "old");
  QTemporaryDir other;
  const QString other_path = other.filePath("settings.json");
  WriteFile(other_path, "{\"same\": \"1\", \"changes\": \"new\"}");

  RecordingDelegate delegate;
  service_->AddDelegate("same", &delegate);
  service_->AddDelegate("changes", &delegate);
  service_->UseFile(other_path.toStdString());

  ASSERT_EQ(delegate.changes.size(), 1u);
  EXPECT_EQ(delegate.changes[0].key, "changes");
  EXPECT_EQ(delegate.changes[0].value.GetString(), "new");
  EXPECT_EQ(delegate.changes[0].state, tarvixsdk::kConfigureValueReloaded);
}

TEST_F(ConfigureServiceTest, DestroyedDelegateUnregistersItself) {
  auto delegate = std::make_unique<RecordingDelegate>();
  service_->AddDelegate("k", delegate.get());
  delegate.reset();
  EXPECT_TRUE(service_->SetString("k", "v"));  // would be a use-after-free under ASan otherwise
}

TEST_F(ConfigureServiceTest, DelegateMayRemoveItselfWhileNotified) {
  struct SelfRemoving : RecordingDelegate {
    void OnConfigureChange(int32_t id, const std::string& key, const Variant& value, int32_t state) override {
      RecordingDelegate::OnConfigureChange(id, key, value, state);
      QueryConfigureService()->RemoveDelegate(this);
    }
  } first;
  RecordingDelegate second;
  service_->AddDelegate("k", &first);
  service_->AddDelegate("k", &second);
  service_->SetInt32("k", 1);
  service_->SetInt32("k", 2);
  EXPECT_EQ(first.changes.size(), 1u);
  EXPECT_EQ(second.changes.size(), 2u);
}

TEST_F(ConfigureServiceTest, SecretsNeverReachTheLog) {
  tarvix_test::LogCapture log(7);
  service_->SetString("cgi.token", "tok-7f3a9c");
  service_->SetString("cgi.sign_key", "key-51be02");
  service_->UseMemory();
  service_->UseFile(path_.toStdString());
  EXPECT_EQ(service_->GetString("cgi.token"), "tok-7f3a9c");
  ASSERT_FALSE(log.Records().empty());
  EXPECT_FALSE(log.Contains("tok-7f3a9c")) << log.Dump();
  EXPECT_FALSE(log.Contains("key-51be02")) << log.Dump();
  EXPECT_TRUE(log.Contains("cgi.token"));
}

TEST_F(ConfigureServiceTest, UrlSettingsReachTheLogWithoutUserInfoOrQuery) {
  tarvix_test::LogCapture log(7);
  service_->SetString("web_portal_host", "https://user:pw-4411@portal.example.com");
  service_->SetString("web_portal_host", "user:pw-4412@portal.example.com");
  service_->SetString("web_url_info", R"({"webinar_schedule_redirect_url":"https://p.example/w?ticket=tk-4413"})");
  service_->SetString("plain", "portal.example.com");
  EXPECT_TRUE(log.Contains("web_portal_host = \"https://portal.example.com\"")) << log.Dump();
  EXPECT_TRUE(log.Contains("plain = \"portal.example.com\"")) << log.Dump();
  for (const char* hidden : {"pw-4411", "pw-4412", "tk-4413"}) EXPECT_FALSE(log.Contains(hidden)) << log.Dump();
}

TEST_F(ConfigureServiceTest, LogLevelSettingAppliesValidLevels) {
  const int saved = base::log::GetLogLevel();
  service_->SetInt32("log.level", 3);
  EXPECT_EQ(base::log::GetLogLevel(), 3);
  service_->SetInt32("log.level", 9);
  EXPECT_EQ(base::log::GetLogLevel(), 3);
  service_->SetString("log.level", "loud");
  EXPECT_EQ(base::log::GetLogLevel(), 3);
  base::log::SetLogLevel(saved);
}

}  // namespace
