// The schedule form's time lists, per call: the start-time list of one day and the end-time
// selector's data (its days and slots, published as the pop-up binds them), in a zone without
// offset changes, on a daylight-saving change day, and with a fixed offset.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <cstdint>
#include <string>

#include "base/log/log.h"
#include "base/variant/variant.h"
#include "schedule_meeting/viewmodel/schedule_end_time_selector_view_model.h"
#include "schedule_meeting/viewmodel/schedule_time_list_builder.h"

namespace {

using base::variant::Variant;
using schedule_meeting::ScheduleEndTimeSelectorViewModel;
using schedule_meeting::ScheduleTimeListBuilder;
using schedule_meeting::ScheduleTimeZoneRule;

struct Setting {
  const char* name;
  const char* zone;  // empty: the fixed offset below
  int32_t fixed_offset;
  int y, m, d;
};

// range(0) indexes this table.
const Setting kSettings[] = {
    {"Asia/Shanghai", "Asia/Shanghai", 0, 2026, 2, 3},
    {"America/New_York change day", "America/New_York", 0, 2026, 3, 8},
    {"fixed +05:45", "", 20700, 2026, 2, 3},
};

int64_t Noon(const Setting& s) {
  const QTimeZone zone = s.zone[0] ? QTimeZone(s.zone) : QTimeZone(s.fixed_offset);
  return QDateTime(QDate(s.y, s.m, s.d), QTime(12, 0), zone).toSecsSinceEpoch();
}

// The form's start-time list: the day's slots as the list of maps it publishes.
void StartTimeList(benchmark::State& state) {
  const Setting& s = kSettings[state.range(0)];
  state.SetLabel(s.name);
  const ScheduleTimeZoneRule zone(s.zone, s.fixed_offset);
  const int64_t begin = Noon(s);
  size_t entries = 0;
  for (auto _ : state) {
    const Variant data = ScheduleTimeListBuilder::MakeStartTimeList(zone, begin);
    entries = data.Get("list").Size();
    benchmark::DoNotOptimize(data);
  }
  state.counters["entries"] = static_cast<double>(entries);
}

// The selector from its creation parameters to its published day list, time list and choice.
void EndTimeSelector(benchmark::State& state) {
  const Setting& s = kSettings[state.range(0)];
  state.SetLabel(s.name);
  // 22:05 the day before, so the selector spans the change day.
  const int64_t begin = Noon(s) - 14 * 3600 + 5 * 60;
  Variant params = Variant::MakeMap();
  params.Set("begin_time", begin);
  params.Set("end_time", begin + 1800);
  params.Set("time_zone_offset", std::to_string(s.fixed_offset / 60));
  params.Set("time_zone_id", s.zone);
  size_t slot_count = 0;
  for (auto _ : state) {
    ScheduleEndTimeSelectorViewModel selector;
    selector.OnNewParams(params);
    slot_count = 0;
    for (const auto& day : selector.days()) slot_count += day.time_slots.size();
    benchmark::DoNotOptimize(selector.chosen_time());
  }
  state.counters["slots"] = static_cast<double>(slot_count);
}

BENCHMARK(StartTimeList)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(EndTimeSelector)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  base::log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
