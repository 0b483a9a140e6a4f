#pragma once
// The batch run between files, as the command and TalveskBatch.exe make it:
// the list read from a descriptor (a file, a pipe, standard input), the plans
// into an output that appears whole or not at all (system/output_file.h).
// Native builds only.

#include <cstdint>
#include <string>

#include "batch/batch_run.h"
#include "system/output_file.h"

// Opens the list `path` (UTF-8) to be read: its descriptor, the caller's to
// close, or -1 with `problem` set (it cannot be opened, and the system's
// reason).
int OpenList(const std::string& path, BatchProblem& problem);

// Whether `kind` is a fault of the output (its file could not be made or
// written), one of the messages the output's problems are told by. Cannot fail.
bool IsOutputFault(BatchMessage kind);

// Hears how far the reading of a list has come, and may stop it: a front's
// progress and its way to cancel.
class ReadWatch {
 public:
  // `done` of the list's `size` bytes have been read (`size` 0 where it is
  // not known: a pipe). False stops the run: the list is refused as a read
  // that failed (a text list with the system's "operation canceled", a
  // workbook with its reader's fault), and nothing is written.
  // Asked on the thread that reads the list, which for a workbook may not be
  // the one that started the run.
  virtual bool Going(std::uint64_t done, std::uint64_t size) = 0;

 protected:
  ~ReadWatch() = default;
};

// Plans the list open as `input` (left open: the caller's) into `output`,
// which it opens, fills with the plans in `options.format` (a workbook's
// sheet deflated on a few threads) and commits only once they are complete
// and may be kept; otherwise the new file goes when `output` does, and a
// target there stays as it was. Problems reach `listener` as they are
// found, and `watch`, when given, hears of each piece read. The result says
// every problem. Cannot fail: every fault is the result's.
BatchResult PlanListFile(const BatchOptions& options, int input, OutputFile& output, ProblemListener* listener,
                         ReadWatch* watch = nullptr);
