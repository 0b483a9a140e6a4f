#include "batch_window/beside_report.h"

#include <algorithm>

#include "batch/run_text.h"
#include "batch_window/plan_file.h"
#include "texts/batch_window_texts.h"

std::string BesideReport(std::string_view list, const BesideRun& run) {
  if (run.listLocked) return std::string(FileNameOf(list)) + kListLocked;
  std::string report =
      run.planFile.empty() ? std::string(kNothingWritten) : kPlansWritten + std::string(FileNameOf(run.planFile));
  const BatchResult& result = run.result;
  const std::vector<std::string> summary = SummaryLines(result, Language::English);
  const std::size_t shown = std::min(kShownProblems, result.problems.size());
  if (shown > 0 || !summary.empty()) report += "\n";
  for (std::size_t i = 0; i < shown; ++i)
    report += "\n" + ProblemText(result.problems[i], result.inputName, Language::English);
  const long left = result.counts.problems - static_cast<long>(shown);
  if (left > 0) report += "\n" + std::string(kMoreMessagesBefore) + std::to_string(left) + kMoreMessagesAfter;
  for (const std::string& line : summary) report += "\n" + line;
  return report;
}
