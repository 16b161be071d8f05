#pragma once

#include <string>

#include <QPixmap>
#include <QRect>
#include <QString>

#include "base/host_api.h"

class QWidget;

// Helpers of the desktop views.
class HOST_API TRQtUiUtil {
 public:
  // Applies the style sheet at path (a resource path such as ":/qss/..." or a file). False, logged
  // at level 3, when it cannot be read; the widget keeps its style then.
  static bool SetupQss(QWidget* widget, const QString& path);
  // The image at path for the screen's pixel ratio: "<name>@2x<.ext>" when the ratio is above 1 and
  // that file exists, else the image itself. A null pixmap (logged at level 3) when neither loads.
  static QPixmap GetHdpiImage(const QString& path, qreal device_pixel_ratio = 0);
  // Registers a module's desktop resources: "<module_dir>/Asset/<module_name>_qt.rcc". The module's
  // extension resources ("<module_name>_extension.rcc") are the module's own to register. A missing
  // file is no error (false, logged at level 6); the same file is registered once.
  static bool LoadQtModuleResource(const std::string& module_dir, const std::string& module_name);
  // Withdraws what LoadQtModuleResource registered for the module (host shutdown).
  static void UnloadQtModuleResource(const std::string& module_dir, const std::string& module_name);
  // The path LoadQtModuleResource looks for.
  static std::string QtModuleResourcePath(const std::string& module_dir, const std::string& module_name);
  // The available geometry of the screen the widget is on (the primary screen without a widget).
  static QRect GetWidgetFitScreenRect(QWidget* widget);
  // Sets a dynamic property read by the style sheets ("font-size" = "font__size--14") and re-polishes.
  static void SetStyleProperty(QWidget* widget, const char* name, const QString& value);
};
