// The built module as the client loads it: dlopen, Activate, the registrations it makes, and
// the library's dynamic exports.
#include <dlfcn.h>

#include <string>
#include <vector>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "framework/extension/extension_service.h"
#include "framework/module/module_service.h"
#include "framework/tarvix/module_config.h"
#include "support/recording_host.h"
#include "ui/loader/ui_module_loader_register.h"

namespace {

// TARVIX_MODULE_DIR is a build-time definition naming the directory that holds the built library
// and its Asset folder.
const std::string kModulePath = std::string(TARVIX_MODULE_DIR) + "/libschedule_meeting_module.so";

// Loaded once for the whole program and never unloaded: the host keeps pointers into it.
void* ModuleHandle() {
  // The static is initialised once, so a failed dlopen stays null and every later SetUp fails.
  // RTLD_NOW makes unresolved symbols fail the load itself, and RTLD_LOCAL keeps the module's
  // symbols out of the global namespace.
  static void* handle = dlopen(kModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle;
}

class ModuleLibraryTest : public ::testing::Test {
 protected:
  // Clearing first keeps registrations from earlier tests out of this one. The module name is then
  // bound to the library's directory before any test activates the module.
  void SetUp() override {
    UiModuleLoaderRegister::GetInstance()->Clear();
    ASSERT_NE(ModuleHandle(), nullptr) << dlerror();
    tarvix::SetModuleDirectory("schedule_meeting", TARVIX_MODULE_DIR);
  }
  void TearDown() override {
    UiModuleLoaderRegister::GetInstance()->Clear();
    // Qt keeps registered resource files until they are unregistered, also past its own exit.
    const QString rcc = QString::fromStdString(std::string(TARVIX_MODULE_DIR) + "/Asset/schedule_meeting_extension.rcc");
    // Each call drops one registration and returns false once none is left, so the loop clears
    // however many registrations earlier Activate calls made.
    while (QResource::unregisterResource(rcc)) {
    }
  }

  void Activate() {
    // Looks up the entry point by its unmangled name and calls it as a void function. A failing
    // ASSERT here leaves only this helper, not the calling test.
    auto activate = reinterpret_cast<void (*)()>(dlsym(ModuleHandle(), "Activate"));
    ASSERT_NE(activate, nullptr);
    activate();
  }

  tarvix_test::RecordingHost host_;
};

TEST_F(ModuleLibraryTest, ActivateRegistersFactoryExtensionsFactoryInOrder) {
  Activate();

  framework::module::ModuleService* modules = framework::module::GetModuleService();
  const auto& factories = modules->factory_registrations();
  // Activate must register the runtime factory twice, both times under schedule_meeting.
  ASSERT_EQ(factories.size(), 2u);
  EXPECT_EQ(factories[0].module_name, "schedule_meeting");
  EXPECT_EQ(factories[1].module_name, "schedule_meeting");
  // One runtime however often and through whichever registration the factory runs.
  framework::module::IModuleRuntime* runtime = factories[0].factory();
  ASSERT_NE(runtime, nullptr);
  EXPECT_EQ(factories[0].factory(), runtime);
  EXPECT_EQ(factories[1].factory(), runtime);
  EXPECT_EQ(runtime->GetModuleName(), "schedule_meeting");

  // The eleven contributions in registration order. The home navigation id and both meeting list
  // ids carry the module name as a prefix.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"contributes:app.home_navigation", "schedule_meeting:extension:schedule_meeting"},
      {"contributes:app.meeting_info", "extension:enroll.meeting_info"},
      {"contributes:app.meeting_info", "extension:enrollCount.meeting_info"},
      {"contributes:app.meeting_info", "extension:webinarSetting.meeting_info"},
      {"contributes:app.meeting_info", "extension:enrollQuestion.meeting_info"},
      {"contributes:app.meeting_info", "extension:payorder.meeting_info"},
      {"contributes:home.list_container", "schedule_meeting:extension:schedule_meeting.home_meeting_list"},
      {"contributes:app.home_meeting_info_tab", "schedule_meeting:extension:schedule_meeting.meeting_list_with_tab"},
      {"contributes:app.schedule_meeting", "extension:app.schedule_meeting.promotion_card"},
      {"contributes:app.schedule_meeting", "extension:schedule.advanced"},
      {"contributes:app.schedule_meeting", "extension:schedule.safe"},
  };
  std::vector<std::pair<std::string, std::string>> registered;
  for (const auto& registration : framework::extension::GetExtensionService()->registrations()) {
    // Every registration must name this module; the loop checks each entry.
    EXPECT_EQ(registration.info.module_name, "schedule_meeting");
    registered.emplace_back(registration.contributes_id, registration.info.extension_id);
  }
  EXPECT_EQ(registered, expected);

  // Activate also adds exactly one initializer registration and enters the module into
  // UiModuleLoaderRegister.
  ASSERT_EQ(modules->initializer_registrations().size(), 1u);
  EXPECT_EQ(modules->initializer_registrations()[0].module_name, "schedule_meeting");
  EXPECT_TRUE(UiModuleLoaderRegister::GetInstance()->IsRegistered("schedule_meeting"));
}

TEST_F(ModuleLibraryTest, ActivateStampsTheBuildAndRegistersTheResources) {
  Activate();
  const auto manifest = tarvix::GetModuleConfigByName("schedule_meeting");
  // The build id must be exactly 32 lowercase hexadecimal characters.
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromStdString(manifest->build_id)).hasMatch())
      << manifest->build_id;
  // This resource path exists only once Activate has registered the module's resource file.
  EXPECT_TRUE(QFile::exists(":/images/schedule_meeting/home_icon_book_mousenormal"));
}

// This is not a fixture test, so the library is inspected on disk without being loaded. nm -D
// --defined-only lists the dynamic symbols the library defines, and the wait gives up after 30
// seconds.
TEST(ModuleLibraryExportsTest, OnlyActivateAndDeactivateAreExported) {
  QProcess nm;
  nm.start("nm", {"-D", "--defined-only", QString::fromStdString(kModulePath)});
  ASSERT_TRUE(nm.waitForFinished(30000));
  ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
  QStringList symbols;
  // section(' ', -1) keeps the text after the last space, which is the symbol name: a line
  // "0000000000001a2b T Activate" gives "Activate".
  for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    symbols << line.section(' ', -1);
  }
  // Sorting makes the comparison independent of nm's output order, and any extra exported symbol
  // fails the check.
  symbols.sort();
  EXPECT_EQ(symbols, (QStringList{"Activate", "Deactivate"}));
}

}  // namespace
