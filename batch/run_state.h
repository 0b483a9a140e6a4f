#pragma once
// What a BatchRun holds, for its two sources: batch_run.cpp, and
// read_workbook.cpp (the reading with the build's inflater, native only).
// The run's own header says what each part is for.

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_result.h"
#include "batch/list_sheet.h"
#include "batch/row_planner.h"
#include "spreadsheet/csv_reader.h"
#include "spreadsheet/separator_detection.h"
#include "spreadsheet/text_decoder.h"
#include "spreadsheet/workbook_reader.h"

// The run's problems: the first kept, all counted, each passed on to the
// front's listener as it comes.
class RunProblems final : public ProblemListener {
 public:
  explicit RunProblems(ProblemListener* next) : next_(next) {}
  void Problem(const BatchProblem& problem) override;

  std::vector<BatchProblem> kept;
  long count = 0;

 private:
  ProblemListener* next_;
};

struct RunState {
  RunState(BatchOptions given, TableWriter& plans, ProblemListener* listener)
      : options(std::move(given)),
        problems(listener),
        decoder(options.encoding),
        planner(options, plans, decoder, problems),
        csv(planner),
        separated(csv) {}

  // Refuses the workbook for `problem`; false, which the caller returns.
  bool RefuseWorkbook(const WorkbookProblem& problem);
  // The workbook has been read, its sheet `sheet`.
  void ReadAsWorkbook(std::string sheet);

  const BatchOptions options;
  RunProblems problems;
  TextDecoder decoder;
  RowPlanner planner;
  CsvReader csv;
  SeparatorDetection separated;
  bool workbook = false;                // the list is a workbook
  RandomAccessFile* file = nullptr;     // a workbook's
  ListSheet listSheet;                  // a workbook's sheet, unless one is asked for by its name
  std::optional<WorkbookReader> parts;  // a workbook read part by part
  std::optional<InputRead> read;        // once the list has been read
  bool refused = false, faulted = false, ended = false;
};
