#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "base/log/log.h"

namespace tarvix_test {

// Records every log record printed while it lives. The log level is raised to
// `min_level` for that time (never lowered) and restored afterwards.
class LogCapture {
 public:
  explicit LogCapture(int min_level = 7);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // True when a record at exactly `level` contains `text`; level -1 matches any level.
  bool Contains(const std::string& text, int level = -1) const;
  // How many records contain `text` (any level when level is -1).
  int Count(const std::string& text, int level = -1) const;
  std::vector<base::log::LogRecord> Records() const;
  void Clear();
  // All recorded lines as "[level] text\n", for assertion messages.
  std::string Dump() const;

 private:
  mutable std::mutex mutex_;
  std::vector<base::log::LogRecord> records_;
  int observer_id_ = 0;
  int saved_level_ = 0;
};

}  // namespace tarvix_test
