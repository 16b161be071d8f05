// A view model's command dispatch through its command table against a hand-written switch, and a
// typed property publish against the untyped SetPropValue, measured in one run. The table at the end
// gives each typed form's time relative to its baseline.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/viewmodel/command_table.h"
#include "framework/viewmodel/view_model.h"

namespace {

using base::variant::Variant;

constexpr int kCommandCount = 12;

// Both view models do the same work per command: the report step and one counter.
class SwitchViewModel : public framework::ViewModel {
 public:
  void Handle(int command, const Variant& args) override {
    if (const Variant* report_id = args.Find("statistics_report_id")) {
      if (report_id->IsString() && !report_id->StringRef().empty()) benchmark::DoNotOptimize(report_id);
    }
    switch (command) {
      case 100: ++counts[0]; break;
      case 101: ++counts[1]; break;
      case 102: ++counts[2]; break;
      case 103: ++counts[3]; break;
      case 104: ++counts[4]; break;
      case 105: ++counts[5]; break;
      case 106: ++counts[6]; break;
      case 107: ++counts[7]; break;
      case 108: ++counts[8]; break;
      case 109: ++counts[9]; break;
      case 110: ++counts[10]; break;
      case 111: ++counts[11]; break;
      default: break;
    }
  }
  int counts[kCommandCount] = {};
};

class TableViewModel : public framework::ViewModel {
 public:
  void Handle(int command, const Variant& args) override {
    framework::DispatchCommand(*this, kCommands, command, args);
  }
  int counts[kCommandCount] = {};

 private:
  template <int kIndex>
  static void Count(TableViewModel& self, const Variant&) {
    ++self.counts[kIndex];
  }
  static const framework::Command<TableViewModel> kCommands[kCommandCount];
};

const framework::Command<TableViewModel> TableViewModel::kCommands[kCommandCount] = {
    {100, Count<0>}, {101, Count<1>}, {102, Count<2>}, {103, Count<3>},  {104, Count<4>},   {105, Count<5>},
    {106, Count<6>}, {107, Count<7>}, {108, Count<8>}, {109, Count<9>}, {110, Count<10>}, {111, Count<11>},
};

// Every command once per iteration; no report id, so no analytics event is sent by either side.
template <typename VM>
void Dispatch(benchmark::State& state) {
  VM view_model;
  Variant args = Variant::MakeMap();
  args.Set("index", 3);
  for (auto _ : state) {
    for (int command = 100; command < 100 + kCommandCount; ++command) view_model.Handle(command, args);
  }
  benchmark::DoNotOptimize(view_model.counts[kCommandCount - 1]);
  state.SetItemsProcessed(state.iterations() * kCommandCount);
}
void BM_Dispatch_Switch(benchmark::State& state) { Dispatch<SwitchViewModel>(state); }
void BM_Dispatch_Table(benchmark::State& state) { Dispatch<TableViewModel>(state); }

constexpr framework::PropertyKey<int64_t> kBeginTime{458426};
constexpr framework::PropertyKey<std::string> kTitle{192163};

void BM_Publish_Untyped(benchmark::State& state) {
  framework::ViewModel view_model;
  int64_t time = 1700000000;
  const std::string title = "Weekly planning";
  for (auto _ : state) {
    view_model.SetPropValue(kBeginTime.id, Variant(++time));
    view_model.SetPropValue(kTitle.id, Variant(title));
  }
}

void BM_Publish_Typed(benchmark::State& state) {
  framework::ViewModel view_model;
  int64_t time = 1700000000;
  const std::string title = "Weekly planning";
  for (auto _ : state) {
    view_model.Publish(kBeginTime, ++time);
    view_model.Publish(kTitle, title);
  }
}

BENCHMARK(BM_Dispatch_Switch);
BENCHMARK(BM_Dispatch_Table);
BENCHMARK(BM_Publish_Untyped);
BENCHMARK(BM_Publish_Typed);

// Prints the usual console output, then each typed form's time relative to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // CPU time: the machines these run on are shared, and wall time mostly measures the neighbours.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::pair<double, int>& cell = times_[run.benchmark_name()];
      cell.first += run.GetAdjustedCPUTime();
      cell.second += 1;
    }
  }
  void PrintRatios() const {
    std::printf("\nCPU time relative to the baseline (same run; 1 or below is no slower)\n");
    Print("dispatch: table / switch", "BM_Dispatch_Table", "BM_Dispatch_Switch");
    Print("publish: typed / untyped", "BM_Publish_Typed", "BM_Publish_Untyped");
  }

 private:
  void Print(const char* label, const char* name, const char* base) const {
    auto value = times_.find(name);
    auto baseline = times_.find(base);
    if (value == times_.end() || baseline == times_.end() || baseline->second.first <= 0) return;
    const double mean = value->second.first / value->second.second;
    const double base_mean = baseline->second.first / baseline->second.second;
    std::printf("%-28s %8.3f\n", label, mean / base_mean);
  }
  // Per benchmark: summed CPU time and the number of repetitions.
  std::map<std::string, std::pair<double, int>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
