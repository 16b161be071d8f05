/*
 * Checks the TLOG macro and the code around it. Messages at levels 1 to 6 are cut to 1024
 * characters, and messages above the current level are never formatted. Observers receive the
 * source location, the level and an empty tag, and a removed observer is not called again even
 * while another thread logs. The level can also come from TARVIX_LOG_LEVEL, and a log file
 * receives the lines. LogTest saves the global level in SetUp and restores it in TearDown.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <gtest/gtest.h>

#include "base/log/log.h"
#include "support/log_capture.h"

namespace {

using tarvix_test::LogCapture;

// Restores the level whatever a test sets.
class LogTest : public testing::Test {
 protected:
  void SetUp() override { saved_level_ = base::log::GetLogLevel(); }
  void TearDown() override { base::log::SetLogLevel(saved_level_); }
  int saved_level_ = 0;
};

struct CutCase {
  int level;
  size_t expected_length;
};

// Gives parameterised test names a readable level instead of raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << "level " << c.level; }

class LogCutTest : public LogTest, public testing::WithParamInterface<CutCase> {};

TEST_P(LogCutTest, LongTextIsCutBelowLevelSeven) {
  LogCapture capture(0);
  base::log::SetLogLevel(7);
  const std::string text(2000, 'x');
  const std::string marker = "marker:";
  // The marker adds 7 characters, so the full text is 2007 long: level 7 keeps all of it, while
  // levels 1 and 6 keep the first 1024.
  TLOG(GetParam().level) << marker << text;
  auto records = capture.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, GetParam().level);
  EXPECT_EQ(records[0].text.size(), GetParam().expected_length);
  EXPECT_EQ(records[0].text, (marker + text).substr(0, GetParam().expected_length));
}

INSTANTIATE_TEST_SUITE_P(Levels, LogCutTest,
                         testing::Values(CutCase{1, 1024}, CutCase{6, 1024}, CutCase{7, 2007}));

// A text of exactly 1024 characters is at the limit and is kept whole.
TEST_F(LogTest, ExactlyTheLimitIsKept) {
  LogCapture capture(0);
  base::log::SetLogLevel(6);
  TLOG(6) << std::string(1024, 'y');
  ASSERT_EQ(capture.Records().size(), 1u);
  EXPECT_EQ(capture.Records()[0].text.size(), 1024u);
}

// Counts how often it is formatted, which shows whether a TLOG line's stream expression was
// evaluated at all.
struct SideEffect {
  int* built;
};
std::ostream& operator<<(std::ostream& out, const SideEffect& s) {
  ++*s.built;
  return out << "built";
}

TEST_F(LogTest, NothingIsBuiltAboveTheLevel) {
  LogCapture capture(0);
  int built = 0;
  // A message passes only if its level is at most the current level, so at level 0 even level 1 is
  // dropped.
  base::log::SetLogLevel(0);
  TLOG(1) << SideEffect{&built};
  TLOG(6) << SideEffect{&built};
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(capture.Records().empty());

  base::log::SetLogLevel(6);
  TLOG(7) << SideEffect{&built};
  EXPECT_EQ(built, 0);
  TLOG(6) << SideEffect{&built};
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(capture.Contains("built", 6));
}

TEST_F(LogTest, ObserverSeesSourceLocationAndEmptyTag) {
  LogCapture capture(6);
  // Names the next line, where the TLOG call is.
  const int line = __LINE__ + 1;
  // A null const char* is written as "(null)".
  TLOG(3) << "failed op " << 42 << ' ' << std::string("done") << ' ' << static_cast<const char*>(nullptr);
  auto records = capture.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "failed op 42 done (null)");
  EXPECT_EQ(records[0].line, line);
  EXPECT_NE(records[0].file.find("log_test.cpp"), std::string::npos);
  EXPECT_NE(records[0].function.find("TestBody"), std::string::npos);
  EXPECT_EQ(records[0].tag, "");
  EXPECT_EQ(records[0].level, 3);
}

TEST_F(LogTest, SoftAssertLogsAndRecovers) {
  LogCapture capture(1);
  int x = 1;
  // HOST_SOFT_ASSERT returns the condition's value. A failure logs the expression text at level 1.
  EXPECT_TRUE(HOST_SOFT_ASSERT(x == 1));
  EXPECT_FALSE(capture.Contains("assertion failed"));
  EXPECT_FALSE(HOST_SOFT_ASSERT(x == 2));
  EXPECT_TRUE(capture.Contains("assertion failed: x == 2", 1));

  capture.Clear();
  base::log::SetLogLevel(0);
  // At level 0 a failed assert still returns false but logs nothing.
  EXPECT_FALSE(HOST_SOFT_ASSERT(x == 3));
  EXPECT_TRUE(capture.Records().empty());
}

TEST_F(LogTest, RemovedObserverIsNeverCalledAgain) {
  base::log::SetLogLevel(6);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) TLOG(6) << "from worker";
  });
  // A slow observer ahead of the others widens the window between a print on the
  // worker picking up the observer list and calling the observers in it.
  const std::thread::id main_thread = std::this_thread::get_id();
  // The slow observer sleeps only on the worker thread.
  const int slow = base::log::AddLogObserver([main_thread](const base::log::LogRecord&) {
    if (std::this_thread::get_id() != main_thread) std::this_thread::sleep_for(std::chrono::microseconds(500));
  });
  std::atomic<int> late_calls{0};
  for (int i = 0; i < 50; ++i) {
    auto removed = std::make_shared<std::atomic<bool>>(false);
    // removed is set only after RemoveLogObserver returns, so any call counted here came after
    // removal.
    const int id = base::log::AddLogObserver([removed, &late_calls](const base::log::LogRecord&) {
      if (*removed) ++late_calls;
    });
    std::this_thread::yield();
    base::log::RemoveLogObserver(id);
    *removed = true;
  }
  stop = true;
  writer.join();
  base::log::RemoveLogObserver(slow);
  // Across 50 add-and-remove rounds, no observer may run once its removal has returned.
  EXPECT_EQ(late_calls, 0);
}

TEST_F(LogTest, LevelFromEnvironmentAcceptsOnlyValidLevels) {
  struct Case {
    const char* value;
    int expected;
  };
  // Only a whole number in range is used; 8, -1, "4x" and empty text leave the level already set,
  // which is 5.
  for (const Case& c : {Case{"3", 3}, Case{"7", 7}, Case{"8", 5}, Case{"-1", 5}, Case{"4x", 5}, Case{"", 5}}) {
    base::log::SetLogLevel(5);
    qputenv("TARVIX_LOG_LEVEL", c.value);
    base::log::InitLogLevelFromEnvironment();
    EXPECT_EQ(base::log::GetLogLevel(), c.expected) << "value '" << c.value << "'";
  }
  qunsetenv("TARVIX_LOG_LEVEL");
}

TEST_F(LogTest, LogFileReceivesLines) {
  // The path is built under XDG_CACHE_HOME, inside the subdirectories logtest/sub.
  const std::string path = qEnvironmentVariable("XDG_CACHE_HOME").toStdString() + "/logtest/sub/test.log";
  base::log::SetLogFile(path);
  base::log::SetLogLevel(6);
  TLOG(6) << "to the file";
  base::log::SetLogFile("");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  EXPECT_TRUE(content.contains("to the file"));
  // Each line carries the level in brackets, then the source file name and line.
  EXPECT_TRUE(content.contains("[6] log_test.cpp:"));
  // The file must not be readable by group or others.
  EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

}  // namespace
