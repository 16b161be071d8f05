// The settings file (settings.json), which people edit by hand: the configure service loads it,
// tells its delegates what changed (the schedule model reads its "web_url_info" JSON from it) and
// writes it back on the next change. A file that is not a JSON object must be left exactly as it
// is; one that is must come back from a save with every value it held; no secret it holds
// (token, signing key) may reach the log.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QString>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "schedule_meeting/model/schedule_meeting_model.h"
#include "schedule_meeting/util/schedule_meeting_util.h"
#include "sdk/common/web_util.h"
#include "sdk/configure/configure_service.h"
#include "support/fuzz_env.h"
#include "support/log_watch.h"

namespace {

using base::variant::Variant;

constexpr char kProbeKey[] = "fuzz.probe";

std::string SettingsPath() { return (tarvix_fuzz::SandboxDir() + "/config/tarvix/settings.json").toStdString(); }

std::string ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::string();
  return file.readAll().toStdString();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(path).section('/', 0, -2));
  QFile file(QString::fromStdString(path));
  FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  FUZZ_CHECK(file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tarvix_fuzz::InitEnvironment(tarvix_fuzz::AppKind::kCore);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = SettingsPath();
  WriteFile(path, bytes);
  bool is_json = false;
  const Variant content = Variant::FromJson(bytes, &is_json);
  const bool is_object = is_json && content.IsMap();

  tarvix_fuzz::LogWatch watch;
  watch.ForbidSecretsOf(content, path);
  tarvixsdk::ConfigureService* settings = tarvixsdk::QueryConfigureService();
  schedule_meeting::ResetScheduleRedirectUrl();
  auto model = std::make_shared<schedule_meeting::ScheduleMeetingModel>();
  model->Init();

  settings->UseFile(path);
  FUZZ_CHECK(settings->IsPersisting() == is_object);
  FUZZ_CHECK(settings->SetString(kProbeKey, "probe"));
  if (is_object) {
    for (const auto& [key, value] : content.AsMap()) FUZZ_CHECK(key == kProbeKey || settings->GetValue(key) == value);
    bool saved_ok = false;
    Variant saved = Variant::FromJson(ReadFile(path), &saved_ok);
    FUZZ_CHECK(saved_ok && saved.IsMap() && saved.Get(kProbeKey) == Variant("probe"));
    saved.Remove(kProbeKey);
    Variant expected = content;
    expected.Remove(kProbeKey);
    FUZZ_CHECK(saved == expected);
  } else {
    FUZZ_CHECK(ReadFile(path) == bytes);
  }

  // The webinar page is taken from "web_url_info" only when it is a usable URL.
  const std::string redirect = schedule_meeting::GetScheduleRedirectUrl();
  Variant info = settings->GetValue("web_url_info");
  if (info.IsString()) info = Variant::FromJson(info.StringRef());
  const Variant offered = info.Get("webinar_schedule_redirect_url");
  if (offered.IsString() && tarvix_common::utils::web::IsUrlValid(offered.StringRef())) {
    FUZZ_CHECK(redirect == offered.StringRef());
  } else {
    schedule_meeting::ResetScheduleRedirectUrl();
    FUZZ_CHECK(redirect == schedule_meeting::GetScheduleRedirectUrl());
  }

  model->UnInit();
  settings->UseMemory();
  base::log::SetLogLevel(7);  // "log.level" in the file changes it
  QFile::remove(QString::fromStdString(path));
  return 0;
}
