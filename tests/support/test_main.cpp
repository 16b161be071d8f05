// The main of every test program: a headless QApplication, private XDG directories so no
// test reads or writes the user's files, and quiet logging unless TARVIX_TEST_LOG is set.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "base/scope_singleton.h"

// Defined in lsan_suppressions.cpp; referenced here so the linker keeps that object
// (members of a static library are linked only when something refers to them).
extern "C" const char* __lsan_default_suppressions();

namespace {

void SetEnvIfUnset(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
  SetEnvIfUnset("QT_QPA_PLATFORM", "offscreen");
  SetEnvIfUnset("QT_QUICK_BACKEND", "software");
  SetEnvIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");

  // Created before anything reads QStandardPaths; removed when the program ends.
  QTemporaryDir sandbox(QDir::tempPath() + "/tarvix-test-XXXXXX");
  if (!sandbox.isValid()) {
    std::fprintf(stderr, "cannot create the test sandbox directory\n");
    return 2;
  }
  const QString root = sandbox.path();
  for (const char* sub : {"config", "cache", "data", "runtime"}) QDir(root).mkpath(sub);
  QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(root + "/cache"));
  qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
  SetEnvIfUnset("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime"));

  const bool verbose = !qEnvironmentVariableIsEmpty("TARVIX_TEST_LOG");
  base::log::SetStderrEnabled(verbose);
  base::log::InitLogLevelFromEnvironment();
  if (verbose) std::fprintf(stderr, "leak suppressions:\n%s", __lsan_default_suppressions());

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  testing::InitGoogleMock(&argc, argv);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
    // What the host does at shutdown, so singletons do not show up as leaks.
    base::RunScopeSingletonDeleters();
  }
  return result;
}
