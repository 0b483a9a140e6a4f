#pragma once
// The plans as CSV cells: the input's cells as they stand, each result
// column's figure as the window's text ("60000.00", rates "10.00 %"), the
// status; written by the spreadsheet files' CSV writer.

#include <cstddef>
#include <vector>

#include "amount_text/amount_text.h"
#include "batch/table_writer.h"
#include "spreadsheet/csv_writer.h"

class PlansCsv : public TableWriter {
 public:
  // Into the open file descriptor `fd` (not closed) or a front's `sink`, in
  // pieces of `bufferSize` bytes.
  explicit PlansCsv(int fd, std::size_t bufferSize = CsvWriter::kBufferSize) : csv_(fd, bufferSize) {}
  explicit PlansCsv(ZipSink& sink, std::size_t bufferSize = CsvWriter::kBufferSize) : csv_(sink, bufferSize) {}
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;
  // False with the system's reason for a write to the file descriptor that
  // failed (a sink keeps its own).
  bool Finish(std::string& problem) override;

 private:
  // A row's figure in a result column, decided before its text is written.
  struct Slot {
    std::size_t column;  // the column's place among ResultColumns()
    bool percent;        // a rate, written with " %"
    bool present;        // the column has a figure in this row
    bool quick;          // its text is written from `amount`
    double figure;
    QuickAmount amount;
  };

  CsvWriter csv_;
  std::span<const ResultColumn* const> results_;
  std::vector<Slot> slots_;  // one for each of results_
};
