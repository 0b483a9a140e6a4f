#pragma once
// What a batch run gives every front, as data: the exit status, the counts,
// each problem with its place and its message's parameters, the columns as
// the header row mapped them, how the input was read and what was written.
// The command's text, the page's messages and TalveskBatch.exe's box are
// views of it (run_text.h puts it into the command's words).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/message_text.h"
#include "spreadsheet/text_decoder.h"

// The exit statuses, the same for every front and stable for scripts.
enum class ExitStatus : int {
  Done = 0,      // every row planned, the plans written
  BadInput = 1,  // a problem of the list, or a file that could not be read or written
  BadUsage = 2,  // the command line's, or an output that is the input itself
};

// A problem of a run: a row's, the header's, the input's or the output's.
struct BatchProblem {
  BatchMessage kind;
  long line = 0;       // the list's line (a worksheet's row number); 0 for a problem of no line
  std::string cell = {};    // a worksheet's cell in A1 form; empty for CSV or a problem of no cell
  std::string column = {};  // the header of the column at fault; empty for a problem of no column
  std::vector<MessageParameter> parameters = {};  // the message's others, by name
  bool operator==(const BatchProblem&) const = default;
};

// Hears of each problem as the run finds it, on the thread that plans the
// rows (for a workbook read natively, not the one that started the run).
class ProblemListener {
 public:
  virtual void Problem(const BatchProblem& problem) = 0;

 protected:
  ~ProblemListener() = default;
};

struct BatchCounts {
  long rows = 0;            // rows read after the header, blank ones left out
  long planned = 0;         // rows planned
  long inputWrong = 0;      // of them, with the window's 输入有误 (an income of 0 or less)
  long customRejected = 0;  // of them, whose custom plan was rejected (输入月薪或者奖金错误！)
  long bad = 0;             // rows with a problem
  long unsaved = 0;         // pass-through cells of formulas never saved, passed through empty
  long problems = 0;        // every problem found, those beyond kKeptProblems among them
  bool operator==(const BatchCounts&) const = default;
};

// The year's tax of the planned rows, each row's figure added as the plans
// workbook's totals row adds it (the number its text shows, a figure without
// a number adding nothing), so that the figures equal that row's: the best
// plans' of every planned row; the custom plans' and the extra tax over the
// best plans of the rows whose custom plan was made.
struct PlanTotals {
  double bestTax = 0;
  double customTax = 0;
  double extraTax = 0;
  long customPlans = 0;  // rows whose custom plan was made
  bool operator==(const PlanTotals&) const = default;
};

// A header's column as the run took it.
struct ColumnReport {
  std::size_t place;   // from 1
  std::string header;  // as the list has it
  int input;           // the input column (kInputColumns) it was taken for; -1: passed through
  bool operator==(const ColumnReport&) const = default;
};

// How the input was read.
struct InputRead {
  bool workbook = false;
  Encoding encoding = Encoding::Utf8;  // text: as decoded
  char separator = ',';                // text: between cells
  std::string sheet = {};              // a workbook: the sheet read, by its name
  bool named = false;                  // a workbook: the sheet was asked for by its name
  // A workbook: the sheets before it passed by (their header rows name no
  // pay item, or they are hidden or empty); 0 when it is the first.
  std::size_t passedBy = 0;
  bool operator==(const InputRead&) const = default;
};

// A run keeps this many problems (a list may have a million bad rows); the
// rest are counted, and each reaches the listener as it is found.
inline constexpr std::size_t kKeptProblems = 500;

struct BatchResult {
  ExitStatus status = ExitStatus::Done;
  std::string inputName;  // as the messages name the list
  BatchCounts counts;
  PlanTotals totals;
  std::vector<BatchProblem> problems;  // the first kKeptProblems, in order
  std::vector<ColumnReport> columns;   // each header, once the header row was taken
  // Set once the input was read to its end (the summary's runs); none when
  // it was refused before (a workbook that cannot be read, a file that
  // cannot be opened).
  std::optional<InputRead> read;
  std::string output;    // the plans' name as messages give it; empty: the standard output
  bool written = false;  // the plans were written there, complete
};
