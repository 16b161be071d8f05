/*
 * Static helpers for desktop views: reading style sheets and high-DPI images, registering each
 * module's compiled Qt resource file once, finding the usable screen area for a widget, and
 * restyling after a dynamic property changes. Registered resource paths are kept in a process-wide
 * set, so a path is registered once and unloading only touches paths registered here.
 */
#include "ui/util/tr_qt_ui_util.h"

#include <set>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "base/log/log.h"
#include "sdk/util/file_util.h"

bool TRQtUiUtil::SetupQss(QWidget* widget, const QString& path) {
  if (!widget) {
    TLOG(1) << "no widget to style with " << path.toStdString();
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    TLOG(3) << "style sheet not readable: " << path.toStdString();
    return false;
  }
  // Replaces the widget's whole style sheet with the file read as UTF-8.
  widget->setStyleSheet(QString::fromUtf8(file.readAll()));
  return true;
}

QPixmap TRQtUiUtil::GetHdpiImage(const QString& path, qreal device_pixel_ratio) {
  qreal ratio = device_pixel_ratio;
  // A ratio of zero or below means the application's ratio, or 1.0 with no application object.
  if (ratio <= 0) ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  if (ratio > 1.0) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size());
    const QString hdpi = base + "@2x" + suffix;
    QPixmap pixmap;
    if (QFile::exists(hdpi) && pixmap.load(hdpi)) {
      // Ratio 2.0 makes the @2x image draw at half its pixel size, the logical size of the plain
      // image, whatever the screen ratio above 1 is.
      pixmap.setDevicePixelRatio(2.0);
      return pixmap;
    }
  }
  QPixmap pixmap;
  if (!pixmap.load(path)) {
    TLOG(3) << "image not loadable: " << path.toStdString();
    return QPixmap();
  }
  return pixmap;
}

std::string TRQtUiUtil::QtModuleResourcePath(const std::string& module_dir, const std::string& module_name) {
  return util::file::MakeFilePath(util::file::MakeFilePath(module_dir, "Asset"), module_name + "_qt.rcc");
}

namespace {

std::set<std::string>& RegisteredModuleResources() {
  // Never deleted, so it stays usable during shutdown.
  static auto* registered = new std::set<std::string>();
  return *registered;
}

}  // namespace

bool TRQtUiUtil::LoadQtModuleResource(const std::string& module_dir, const std::string& module_name) {
  if (module_name.empty()) {
    TLOG(1) << "module resource without a module name";
    return false;
  }
  std::set<std::string>& registered = RegisteredModuleResources();
  const std::string path = QtModuleResourcePath(module_dir, module_name);
  // A path already registered returns true without checking the file again.
  if (registered.count(path)) return true;
  if (!util::file::IsFileExist(path)) {
    TLOG(6) << "no desktop resources for " << module_name << " at " << path;
    return false;
  }
  if (!QResource::registerResource(QString::fromStdString(path))) {
    TLOG(3) << "resource file not registered: " << path;
    return false;
  }
  // Recorded only after success, so a failed registration is tried again on the next call.
  registered.insert(path);
  TLOG(6) << "registered desktop resources " << path;
  return true;
}

void TRQtUiUtil::UnloadQtModuleResource(const std::string& module_dir, const std::string& module_name) {
  const std::string path = QtModuleResourcePath(module_dir, module_name);
  // Paths not registered by LoadQtModuleResource are left alone.
  if (RegisteredModuleResources().erase(path) == 0) return;
  QResource::unregisterResource(QString::fromStdString(path));
}

QRect TRQtUiUtil::GetWidgetFitScreenRect(QWidget* widget) {
  QScreen* screen = nullptr;
  // The screen of the widget's native window comes first; a widget whose window has no handle yet
  // uses the screen under its centre, then the primary screen, and an empty rect comes back when
  // there is no screen.
  if (widget && widget->window() && widget->window()->windowHandle()) screen = widget->window()->windowHandle()->screen();
  if (!screen && widget) screen = QGuiApplication::screenAt(widget->mapToGlobal(widget->rect().center()));
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void TRQtUiUtil::SetStyleProperty(QWidget* widget, const char* name, const QString& value) {
  if (!widget || !name) return;
  widget->setProperty(name, value);
  // setProperty alone does not restyle; unpolish and polish make the style re-match selectors that
  // test the property.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}
