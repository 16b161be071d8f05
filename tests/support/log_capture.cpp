/*
 * Collects log records through a log observer while the object lives. Every access to records_,
 * from the observer callback or from a query, takes mutex_.
 */
#include "support/log_capture.h"

namespace tarvix_test {

// saved_level_ is read in the initializer before any change, so the destructor restores the level
// seen at construction.
LogCapture::LogCapture(int min_level) : saved_level_(base::log::GetLogLevel()) {
  if (min_level > saved_level_) base::log::SetLogLevel(min_level);
  observer_id_ = base::log::AddLogObserver([this](const base::log::LogRecord& record) {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.push_back(record);
  });
}

LogCapture::~LogCapture() {
  base::log::RemoveLogObserver(observer_id_);
  base::log::SetLogLevel(saved_level_);
}

int LogCapture::Count(const std::string& text, int level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& record : records_) {
    // A level below zero matches any level; text is a substring match, so an empty text matches
    // every record.
    if ((level < 0 || record.level == level) && record.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

bool LogCapture::Contains(const std::string& text, int level) const { return Count(text, level) > 0; }

std::vector<base::log::LogRecord> LogCapture::Records() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return records_;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.clear();
}

std::string LogCapture::Dump() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string out;
  for (const auto& record : records_) out += "[" + std::to_string(record.level) + "] " + record.text + "\n";
  return out;
}

}  // namespace tarvix_test
