/*
 * Puts a run's result into Chinese text through the batch run's own ProblemText and SummaryLines.
 * BesideReport sets the line on what was written above the text of BesideMessages, while
 * FirstProblem picks a single line from the same two sources.
 */
#include "batch_window/beside_report.h"

#include <algorithm>

#include "batch/run_text.h"
#include "batch_window/plan_file.h"
#include "texts/batch_window_texts.h"

std::string BesideReport(std::string_view list, const BesideRun& run) {
  // Nothing was read from a locked list, so there are no messages worth adding.
  if (run.listLocked) return std::string(FileNameOf(list)) + kListLocked;
  std::string report =
      run.planFile.empty() ? std::string(kNothingWritten) : kPlansWritten + std::string(FileNameOf(run.planFile));
  const std::string messages = BesideMessages(run.result);
  if (!messages.empty()) report += "\n\n" + messages;
  return report;
}

std::string BesideMessages(const BatchResult& result) {
  std::vector<std::string> lines;
  const std::size_t shown = std::min(kShownProblems, result.problems.size());
  for (std::size_t i = 0; i < shown; ++i)
    lines.push_back(ProblemText(result.problems[i], result.inputName, Language::Chinese));
  // Taken from the run's count, not from the size of the vector: 50 counted and 20 shown leave 30.
  // Being signed, a smaller count goes negative and adds no line.
  const long left = result.counts.problems - static_cast<long>(shown);
  if (left > 0) lines.push_back(kMoreMessagesBefore + std::to_string(left) + kMoreMessagesAfter);
  for (std::string& line : SummaryLines(result, Language::Chinese)) lines.push_back(std::move(line));
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string FirstProblem(const BatchResult& result) {
  if (!result.problems.empty()) return ProblemText(result.problems.front(), result.inputName, Language::Chinese);
  const std::vector<std::string> summary = SummaryLines(result, Language::Chinese);
  return summary.empty() ? std::string() : summary.back();
}
