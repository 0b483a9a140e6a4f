#pragma once
// The planner's work on each record of a staff list: the header row maps the
// columns and starts the output; every other row is read strictly, planned
// and written, or reported.

#include <cstdio>
#include <string>
#include <vector>

#include "batch/columns.h"
#include "spreadsheet/csv_reader.h"
#include "batch/row_plan.h"
#include "spreadsheet/sheet_limits.h"
#include "batch/table_writer.h"
#include "spreadsheet/text_decoder.h"

struct BatchSettings {
  std::string inputName;     // as the messages name the input
  bool keepGoing = false;    // write bad rows too, marked in the status column
  bool safeCsv = false;      // cells a spreadsheet would run as formulas written as text
  bool sheetLimits = false;  // the output is a worksheet: its limits are checked while reading
};

class BatchRun : public RowSink {
 public:
  // Problems go to `errors`, one per line: "input:line: what is wrong".
  // `decoder` tells which encoding a row's unreadable bytes are not.
  BatchRun(const BatchSettings& settings, TableWriter& writer, const TextDecoder& decoder, std::FILE* errors);

  void Record(const CellRow& record) override;
  void Overlong(long line) override;

  // After the input: whether the output may be kept (a header row was found
  // and, without keepGoing, no row was bad), and whether any row was bad.
  bool OutputComplete() const;
  bool InputClean() const { return !fatal_ && badRows_ == 0; }
  // Reports a missing header row; call once the input has ended.
  void EndOfInput();
  long rows() const { return rows_; }

  // The run's summary on `errors`, for every run that read its input: how
  // the input was read (`readAs`: "UTF-8, cells separated by comma"), which columns were taken for pay items and
  // which passed through, then the rows planned (with the window's two
  // messages counted), the bad rows, and where the plans went (`output`), or
  // that nothing was written.
  void Summary(std::string_view readAs, std::string_view output, bool written) const;
  // The same for CSV text: its encoding (the decoder's) and `separator`.
  void Summary(char separator, std::string_view output, bool written) const;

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
  void Write(const RowPlan* plan);
  void Problem(long line, std::string_view english, std::string_view chinese);
  // A problem that ends the run: nothing more is read.
  void Fatal(long line, std::string_view english);
  // Where cell `index` of the row is, as a message names it: its column, and on a
  // worksheet its cell in A1 form first.
  std::string Place(std::size_t index, long line, bool chinese) const;
  // Adds `text` to the row's status, after what is there.
  void AddStatus(std::string_view text);

  const BatchSettings& settings_;
  TableWriter& writer_;
  const TextDecoder& decoder_;
  std::FILE* errors_;
  bool headerSeen_ = false;
  bool fatal_ = false;
  long badRows_ = 0;
  long rows_ = 0;
  long planned_ = 0;
  long incomeWrong_ = 0;
  long customRejected_ = 0;
  long unsaved_ = 0;  // pass-through cells of formulas never saved
  long written_ = 0;  // rows written, the header's included
  ColumnMap map_{};
  std::vector<std::string> headers_;  // as written, for messages
  std::vector<const ResultColumn*> results_;
  std::vector<std::string_view> cells_;  // the row padded to the header's width
  std::span<const SheetValue> values_;   // a worksheet row's kinds of value
  std::vector<std::string> safe_;        // cells made safe, where cells_ points
  std::string status_;
};
