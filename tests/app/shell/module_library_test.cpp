/*
 * Checks ModuleLibrary::Open's failure kinds using a temporary directory: no module file, a file
 * that is not a shared library, and a real shared library with no Activate entry point. Each case
 * must give its error code and a message naming the problem. ModulePath is where Open looks for
 * the module, so tests place a file there before calling Open. When TARVIX_CLIENT_PATH is defined,
 * the client is also run against the empty directory and must fail with exit code 1.
 */
#include "module_library.h"

#include <link.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvix::shell {
namespace {

// A shared library that is certainly not a module: the zlib this process already uses.
std::string LoadedZlibPath() {
  std::string found;
  // dl_iterate_phdr walks every object loaded into this process. The callback returns 1 to stop at
  // the first one whose name contains "/libz.so"; if none matches, found stays empty.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // dlpi_name is guarded against null before it is turned into a string.
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/libz.so") != std::string::npos) {
          *static_cast<std::string*>(data) = name;
          return 1;
        }
        return 0;
      },
      &found);
  return found;
}

class ModuleLibraryTest : public testing::Test {
 protected:
  QString ModulePath() const { return dir_.filePath(QString::fromStdString(ScheduleMeetingModuleDescriptor().file_name)); }
  std::unique_ptr<ModuleLibrary> Open() {
    return ModuleLibrary::Open(dir_.path().toStdString(), ScheduleMeetingModuleDescriptor(), &error_, &message_);
  }

  // QTemporaryDir starts empty and is removed with the fixture, so every test begins with no
  // module file present.
  QTemporaryDir dir_;
  ModuleLibrary::Error error_ = ModuleLibrary::Error::kNone;
  std::string message_;
};

TEST_F(ModuleLibraryTest, MissingFileIsReportedWithItsPath) {
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, ModuleLibrary::Error::kMissingFile);
  EXPECT_NE(message_.find("module file not found: " + ModulePath().toStdString()), std::string::npos) << message_;
}

TEST_F(ModuleLibraryTest, FileThatIsNotALibraryIsNotLoadable) {
  QFile file(ModulePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Plain text under the module's file name exists on disk but cannot be loaded, which gives
  // kNotLoadable rather than kMissingFile.
  file.write("this is text, not a shared library\n");
  file.close();
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, ModuleLibrary::Error::kNotLoadable);
  EXPECT_NE(message_.find("not a loadable module"), std::string::npos) << message_;
}

TEST_F(ModuleLibraryTest, LibraryWithoutActivateIsNotAModule) {
  const std::string zlib = LoadedZlibPath();
  ASSERT_FALSE(zlib.empty());
  // A copy of zlib under the module's name loads as a library but has no Activate, which gives
  // kNoActivate.
  ASSERT_TRUE(QFile::copy(QString::fromStdString(zlib), ModulePath()));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(error_, ModuleLibrary::Error::kNoActivate);
  EXPECT_NE(message_.find("no Activate entry point"), std::string::npos) << message_;
}

#ifdef TARVIX_CLIENT_PATH
TEST_F(ModuleLibraryTest, ClientSaysWhatFailedAndExitsNonZero) {
  QProcess client;
  // The directory is still empty, so the client cannot find the module.
  client.start(TARVIX_CLIENT_PATH, {"--module-dir", dir_.path(), "--describe"});
  // The client gets up to 120000 ms to exit; a false result means it did not finish in time.
  ASSERT_TRUE(client.waitForFinished(120000));
  EXPECT_EQ(client.exitCode(), 1);
  const QString error = QString::fromLocal8Bit(client.readAllStandardError());
  EXPECT_TRUE(error.contains("cannot load the schedule_meeting module: module file not found")) << error.toStdString();
  // On failure nothing reaches stdout; the reason goes to stderr only.
  EXPECT_TRUE(client.readAllStandardOutput().isEmpty());
}
#endif

}  // namespace
}  // namespace tarvix::shell
