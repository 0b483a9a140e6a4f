#pragma once
// The planner's work on each row of a staff list: the header row maps the
// columns and starts the output; every other row is read strictly, planned
// and written, or its problems reported.

#include <span>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_result.h"
#include "batch/columns.h"
#include "batch/row_plan.h"
#include "batch/table_writer.h"
#include "spreadsheet/cell_row.h"
#include "spreadsheet/sheet_limits.h"
#include "spreadsheet/text_decoder.h"

class RowPlanner final : public RowSink {
 public:
  // Each problem goes to `problems` as it is found; a bad row's status
  // column says them in the header's language. `decoder` tells which
  // encoding a row's unreadable bytes are not.
  RowPlanner(const BatchOptions& options, TableWriter& writer, const TextDecoder& decoder,
             ProblemListener& problems);

  void Record(const CellRow& record) override;
  void Overlong(long line) override;

  // Reports a missing header row; call once the input has ended.
  void EndOfInput();
  // After the input: whether the output may be kept (a header row was found
  // and, without keepGoing, no row was bad), and whether every row was good.
  bool OutputComplete() const;
  bool InputClean() const { return !fatal_ && counts_.bad == 0; }

  // The rows counted so far (the problems' count is the listener's).
  const BatchCounts& counts() const { return counts_; }
  // The planned rows' year's tax so far.
  const PlanTotals& totals() const { return totals_; }
  // Each header and what it was taken for; empty until the header row was taken.
  std::vector<ColumnReport> Columns() const;

 private:
  void Header(const CellRow& record);
  // Problems of the record as a whole; leaves its cells, as wide as the header, in cells_.
  void CheckRecord(const CellRow& record);
  // The pay items and custom figures of cells_, each bad cell a problem; sets
  // every entry, 0 where its column is absent or its cell bad.
  void ReadEntries(long line, RowEntries& entries);
  // Figures too large for a double (a row's income summed to infinity) make the row bad.
  void CheckFigures(long line, const RowPlan& plan);
  // Counts the pass-through cells of a formula whose value was never saved
  // (they pass through empty).
  void CountUnsaved();
  // With safeCsv, cells_ with every cell a spreadsheet would run as a formula made text.
  void MakeSafe();
  void Problem(BatchProblem problem);
  void Problem(long line, BatchMessage kind, std::vector<MessageParameter> parameters = {});
  // A problem of cell `index` of the row: named by its column, and on a
  // worksheet by its cell in A1 form too (unless `inCell` is false).
  void CellProblem(std::size_t index, long line, BatchMessage kind, std::vector<MessageParameter> parameters,
                   bool inCell = true);
  // A problem that ends the run: nothing more is read.
  void Fatal(long line, BatchMessage kind, std::vector<MessageParameter> parameters = {});
  // Adds `text` to the row's status, after what is there.
  void AddStatus(std::string_view text);

  const BatchOptions& options_;
  const bool sheetLimits_;  // the output is a worksheet: its limits are checked while reading
  const bool safeCsv_;
  TableWriter& writer_;
  const TextDecoder& decoder_;
  ProblemListener& problems_;
  bool headerSeen_ = false;
  bool fatal_ = false;
  BatchCounts counts_;
  PlanTotals totals_;
  long rowProblems_ = 0;  // the row's problems so far
  long written_ = 0;      // rows written, the header's included
  ColumnMap map_{};
  std::vector<std::string> headers_;  // as written, for messages
  std::vector<const ResultColumn*> results_;
  std::vector<std::string_view> cells_;  // the row padded to the header's width
  std::span<const SheetValue> values_;   // a worksheet row's kinds of value
  std::vector<std::string> safe_;        // cells made safe, where cells_ points
  std::string status_;
};
