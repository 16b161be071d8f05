#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "base/host_api.h"

// Levels: 1 broken contracts and malformed input, 3 failed operations,
// 4 released or missing services, 6 informational traces, 7 verbose (never cut).
namespace base::log {

HOST_API int GetLogLevel();
HOST_API void SetLogLevel(int level);
// Reads TARVIX_LOG_LEVEL; the configuration service may override it later.
HOST_API void InitLogLevelFromEnvironment();
// Sends log output to this file as well as stderr (directories are created). Empty closes it.
HOST_API void SetLogFile(const std::string& path);
// The default file: <cache dir>/tarvix/logs/tarvix-client.log.
HOST_API std::string DefaultLogFilePath();
HOST_API void SetStderrEnabled(bool enabled);

// The host's printer: writes one line to stderr and the log file, then tells the observers.
HOST_API void PrintLog(const char* tag, const char* file, int line, const char* function, int level,
                       const std::string& text);

struct LogRecord {
  std::string tag;
  std::string file;
  int line = 0;
  std::string function;
  int level = 0;
  std::string text;
};
using LogObserver = std::function<void(const LogRecord&)>;
// Observers see every printed record (tests use this); the id removes it again.
HOST_API int AddLogObserver(LogObserver observer);
HOST_API void RemoveLogObserver(int id);

using LogPrinter = void (*)(const char* tag, const char* file, int line, const char* function, int level,
                            const std::string& text);

// One log record; the text is handed to the printer when the record dies.
// Texts longer than 1024 characters are cut unless the level is 7.
struct HOST_API __logwriter {
  __logwriter(int level, const char* file, int line, const char* function, LogPrinter printer);
  ~__logwriter();
  __logwriter(const __logwriter&) = delete;
  __logwriter& operator=(const __logwriter&) = delete;

  template <typename T>
  __logwriter& operator<<(const T& value) {
    stream_ << value;
    return *this;
  }
  __logwriter& operator<<(const char* value) {
    stream_ << (value ? value : "(null)");
    return *this;
  }

  std::ostringstream stream_;
  const char* file_;
  const char* function_;
  int level_;
  int line_;
  std::string tag_;
  LogPrinter printer_;
};

constexpr size_t kMaxLogTextLength = 1024;

// Lets TLOG be one expression, so `if (x) TLOG(1) << ...; else ...` reads as written.
struct __logvoidify {
  void operator&(const __logwriter&) {}
};

}  // namespace base::log

// Builds and prints a log line only when the level is enabled: TLOG(6) << "text " << value;
#define TLOG(level)                                                                               \
  (::base::log::GetLogLevel() < (level))                                                          \
      ? (void)0                                                                                   \
      : ::base::log::__logvoidify() &                                                             \
            ::base::log::__logwriter((level), __FILE__, __LINE__, __func__, &::base::log::PrintLog)

// A broken invariant: logged with file and line at level 1; the caller recovers.
// Evaluates to the condition, so it can guard an early return.
#define HOST_SOFT_ASSERT(cond)                                                  \
  ((cond) ? true                                                                \
          : (::base::log::GetLogLevel() >= 1                                    \
                 ? (void)(::base::log::__logwriter(1, __FILE__, __LINE__,       \
                                                   __func__,                    \
                                                   &::base::log::PrintLog)      \
                          << "assertion failed: " #cond)                        \
                 : (void)0,                                                     \
             false))
