/*
 * Runs the statistics step that precedes command handlers. Only the report-id rule acts, and only
 * when the argument holds a non-empty string under "statistics_report_id".
 */
#include "framework/viewmodel/command_table.h"

#include "sdk/analytics/analytics_util.h"

namespace framework {

void RunStatistics(Statistics rule, const base::variant::Variant& args) {
  if (rule != Statistics::kReportIdFirst) return;
  if (const base::variant::Variant* report_id = args.Find("statistics_report_id")) {
    if (report_id->IsString() && !report_id->StringRef().empty()) {
      tarvix_common::utils::analytics::LogEvent(report_id->StringRef());
    }
  }
}

}  // namespace framework
