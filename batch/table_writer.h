#pragma once
// Where the planned rows go: a CSV text or a workbook.

#include <span>
#include <string>
#include <string_view>

#include "batch/result_columns.h"

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  // The input's header cells, then the result columns' names (Chinese or
  // English), then the status column's.
  virtual void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                      bool chinese) = 0;
  // Which input cells hold amounts (the pay items and custom figures, by
  // index), told once after Header: a writer that keeps numbers as numbers
  // writes those cells as numbers where they read as amounts.
  virtual void AmountCells(std::span<const int> cells) { (void)cells; }
  // One row: the input's cells as they stand, then the figures of `plan`
  // (none when it is null; the custom columns none unless its custom plan was
  // made), then `status`.
  virtual void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) = 0;
  // Completes the output; false with `problem` set when it could not be written.
  virtual bool Finish(std::string& problem) = 0;
};

// Whether `column` has a figure in a row with `plan`.
inline bool HasFigure(const ResultColumn& column, const RowPlan* plan) {
  return plan && (!column.custom || plan->custom == CustomOutcome::Planned);
}

// A result column's header and the status column's, in the list's language.
inline std::string_view ResultName(const ResultColumn& column, bool chinese) {
  return chinese ? column.chinese : column.key;
}
inline std::string_view StatusName(bool chinese) { return chinese ? kStatusChinese : kStatusKey; }
