// The client as a person or a script runs it.
#include <algorithm>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#ifdef TARVIX_CLIENT_PATH

namespace {

// exit_code stays -1 when the process times out or doesn't exit normally; on a timeout out and err
// stay empty as well.
struct ClientRun {
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

// Starts the client binary named by TARVIX_CLIENT_PATH, so these tests exist only when that macro
// is defined, and waits up to 120 seconds for it to finish.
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
  // Parsing without exceptions yields a discarded value on bad output, so the is_object check
  // fails and prints the raw output instead of throwing.
  const nlohmann::ordered_json description =
      nlohmann::ordered_json::parse(run.out.toStdString(), nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(description.is_object()) << run.out.toStdString();
  // Keys as printed, in the order things were registered.
  std::vector<std::string> keys;
  // ordered_json keeps keys in the order they were printed, which this comparison relies on.
  for (const auto& item : description.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"module", "module_dir", "build_id", "runtime_factory_registrations",
                                            "extensions", "announced_routes", "controller_routes", "extension_views",
                                            "model_ids", "view_model_ids"}));
  EXPECT_EQ(description["module"], "schedule_meeting");
  EXPECT_EQ(description["runtime_factory_registrations"], 2);
  ASSERT_EQ(description["extensions"].size(), 11u);
  EXPECT_EQ(description["extensions"][0]["extension_id"], "schedule_meeting:extension:schedule_meeting");
  EXPECT_EQ(description["extensions"][10]["extension_id"], "extension:schedule.safe");
  EXPECT_EQ(description["controller_routes"].size(), 6u);
  EXPECT_EQ(description["model_ids"].size(), 4u);
  const std::vector<int32_t> view_model_ids = description["view_model_ids"];
  EXPECT_NE(std::find(view_model_ids.begin(), view_model_ids.end(), 398781794), view_model_ids.end());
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
      // A pixel counts as strongly blue when its blue channel is above 200 and its red below 80;
      // more than 100 such pixels are required.
      if (c.blue() > 200 && c.red() < 80) ++blue;
    }
  }
  EXPECT_GT(blue, 100);
}

TEST(ClientProcessTest, BadUsageExitsWithTwoAndTheUsage) {
  const ClientRun run = RunClient({"--no-such-option"});
  // An unknown option exits with code 2 and puts both the complaint and the usage line on standard
  // error.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(run.err.contains("unknown argument: --no-such-option"));
  EXPECT_TRUE(run.err.contains("usage: tarvix-client"));
}

}  // namespace

#endif
