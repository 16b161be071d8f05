#include "client_application.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "application_models.h"
#include "base/log/log.h"
#include "base/scope_singleton.h"
#include "framework/feedback/feedback_presenter.h"
#include "home_window.h"
#include "module_description.h"
#include "module_host.h"
#include "sdk/configure/configure_service.h"
#include "shell_options.h"
#include "ui/feedback/qt_feedback_presenter.h"

namespace tarvix::shell {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool WriteScreenshot(HomeWindow* window, const std::string& file) {
  window->show();
  // Let layouts and style sheets settle before rendering.
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  if (image.isNull() || !image.save(QString::fromStdString(file), "PNG")) {
    std::fprintf(stderr, "tarvix-client: cannot write the screenshot to %s\n", file.c_str());
    return false;
  }
  TLOG(6) << "screenshot written to " << file;
  return true;
}

int Run(const ShellOptions& options) {
  tarvixsdk::QueryConfigureService();
  auto presenter = std::make_shared<QtFeedbackPresenter>();
  framework::SetFeedbackPresenter(presenter);
  RegisterApplicationModels();

  int status = 0;
  {
    ModuleHost host;
    std::string error;
    const std::string module_dir = options.module_dir.empty() ? DefaultModuleDirectory() : options.module_dir;
    const ModuleSpec& spec = ScheduleMeetingModuleSpec();
    if (!host.Start(module_dir, spec, &error)) {
      std::fprintf(stderr, "tarvix-client: cannot load the %s module: %s\n", spec.module_name.c_str(),
                   error.c_str());
      status = kExitFailed;
    } else if (options.describe) {
      const std::string json = DescribeModule(spec.module_name, host.runtime()).ToString();
      std::fprintf(stdout, "%s\n", json.c_str());
      std::fflush(stdout);
    } else {
      // Destroyed before the module shuts down: its views detach from the module's view models.
      HomeWindow window;
      presenter->SetAnchorWindow(&window);
      window.Build();
      if (!options.screenshot_file.empty()) {
        status = WriteScreenshot(&window, options.screenshot_file) ? 0 : kExitFailed;
      } else {
        window.show();
        status = QApplication::exec();
      }
    }
  }
  UnregisterApplicationModels();
  framework::SetFeedbackPresenter(nullptr);
  return status;
}

}  // namespace

int RunClient(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ShellOptions options;
  std::string error;
  if (!ParseShellOptions(args, &options, &error)) {
    std::fprintf(stderr, "tarvix-client: %s\n%s", error.c_str(), ShellUsage().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fprintf(stdout, "%s", ShellUsage().c_str());
    return 0;
  }
  // Nothing is shown on screen for these: they work without a display.
  if ((options.describe || !options.screenshot_file.empty()) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  base::log::InitLogLevelFromEnvironment();
  base::log::SetLogFile(base::log::DefaultLogFilePath());

  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("tarvix-client");
  const int status = Run(options);
  base::RunScopeSingletonDeleters();
  return status;
}

}  // namespace tarvix::shell
