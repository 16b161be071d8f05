/*
 * Tests small widget helpers: QFTimer callback timers, TRQtUiUtil style sheet, image and resource
 * loading, BaseDialog with its TitleBar, and CommonComboBox. Timer tests drive the Qt event loop
 * by hand until the timer goes inactive. File-based tests write their inputs into a QTemporaryDir,
 * so each test gets fresh files and nothing is left behind.
 */
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "ui/dialog/base_dialog.h"
#include "ui/dialog/title_bar.h"
#include "ui/util/tr_qt_ui_util.h"
#include "ui/widget/common_combo_box.h"
#include "ui/widget/qf_timer.h"
#include "ui/widget/qf_widget.h"

namespace {

// Spins the event loop until the timer has fired; QFTimer with interval 0 fires on the next turn.
void RunUntilInactive(const QFTimer& timer) {
  // Capped at 1000 turns so a timer that never fires fails the test instead of hanging it.
  for (int i = 0; i < 1000 && timer.IsActive(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TEST(QFTimerTest, RunsRegisteredCallbacksInOrderAndSkipsUnregisteredOnes) {
  QFTimer timer;
  std::vector<int> calls;
  timer.RegisterCallback([&calls]() { calls.push_back(1); });
  // RegisterCallback returns an id for unregistering; a null callback is refused and gets id 0.
  const int second = timer.RegisterCallback([&calls]() { calls.push_back(2); });
  timer.RegisterCallback([&calls]() { calls.push_back(3); });
  EXPECT_EQ(timer.RegisterCallback(nullptr), 0);
  timer.UnregisterCallback(second);
  // A new timer is single-shot, so after one firing it goes inactive and the loop in
  // RunUntilInactive stops.
  EXPECT_TRUE(timer.IsSingleShot());
  timer.Start(0);
  RunUntilInactive(timer);
  // Callback 2 was unregistered, so only 1 and 3 ran, in registration order.
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(QFTimerTest, ACallbackMayDestroyTheTimer) {
  auto timer = std::make_unique<QFTimer>();
  int later_calls = 0;
  QFTimer* raw = timer.get();
  // The first callback deletes the timer and the second must then not run; raw keeps the pointer
  // for Start because timer is reset inside the callback.
  timer->RegisterCallback([&timer]() { timer.reset(); });
  timer->RegisterCallback([&later_calls]() { ++later_calls; });
  raw->Start(0);
  // Loops until the callback has reset the unique_ptr, capped at 1000 turns.
  for (int i = 0; i < 1000 && timer; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(later_calls, 0);
}

TEST(QFTimerTest, IntervalIsInSecondsAndBadIntervalsAreRefused) {
  tarvix_test::LogCapture log;
  QFTimer timer;
  timer.Start(60.0);
  EXPECT_TRUE(timer.IsActive());
  // Start takes seconds: 60.0 s times 1000 gives 60000 ms.
  EXPECT_EQ(timer.IntervalMs(), 60000);
  timer.Stop();
  // A negative interval is refused: the timer stays inactive and the range error is logged.
  timer.Start(-1);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_TRUE(log.Contains("timer interval out of range", 1)) << log.Dump();
}

class TRQtUiUtilTest : public testing::Test {
 protected:
  // Writes raw bytes to a file in the temporary dir and returns its full path; a failed open fails
  // the test.
  QString Write(const QString& name, const QByteArray& content) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }
  // Saves a solid square PNG of size by size pixels, so the loaded width tells which file was
  // picked.
  QString WriteImage(const QString& name, int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(TRQtUiUtilTest, SetupQssAppliesTheSheetAndKeepsTheStyleWhenUnreadable) {
  QFWidget widget;
  const QString path = Write("a.qss", "QWidget { color: #006FFF; }");
  EXPECT_TRUE(TRQtUiUtil::SetupQss(&widget, path));
  EXPECT_EQ(widget.styleSheet(), "QWidget { color: #006FFF; }");
  tarvix_test::LogCapture log;
  // A missing file returns false and leaves the earlier sheet on the widget, logging the read
  // failure.
  EXPECT_FALSE(TRQtUiUtil::SetupQss(&widget, dir_.filePath("missing.qss")));
  EXPECT_EQ(widget.styleSheet(), "QWidget { color: #006FFF; }");
  EXPECT_TRUE(log.Contains("style sheet not readable", 3)) << log.Dump();
  // A null widget is refused.
  EXPECT_FALSE(TRQtUiUtil::SetupQss(nullptr, path));
}

TEST_F(TRQtUiUtilTest, HdpiImagePicksTheDoubleSizeFileOnDenseScreens) {
  const QString normal = WriteImage("icon.png", 16);
  WriteImage("icon@2x.png", 32);
  const QString only_normal = WriteImage("plain.png", 16);
  struct Case {
    QString path;
    qreal ratio;
    int expected_width;
  } cases[] = {{normal, 1.0, 16}, {normal, 2.0, 32}, {only_normal, 2.0, 16}};
  for (const Case& c : cases) {
    const QPixmap pixmap = TRQtUiUtil::GetHdpiImage(c.path, c.ratio);
    EXPECT_EQ(pixmap.width(), c.expected_width) << c.path.toStdString() << " at " << c.ratio;
  }
  tarvix_test::LogCapture log;
  // An unreadable path gives a null pixmap and a log line.
  EXPECT_TRUE(TRQtUiUtil::GetHdpiImage(dir_.filePath("none.png"), 1.0).isNull());
  EXPECT_TRUE(log.Contains("image not loadable", 3));
}

TEST_F(TRQtUiUtilTest, ModuleResourceIsLookedForInTheAssetDirectory) {
  // The path is the base directory, then Asset, then the module name with _qt.rcc appended.
  EXPECT_EQ(TRQtUiUtil::QtModuleResourcePath("/opt/m", "schedule_meeting"), "/opt/m/Asset/schedule_meeting_qt.rcc");
  // No such file exists in the fresh temporary dir, and an empty module name is refused.
  EXPECT_FALSE(TRQtUiUtil::LoadQtModuleResource(dir_.path().toStdString(), "schedule_meeting"));
  EXPECT_FALSE(TRQtUiUtil::LoadQtModuleResource(dir_.path().toStdString(), ""));
  // A file that is not a resource file is refused.
  QDir(dir_.path()).mkpath("Asset");
  Write("Asset/broken_qt.rcc", "not a resource");
  tarvix_test::LogCapture log;
  EXPECT_FALSE(TRQtUiUtil::LoadQtModuleResource(dir_.path().toStdString(), "broken"));
  EXPECT_TRUE(log.Contains("resource file not registered", 3)) << log.Dump();
}

TEST(BaseDialogTest, TitleBarShowsTheTitleAndItsCloseButtonRejects) {
  BaseDialog dialog(nullptr, "schedule_meeting");
  EXPECT_EQ(dialog.module_name(), "schedule_meeting");
  // The dialog is frameless; its own TitleBar stands in for the system one.
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  dialog.SetTitle("Schedule");
  EXPECT_EQ(dialog.GetTitleBar()->title_label()->text(), "Schedule");
  ASSERT_NE(dialog.GetMainWidget(), nullptr);
  EXPECT_EQ(dialog.GetMainWidget()->parentWidget(), &dialog);

  dialog.show();
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  // The close button rejects the dialog, emitting rejected once and hiding it.
  dialog.GetTitleBar()->close_button()->click();
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_FALSE(dialog.isVisible());

  dialog.ShowTitleBar(false);
  EXPECT_FALSE(dialog.IsTitleBarShown());
}

TEST(BaseDialogTest, ReplacedTitleBarKeepsClosingTheDialog) {
  BaseDialog dialog;
  auto* custom = new TitleBar();
  custom->SetTitle("Custom");
  // SetTitleBar reparents the new bar to the dialog and wires its close button to reject.
  dialog.SetTitleBar(custom);
  EXPECT_EQ(dialog.GetTitleBar(), custom);
  EXPECT_EQ(custom->parentWidget(), &dialog);
  dialog.show();
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  custom->close_button()->click();
  EXPECT_EQ(rejected.count(), 1);
}

TEST(CommonComboBoxTest, InitComboxReplacesItemsClampsTheSelectionAndStaysSilent) {
  CommonComboBox combo;
  QSignalSpy changed(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
  // 7 is past the last index of three items, so the selection is clamped to 2; the -1 below stays
  // -1, meaning no selection, and neither call emits currentIndexChanged.
  combo.InitCombox({"UTC", "Europe/Berlin", "Asia/Tokyo"}, 7);
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 2);
  combo.InitCombox({"a"}, -1);
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(changed.count(), 0);
}

TEST(CommonComboBoxTest, DisableTooltipShowsOnlyWhileDisabled) {
  CommonComboBox combo;
  combo.setToolTip("pick one");
  // The disable tooltip replaces the normal one only while the box is disabled, and the normal one
  // comes back on enable.
  combo.SetDisableTooltip("locked on your plan");
  EXPECT_EQ(combo.toolTip(), "pick one");
  combo.setEnabled(false);
  EXPECT_EQ(combo.toolTip(), "locked on your plan");
  combo.setEnabled(true);
  EXPECT_EQ(combo.toolTip(), "pick one");
}

}  // namespace
