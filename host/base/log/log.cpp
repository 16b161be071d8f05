/*
 * Backs the TLOG macro. A __logwriter collects text in a stream and, when destroyed, hands it to
 * PrintLog. PrintLog stamps the text with local time, level, file base name, line and function. It
 * writes the line under one mutex to stderr and the optional log file, then calls the observers
 * from a copy of their map. The level and the stderr switch are atomics read without locks. The
 * sinks live in a heap object that is never freed. A recursive mutex serialises observer calls,
 * and RemoveLogObserver takes it too.
 */
#include "base/log/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include <sys/stat.h>
#include <sys/time.h>

namespace base::log {
namespace {

// Default 6: TLOG prints when the level is at most this, so levels 1 to 6 print and verbose level
// 7 does not.
std::atomic<int> g_level{6};
std::atomic<bool> g_stderr{true};

struct Sinks {
  std::mutex mutex;
  FILE* file = nullptr;
  std::map<int, LogObserver> observers;
  int next_id = 1;
  // Held while observers run, so RemoveLogObserver returns only once its observer can no
  // longer be running. Recursive: an observer may log or remove itself.
  std::recursive_mutex observer_calls;
};

Sinks& GetSinks() {
  static Sinks* sinks = new Sinks();  // lives until exit so late logs from static destructors still work
  return *sinks;
}

void MakeDirs(const std::string& path) {
  // Creates each ancestor directory in turn, skipping a leading slash: for /a/b/c.log it makes /a,
  // then /a/b. Directories that already exist just make mkdir fail quietly, and the last component
  // is never made a directory.
  for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    ::mkdir(path.substr(0, pos).c_str(), 0700);
  }
}

const char* BaseName(const char* file) {
  if (!file) return "";
  const char* slash = std::strrchr(file, '/');
  return slash ? slash + 1 : file;
}

}  // namespace

int GetLogLevel() { return g_level.load(std::memory_order_relaxed); }
void SetLogLevel(int level) { g_level.store(level, std::memory_order_relaxed); }
void SetStderrEnabled(bool enabled) { g_stderr.store(enabled); }

void InitLogLevelFromEnvironment() {
  // Accepts only a whole decimal number in 0..7. "5" sets 5, while "5x", "" or "9" leave the level
  // unchanged.
  if (const char* env = std::getenv("TARVIX_LOG_LEVEL")) {
    char* end = nullptr;
    long level = std::strtol(env, &end, 10);
    if (end != env && *end == '\0' && level >= 0 && level <= 7) SetLogLevel(static_cast<int>(level));
  }
}

std::string DefaultLogFilePath() {
  std::string base;
  // An empty variable counts as unset, so XDG_CACHE_HOME="" falls back to HOME.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.cache";
  } else {
    base = "/tmp";
  }
  return base + "/tarvix/logs/tarvix-client.log";
}

void SetLogFile(const std::string& path) {
  Sinks& sinks = GetSinks();
  std::lock_guard<std::mutex> lock(sinks.mutex);
  // The old file is closed first, so an empty path or a failed open leaves file logging off.
  if (sinks.file) {
    std::fclose(sinks.file);
    sinks.file = nullptr;
  }
  if (path.empty()) return;
  MakeDirs(path);
  sinks.file = std::fopen(path.c_str(), "a");
  // Narrowed to owner read/write only when the open succeeded; the directories were made with
  // 0700.
  if (sinks.file) ::chmod(path.c_str(), 0600);
}

void PrintLog(const char* tag, const char* file, int line, const char* function, int level, const std::string& text) {
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  tm local{};
  ::localtime_r(&tv.tv_sec, &local);
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03ld", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<long>(tv.tv_usec / 1000));

  // Null tag, file or function become empty strings, so observers always receive valid strings.
  LogRecord record{tag ? tag : "", file ? file : "", line, function ? function : "", level, text};
  // Built once, before any lock: "<stamp> [<level>] <basename>:<line> <function>: <text>".
  const std::string out = std::string(stamp) + " [" + std::to_string(level) + "] " + BaseName(file) + ":" +
                          std::to_string(line) + " " + record.function + ": " + text + "\n";
  Sinks& sinks = GetSinks();
  {
    // Both writes share one lock, so lines from different threads do not mix. The file is flushed
    // per line.
    std::lock_guard<std::mutex> lock(sinks.mutex);
    if (g_stderr.load()) std::fputs(out.c_str(), stderr);
    if (sinks.file) {
      std::fputs(out.c_str(), sinks.file);
      std::fflush(sinks.file);
    }
  }
  // Taken before copying the observers. RemoveLogObserver takes it too, so when that returns, no
  // pass holding the removed observer is still running.
  std::lock_guard<std::recursive_mutex> calls(sinks.observer_calls);
  std::map<int, LogObserver> observers;
  {
    std::lock_guard<std::mutex> lock(sinks.mutex);
    // Iterating a copy lets an observer add observers safely. An observer removed by another
    // observer during this pass is still called once from the copy.
    observers = sinks.observers;
  }
  // Outside the sink lock so an observer may log itself.
  for (auto& [id, observer] : observers) observer(record);
}

int AddLogObserver(LogObserver observer) {
  Sinks& sinks = GetSinks();
  std::lock_guard<std::mutex> lock(sinks.mutex);
  // Ids start at 1 and only grow, so an id removed earlier is not handed out again.
  int id = sinks.next_id++;
  sinks.observers[id] = std::move(observer);
  return id;
}

void RemoveLogObserver(int id) {
  Sinks& sinks = GetSinks();
  // Same lock order as PrintLog, observer_calls before mutex. The recursive mutex lets an observer
  // remove itself on its own thread.
  std::lock_guard<std::recursive_mutex> calls(sinks.observer_calls);
  std::lock_guard<std::mutex> lock(sinks.mutex);
  sinks.observers.erase(id);
}

__logwriter::__logwriter(int level, const char* file, int line, const char* function, LogPrinter printer)
    : stream_(std::ios_base::out), file_(file), function_(function), level_(level), line_(line), printer_(printer) {}

__logwriter::~__logwriter() {
  // A writer with no printer drops its text.
  if (!printer_) return;
  std::string text = stream_.str();
  // Level 7 text is kept whole. At any other level, a 1500-byte message prints only its first 1024
  // bytes.
  if (level_ != 7 && text.size() > kMaxLogTextLength) text.resize(kMaxLogTextLength);
  printer_(tag_.c_str(), file_, line_, function_, level_, text);
}

}  // namespace base::log
