/*
 * The constructor points the configure service's settings at the loopback server's origin and
 * stores the CGI token and signing key. It also installs the recording CGI service and a fake
 * profile model, and the destructor undoes these in reverse. Tests queue replies with Reply, then
 * look at what the server received or what the CGI service was handed. WaitFor spins the Qt event
 * loop so that asynchronous replies can arrive.
 */
#pragma once

// A web portal on the loopback interface, with the settings and the signed-in profile that a
// signed request needs, for the tests of the module's requests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTest>
#include <gtest/gtest.h>

#include "base/variant/variant.h"
#include "sdk/cgi/cgi_service.h"
#include "sdk/common/account_util.h"
#include "sdk/configure/configure_service.h"
#include "support/fake_app_model.h"
#include "support/loopback_http_server.h"

namespace schedule_meeting_test {

// The token and sign key are written into the settings. The app id and uid are what the fake
// profile returns, and requests carry them as appID and appUID.
inline constexpr char kToken[] = "tok-5e1d";
inline constexpr char kSignKey[] = "key-9b2c";
inline constexpr char kAppId[] = "app-0007";
inline constexpr char kAppUid[] = "uid-0042";
// Ten seconds, the limit WaitFor uses.
inline constexpr int kWaitMs = 10000;

// The real CGI service, remembering what it was asked to send.
class RecordingCgiService : public tarvixsdk::ICGIService {
 public:
  struct Sent {
    std::string url;
    TARVIX_CGI::TarVixSignalRequestBase::QueryParams params;
  };

  // The request is recorded before it is forwarded, so one the real service then refuses to send
  // still shows in sent(). A null request is forwarded but not recorded.
  bool SendRequest(std::shared_ptr<TARVIX_CGI::TarVixSignalRequestBase> request) override {
    if (request) sent_.push_back({request->GetUrl(), request->GetQueryParams()});
    return real_->SendRequest(std::move(request));
  }

  const std::vector<Sent>& sent() const { return sent_; }
  size_t PendingCount() const { return real_->PendingCount(); }

 private:
  std::shared_ptr<tarvixsdk::CGIService> real_ = std::make_shared<tarvixsdk::CGIService>();
  std::vector<Sent> sent_;
};

class PortalTestEnv {
 public:
  PortalTestEnv() {
    EXPECT_TRUE(server_.IsListening());
    settings_ = tarvixsdk::QueryConfigureService();
    settings_->UseMemory();
    settings_->SetString(tarvixsdk::kWebPortalHostKey, server_.Origin());
    settings_->SetString(tarvixsdk::kCgiTokenKey, kToken);
    settings_->SetString(tarvixsdk::kCgiSignKeyKey, kSignKey);
    tarvixsdk::utils::service::SetCGIService(cgi_);
    InstallProfile();
  }
  ~PortalTestEnv() {
    RemoveProfile();
    tarvixsdk::utils::service::ResetCGIService();
    settings_->UseMemory();
  }
  PortalTestEnv(const PortalTestEnv&) = delete;
  PortalTestEnv& operator=(const PortalTestEnv&) = delete;

  void InstallProfile() {
    // The fake answers the get-profile call with kAppId and kAppUid. RemoveProfile uninstalls it
    // so a test can run with no profile service.
    auto profile = tarvix_test::FakeAppModel::Install(tarvix_common::utils::kProfileModelId);
    profile->SetReply(tarvix_common::utils::kProfileCallGetProfile,
                      base::variant::Variant::Map{{"app_id", kAppId}, {"app_uid", kAppUid}});
  }
  void RemoveProfile() { tarvix_test::FakeAppModel::Uninstall(tarvix_common::utils::kProfileModelId); }

  tarvix_test::LoopbackHttpServer& server() { return server_; }
  tarvixsdk::ConfigureService* settings() { return settings_; }
  RecordingCgiService& cgi() { return *cgi_; }

  // Replies are queued and served in order, one for each request the server receives.
  void Reply(int status, std::string body) {
    server_.EnqueueReply(tarvix_test::ScriptedHttpReply::With(status, std::move(body)));
  }

 private:
  tarvix_test::LoopbackHttpServer server_;
  tarvixsdk::ConfigureService* settings_ = nullptr;
  std::shared_ptr<RecordingCgiService> cgi_ = std::make_shared<RecordingCgiService>();
};

// Spins the event loop until pred() holds; false after kWaitMs.
template <typename Pred>
bool WaitFor(Pred pred) {
  return QTest::qWaitFor(pred, kWaitMs);
}

// Keys come back in the map's iteration order.
inline std::vector<std::string> KeysOf(const TARVIX_CGI::TarVixSignalRequestBase::QueryParams& params) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : params) keys.push_back(key);
  return keys;
}

}  // namespace schedule_meeting_test
