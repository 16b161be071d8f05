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
#include "meeting_service/embedded_meeting_service.h"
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

// The embedded meeting service behind the meeting models. Describing the module keeps it in memory,
// so it touches no stored meetings. The client runs on without it when the store cannot be opened.
std::unique_ptr<meeting_service::EmbeddedMeetingService> StartMeetingService(const ShellOptions& options) {
  meeting_service::MeetingServiceOptions service_options;
  if (!options.describe) {
    service_options.data_dir = options.data_dir.empty() ? meeting_service::MeetingService::DefaultDataDir()
                                                         : QString::fromStdString(options.data_dir);
  }
  std::string error;
  std::unique_ptr<meeting_service::EmbeddedMeetingService> meetings =
      meeting_service::EmbeddedMeetingService::Start(service_options, &error);
  if (!meetings) {
    TLOG(1) << "meeting service not started: " << error;
    std::fprintf(stderr, "tarvix-client: meetings are not available: %s\n", error.c_str());
  }
  return meetings;
}

int Run(const ShellOptions& options) {
  // Settings are read before anything else runs: "log.level" applies from the first line on.
  tarvixsdk::QueryConfigureService();
  auto presenter = std::make_shared<QtFeedbackPresenter>();
  framework::SetFeedbackPresenter(presenter);
  RegisterApplicationModels();
  std::unique_ptr<meeting_service::EmbeddedMeetingService> meetings = StartMeetingService(options);

  int status = 0;
  {
    ModuleHost host;
    std::string error;
    const std::string module_dir = options.module_dir.empty() ? DefaultModuleDirectory() : options.module_dir;
    const ModuleDescriptor& descriptor = ScheduleMeetingModuleDescriptor();
    if (!host.Start(module_dir, descriptor, &error)) {
      std::fprintf(stderr, "tarvix-client: cannot load the %s module: %s\n", descriptor.module_name.c_str(),
                   error.c_str());
      status = kExitFailed;
    } else if (options.describe) {
      // Paths need not be UTF-8: replace what is not rather than fail.
      const std::string json = DescribeModule(descriptor.module_name, host.runtime())
                                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
  meetings.reset();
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
