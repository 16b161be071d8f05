// The host's QR-code service against the qrencode command-line tool, for the same URL:
// a new code with its centre logo, a cache hit, and one spawn of `qrencode` (no logo).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "sdk/qrcode/generate_qrcode_service.h"
#include "sdk/qrcode/qrcode_image.h"

namespace {

// The one URL all three benchmarks encode, so the host service and the command-line tool are timed
// on identical input.
const std::string kUrl = "https://portal.example.com/j/8812345678?pwd=Ab3dE9xQ&from=share&lang=en";

// Points at main's temporary directory; main sets it before any benchmark runs, and PathIn
// dereferences it.
QTemporaryDir* g_dir = nullptr;

// Both services are given the same "cache" subdirectory, so GenerateWithLogo and CacheHit work in
// one cache location.
std::string PathIn(const char* name) { return g_dir->filePath(QString::fromLatin1(name)).toStdString(); }

void GenerateWithLogo(benchmark::State& state) {
  // Built outside the timed loop, so only GenerateQRCode is measured.
  tarvixsdk::GenerateQRCodeService service(nullptr, PathIn("cache"));
  const std::string logo = tarvixsdk::GenerateQRCodeService::DefaultLogoPath();
  // A missing logo marks the run as errored instead of timing a logo-less code; RatioReporter
  // drops errored runs, so no ratio is printed for it.
  if (!QFileInfo::exists(QString::fromStdString(logo))) {
    state.SkipWithError("centre logo missing from the resource directory");
    return;
  }
  const std::string out = PathIn("host.png");
  for (auto _ : state) {
    // Each iteration writes to the same output path; the first failure ends the run, because a
    // skipped benchmark must leave its loop.
    if (!service.GenerateQRCode(kUrl, out, logo)) {
      state.SkipWithError("generation failed");
      return;
    }
  }
}

void CacheHit(benchmark::State& state) {
  tarvixsdk::GenerateQRCodeService service(nullptr, PathIn("cache"));
  // Turns the callback-based query into a blocking call by pumping the Qt event loop until the
  // callback has fired; if the callback runs inside QueryQRCodeImage, the wait loop is skipped.
  auto query = [&service] {
    std::string path;
    bool answered = false;
    service.QueryQRCodeImage(kUrl, [&](const std::string& p) {
      path = p;
      answered = true;
    });
    while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return path;
  };
  // The first query is made outside the timed loop, so the loop measures only queries the cache
  // can answer; an empty path counts as a failure.
  if (query().empty()) {  // fills the cache
    state.SkipWithError("generation failed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(query());
}

void QrencodeCli(benchmark::State& state) {
  // Level H error correction, 8-bit data, the host's quiet-zone width as the margin and 8-pixel
  // modules, so the tool draws a comparable code.
  const QStringList args = {"-l",
                            "H",
                            "-8",
                            "-m",
                            QString::number(tarvixsdk::qrcode::kQuietZoneModules),
                            "-s",
                            "8",
                            "-o",
                            QString::fromStdString(PathIn("cli.png")),
                            QString::fromStdString(kUrl)};
  for (auto _ : state) {
    // A fresh QProcess per iteration, so every iteration includes a full spawn of the tool.
    QProcess process;
    process.start("qrencode", args);
    // A tool that cannot start makes waitForFinished return false, so a missing install and a
    // non-zero exit are reported the same way.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
      state.SkipWithError("qrencode is not installed or failed");
      return;
    }
  }
}

// Prints the usual console output, then the tool's time relative to each host operation.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps only per-iteration runs without errors; a later run with the same name replaces the
  // earlier one in the map.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }

  // Must be called after RunSpecifiedBenchmarks; a benchmark that did not run reads as 0 and its
  // row is skipped. For example, 2000 µs for the tool and 500 µs for GenerateWithLogo print 4.0.
  void PrintRatios() const {
    auto time = [this](const char* name) {
      auto it = times_.find(name);
      return it == times_.end() ? 0.0 : it->second;
    };
    const double cli = time("QrencodeCli");
    std::printf("\nqrencode command line relative to the host (same run; above 1 means the host is faster)\n");
    for (const char* host : {"GenerateWithLogo", "CacheHit"}) {
      if (cli > 0 && time(host) > 0) std::printf("  QrencodeCli / %-16s %10.1f\n", host, cli / time(host));
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  base::log::SetLogLevel(3);  // the per-call traces would be measured too
  // Lives until main returns, which outlasts every benchmark that uses g_dir.
  QTemporaryDir dir;
  if (!dir.isValid()) {
    std::fprintf(stderr, "cannot create a temporary directory\n");
    return 1;
  }
  g_dir = &dir;

  benchmark::RegisterBenchmark("GenerateWithLogo", GenerateWithLogo)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("CacheHit", CacheHit)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("QrencodeCli", QrencodeCli)->Unit(benchmark::kMicrosecond);
  // Parses flags such as a filter after registration; filtered-out benchmarks produce no ratio
  // row.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
