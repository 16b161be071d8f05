#pragma once

// What every fuzz target shares: a process set up like the client's, but in a private sandbox,
// and a check that fails the run in a way libFuzzer reports with the input that caused it.

#include <string>

#include <QString>

namespace tarvix_fuzz {

enum class AppKind {
  kCore,     // QCoreApplication: parsers, models and the meeting service
  kWidgets,  // QApplication on the offscreen platform: view models that measure text
};

// Once per process (later calls do nothing): the Qt application, XDG directories in a temporary
// sandbox so nothing reads or writes the user's files, settings in memory, every log line built
// (so formatting runs) but printed nowhere, and the host clock pinned so runs repeat.
void InitEnvironment(AppKind kind);

// The sandbox root (empty before InitEnvironment).
QString SandboxDir();

// Runs events that input posted (queued calls, zero-time timers), so they belong to this input
// and not to the next one.
void RunPostedEvents();

[[noreturn]] void Fail(const char* file, int line, const std::string& what);

}  // namespace tarvix_fuzz

// A broken invariant: prints what and where, then aborts, which libFuzzer reports as a crash.
#define FUZZ_CHECK(cond)                                                        \
  do {                                                                          \
    if (!(cond)) ::tarvix_fuzz::Fail(__FILE__, __LINE__, "check failed: " #cond); \
  } while (0)
