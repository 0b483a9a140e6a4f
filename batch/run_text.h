#pragma once
// A run's result in the words of the command's standard error, a line each:
// each problem as it stands in a stream of messages ("staff.csv:3: column
// \"wages\": '5k' is not an amount"), and the summary that ends every run
// that read its input. The command writes them; the page and TalveskBatch.exe
// show the same lines, each from the result, not from another's text.

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_result.h"

// The text of `problem` of the list `inputName`, with its place (its cell and
// column) and, when `framed`, what frames it in a stream of messages (its
// file and line, or the program's name); unframed it is what a row's status
// column says. Cannot fail.
std::string ProblemText(const BatchProblem& problem, std::string_view inputName, Language language,
                        bool framed = true);

// The summary of `result`, a line each without its line end: how the input
// was read; the columns taken for pay items and those passed through (once
// the header row was taken); formulas never saved passed through empty (when
// there were any); the rows planned (with the window's two messages counted),
// the bad rows and where the plans went. None when the input was not read.
std::vector<std::string> SummaryLines(const BatchResult& result, Language language);
