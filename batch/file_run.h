#pragma once
// The batch run between files, as the command and TalveskBatch.exe make it:
// the list read from a descriptor (a file, a pipe, standard input), the plans
// into an output that appears whole or not at all (system/output_file.h).
// Native builds only.

#include <string>

#include "batch/batch_run.h"
#include "system/output_file.h"

// Opens the list `path` (UTF-8) to be read: its descriptor, the caller's to
// close, or -1 with `problem` set (it cannot be opened, and the system's
// reason).
int OpenList(const std::string& path, BatchProblem& problem);

// Plans the list open as `input` (left open: the caller's) into `output`,
// which it opens, fills with the plans in `options.format` (a workbook's
// sheet deflated on a few threads) and commits only once they are complete
// and may be kept; otherwise the new file goes when `output` does, and a
// target there stays as it was. Problems reach `listener` as they are
// found; the result says them all. Cannot fail: every fault is the result's.
BatchResult PlanListFile(const BatchOptions& options, int input, OutputFile& output, ProblemListener* listener);
