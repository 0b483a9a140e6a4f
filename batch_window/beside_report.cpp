/*
 * Builds the text of the message box from a finished run: the outcome first, then the command's
 * messages line by line. Lines before the summary are shown up to kShownProblems and the rest only
 * counted, while the summary is kept whole.
 */
#include "batch_window/beside_report.h"

#include <vector>

#include "batch_window/plan_file.h"
#include "texts/batch_window_texts.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Without a further '\n', `end` is npos and substr takes all that is left. A final '\n' adds
    // no empty line: "a\nb\n" gives two lines.
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Where the run's summary begins: its first line says how the list was read.
bool StartsSummary(std::string_view line) { return line.starts_with("talvesk-batch: read "); }

}  // namespace

std::string BesideReport(std::string_view list, const BesideRun& run) {
  if (run.listLocked) return std::string(FileNameOf(list)) + kListLocked;
  std::string report =
      run.planFile.empty() ? std::string(kNothingWritten) : kPlansWritten + std::string(FileNameOf(run.planFile));
  const std::vector<std::string_view> lines = Lines(run.messages);
  if (!lines.empty()) report += "\n";
  std::size_t problems = 0, left = 0;
  bool summary = false;
  for (const std::string_view line : lines) {
    summary = summary || StartsSummary(line);
    if (!summary && problems == kShownProblems) {
      ++left;
      continue;
    }
    if (!summary) ++problems;
    // The count goes in just before the summary: of 25 problems 20 are shown and `left` is 5.
    // Setting it to 0 keeps the line after the loop, meant for messages without a summary, from
    // repeating it.
    if (summary && left > 0) {
      report += "\n" + std::string(kMoreMessagesBefore) + std::to_string(left) + kMoreMessagesAfter;
      left = 0;
    }
    report += "\n";
    report += line;
  }
  if (left > 0) report += "\n" + std::string(kMoreMessagesBefore) + std::to_string(left) + kMoreMessagesAfter;
  return report;
}
