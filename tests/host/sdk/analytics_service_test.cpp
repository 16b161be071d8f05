#include "sdk/analytics/analytics_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "sdk/analytics/analytics_util.h"
#include "sdk/util/time_util.h"
#include "support/analytics_recorder.h"
#include "support/log_capture.h"

namespace {

using base::variant::Variant;
using tarvixsdk::utils::service::GetAnalyticsService;
namespace analytics = tarvix_common::utils::analytics;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    saved_path_ = GetAnalyticsService()->OutputFile();
    path_ = dir_.filePath("a/events.jsonl").toStdString();
    GetAnalyticsService()->SetOutputFile(path_);
    util::time::PinClock(1717200000250);
  }
  void TearDown() override {
    util::time::UnpinClock();
    GetAnalyticsService()->SetOutputFile(saved_path_);
  }

  std::vector<Variant> ReadLines() {
    std::vector<Variant> lines;
    QFile f(QString::fromStdString(path_));
    if (!f.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : f.readAll().split('\n')) {
      if (line.isEmpty()) continue;
      bool ok = false;
      lines.push_back(Variant::FromJson(line.toStdString(), &ok));
      EXPECT_TRUE(ok) << line.toStdString();
    }
    return lines;
  }

  QTemporaryDir dir_;
  std::string path_;
  std::string saved_path_;
};

TEST_F(AnalyticsTest, EachHelperWritesOneJsonLine) {
  analytics::LogEvent("e#schedule_meeting#all#exposure");
  analytics::LogEventWithProperty("main_view_table_load_action", "cur_item_count", 12);
  analytics::LogEventWith2Properties("schedule_modify_result", "result", 0, "error_msg", "");
  Variant props = Variant::MakeMap();
  props.Set("calendar_type", "ical");
  analytics::LogEventWithProperties("e#schedule_invite#calendar_popup#click", props);

  const std::vector<Variant> lines = ReadLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Get("name").GetString(), "e#schedule_meeting#all#exposure");
  EXPECT_TRUE(lines[0].Get("properties").IsMap());
  EXPECT_EQ(lines[0].Get("properties").Size(), 0u);
  EXPECT_EQ(lines[0].Get("timestamp").GetInt64(), 1717200000250);
  EXPECT_EQ(lines[1].Get("properties").Get("cur_item_count").GetInt32(), 12);
  EXPECT_EQ(lines[2].Get("properties").Get("result").GetInt32(-1), 0);
  EXPECT_TRUE(lines[2].Get("properties").Has("error_msg"));
  EXPECT_EQ(lines[3].Get("properties").Get("calendar_type").GetString(), "ical");
}

TEST_F(AnalyticsTest, ObserversSeeEventsUntilRemoved) {
  std::vector<std::string> seen;
  const int id = GetAnalyticsService()->AddObserver(
      [&seen](const tarvixsdk::AnalyticsEvent& event) { seen.push_back(event.name); });
  analytics::LogEvent("first");
  GetAnalyticsService()->RemoveObserver(id);
  analytics::LogEvent("second");
  EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST_F(AnalyticsTest, RecorderKeepsEventsForAssertions) {
  tarvix_test::AnalyticsRecorder recorder;
  analytics::LogEventWithProperty("velbo_binding", "velbo_binding", "1");
  analytics::LogEventWithProperty("velbo_binding", "velbo_binding", "0");
  EXPECT_EQ(recorder.Count("velbo_binding"), 2);
  EXPECT_EQ(recorder.LastProperties("velbo_binding").Get("velbo_binding").GetString(), "0");
  EXPECT_TRUE(recorder.LastProperties("absent").IsNull());
}

TEST_F(AnalyticsTest, MalformedEventsAreDroppedWithALogLine) {
  tarvix_test::AnalyticsRecorder recorder;
  tarvix_test::LogCapture log(1);
  analytics::LogEvent("");
  analytics::LogEventWithProperties("bad_props", Variant("not a map"));
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_TRUE(ReadLines().empty());
  EXPECT_EQ(log.Count("analytics", 1), 2) << log.Dump();
}

TEST_F(AnalyticsTest, SecretPropertiesAreRedactedInTheFile) {
  tarvix_test::AnalyticsRecorder recorder;
  analytics::LogEventWithProperty("oops", "token", "tok-abc123");
  const std::vector<Variant> lines = ReadLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Get("properties").Get("token").GetString(), "***");
  EXPECT_EQ(recorder.LastProperties("oops").Get("token").GetString(), "tok-abc123");
}

TEST_F(AnalyticsTest, NoFileMeansObserversOnly) {
  GetAnalyticsService()->SetOutputFile("");
  tarvix_test::AnalyticsRecorder recorder;
  analytics::LogEvent("only_observed");
  EXPECT_TRUE(recorder.Has("only_observed"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path_)));
}

}  // namespace
