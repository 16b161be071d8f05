/*
 * Sets up the process once for every fuzz target: a temporary sandbox whose subdirectories become
 * the XDG and HOME locations, the Qt application of the requested kind, logging that builds lines
 * but writes them nowhere, settings in memory and a pinned clock. One Environment, reached through
 * g_env, owns the sandbox and the application; SandboxDir reads it and an atexit handler removes
 * the sandbox. Targets call RunPostedEvents after each input and Fail through FUZZ_CHECK.
 */
#include "support/fuzz_env.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "base/log/log.h"
#include "sdk/analytics/analytics_service.h"
#include "sdk/configure/configure_service.h"
#include "sdk/util/time_util.h"

// In the test support's lsan_suppressions.cpp; referenced so the linker keeps it.
extern "C" const char* __lsan_default_suppressions();

namespace tarvix_fuzz {
namespace {

// 2026-02-03T02:17:00Z: a fixed "now" for every run.
constexpr int64_t kPinnedClockMs = 1770085020000;

struct Environment {
  std::unique_ptr<QTemporaryDir> sandbox;
  std::unique_ptr<QCoreApplication> app;
};

Environment* g_env = nullptr;

// Sets the variable only when it is unset or empty, so a value given by whoever starts the fuzzer
// wins.
void SetEnvIfUnset(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

void RemoveSandbox() {
  if (g_env && g_env->sandbox) g_env->sandbox->remove();
}

}  // namespace

void InitEnvironment(AppKind kind) {
  // Later calls return here, so the first call's kind decides the application type for the whole
  // process.
  if (g_env) return;
  g_env = new Environment();  // kept for the life of the process: libFuzzer ends it with exit()
  std::atexit(RemoveSandbox);
  (void)__lsan_default_suppressions;
  SetEnvIfUnset("QT_QPA_PLATFORM", "offscreen");
  g_env->sandbox = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tarvix-fuzz-XXXXXX");
  if (!g_env->sandbox->isValid()) Fail(__FILE__, __LINE__, "cannot create the sandbox directory");
  const QString root = g_env->sandbox->path();
  // The directories must exist before the XDG variables below point at them.
  for (const char* sub : {"config", "cache", "data", "runtime", "work"}) QDir(root).mkpath(sub);
  // The XDG base directory rules require the runtime directory to be usable by its owner only.
  QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/cache"));
  qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));
  qputenv("HOME", QFile::encodeName(root));

  // Static because Qt requires argc and argv to stay valid as long as the application object
  // exists.
  static int argc = 1;
  static char name[] = "tarvix-fuzz";
  static char* argv[] = {name, nullptr};
  if (kind == AppKind::kWidgets) {
    g_env->app = std::make_unique<QApplication>(argc, argv);
  } else {
    g_env->app = std::make_unique<QCoreApplication>(argc, argv);
  }

  base::log::SetStderrEnabled(false);
  base::log::SetLogFile(std::string());
  base::log::SetLogLevel(7);
  tarvixsdk::QueryConfigureService()->UseMemory();
  tarvixsdk::utils::service::GetAnalyticsService()->SetOutputFile(std::string());
  util::time::PinClock(kPinnedClockMs);
}

QString SandboxDir() { return g_env && g_env->sandbox ? g_env->sandbox->path() : QString(); }

void RunPostedEvents() {
  // Several rounds, so events posted while handling an earlier round also run before the next
  // input.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

void Fail(const char* file, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", file, line, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tarvix_fuzz
