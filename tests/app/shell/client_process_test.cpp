// The client as a person or a script runs it.
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef TARVIX_CLIENT_PATH

namespace {

struct ClientRun {
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

ClientRun RunClient(const QStringList& args) {
  QProcess client;
  client.start(TARVIX_CLIENT_PATH, args);
  ClientRun run;
  if (!client.waitForFinished(120000)) return run;
  run.exit_code = client.exitStatus() == QProcess::NormalExit ? client.exitCode() : -1;
  run.out = client.readAllStandardOutput();
  run.err = client.readAllStandardError();
  return run;
}

TEST(ClientProcessTest, DescribePrintsOneJsonObjectOfTheModule) {
  const ClientRun run = RunClient({"--describe"});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
  ASSERT_TRUE(document.isObject());
  const QJsonObject description = document.object();
  EXPECT_EQ(description["module"].toString(), "schedule_meeting");
  EXPECT_EQ(description["runtime_factory_registrations"].toInt(), 2);
  EXPECT_EQ(description["extensions"].toArray().size(), 11);
  EXPECT_EQ(description["controller_routes"].toArray().size(), 6);
  EXPECT_TRUE(description["model_ids"].isArray());
  EXPECT_TRUE(description["view_model_ids"].toArray().contains(398781794));
}

TEST(ClientProcessTest, ScreenshotWritesAPngOfTheHomeWindow) {
  QTemporaryDir dir;
  const QString file = dir.filePath("home.png");
  const ClientRun run = RunClient({"--screenshot", file});
  ASSERT_EQ(run.exit_code, 0) << run.err.toStdString();
  QImage image;
  ASSERT_TRUE(image.load(file, "PNG"));
  EXPECT_GE(image.width(), 400);
  EXPECT_GE(image.height(), 300);
  // The schedule button's icon is the only strongly blue thing on the page.
  int blue = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 80) ++blue;
    }
  }
  EXPECT_GT(blue, 100);
}

TEST(ClientProcessTest, BadUsageExitsWithTwoAndTheUsage) {
  const ClientRun run = RunClient({"--no-such-option"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.err.contains("unknown argument: --no-such-option"));
  EXPECT_TRUE(run.err.contains("usage: tarvix-client"));
}

}  // namespace

#endif
