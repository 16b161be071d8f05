#pragma once

#include <vector>

#include "base/host_api.h"
#include "base/variant/variant.h"

namespace framework {

// What runs before a command's handler.
enum class Statistics {
  kNone,
  // The argument's string "statistics_report_id", when present and not empty, is logged as an
  // analytics event first.
  kReportIdFirst,
};

// One row of a view model's command table: the id, the handler and the statistics rule, declared
// once. Handlers are captureless lambdas or free functions taking the view model, so a table can be
// a static constexpr array inside the class (where private members are reachable).
template <typename VM>
struct Command {
  int id;
  void (*handler)(VM& self, const base::variant::Variant& args);
  Statistics statistics = Statistics::kReportIdFirst;
};

// A named (string) command an extension sends to a view model; the handler may fill a reply.
template <typename VM>
struct ExtensionCommand {
  const char* name;
  void (*handler)(VM& self, const base::variant::Variant& args, base::variant::Variant* reply);
};

// The shared statistics step.
HOST_API void RunStatistics(Statistics rule, const base::variant::Variant& args);

// Runs the statistics step and the handler of command. Unknown ids still get the report step (the
// view reports its clicks whatever the view model does with them) and are otherwise ignored.
// Returns whether a row matched.
template <typename VM, size_t N>
bool DispatchCommand(VM& self, const Command<VM> (&table)[N], int command, const base::variant::Variant& args) {
  for (const Command<VM>& row : table) {
    if (row.id != command) continue;
    RunStatistics(row.statistics, args);
    row.handler(self, args);
    return true;
  }
  RunStatistics(Statistics::kReportIdFirst, args);
  return false;
}

template <typename VM, size_t N>
std::vector<int> CommandIdsOf(const Command<VM> (&table)[N]) {
  std::vector<int> ids;
  ids.reserve(N);
  for (const Command<VM>& row : table) ids.push_back(row.id);
  return ids;
}

}  // namespace framework
