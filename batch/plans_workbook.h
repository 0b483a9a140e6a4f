#pragma once
// The plans as a workbook's cells: the header row bold and frozen, the input's
// cells as text but the list's own amounts as numbers (so that they can be
// summed too), each figure as the number the window shows, with two decimals
// (rates as "10.00 %"), the annual taxes on red as in the window, a figure
// without a number (1.#J) as its text, the status, and a totals row summing
// the figures (each sum saved beside its formula). Encoded a row at a time by
// the spreadsheet files' workbook encoder, into `sink` through `deflater`,
// which a front chooses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/table_writer.h"
#include "spreadsheet/workbook_encoder.h"

class PlansWorkbook : public TableWriter {
 public:
  PlansWorkbook(ZipSink& sink, Deflater& deflater) : sink_(sink), deflater_(deflater) {}
  // Writes the workbook's parts and starts the sheet with its header row.
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;

  // Writes the totals row and ends the sheet; afterwards, with a deflater that
  // gives its size later, waiting() until Deflated gives it.
  void EndSheet();
  bool waiting() const { return workbook_ && workbook_->waiting(); }
  void Deflated(std::uint64_t compressedSize) { workbook_->Deflated(compressedSize); }
  // Ends the sheet unless ended and completes the archive. Never fails: a
  // write that failed is the sink's to report.
  bool Finish(std::string& problem) override;

 private:
  void Begin();

  ZipSink& sink_;
  Deflater& deflater_;
  std::optional<WorkbookEncoder> workbook_;  // from the header row on
  std::vector<SheetCell> cells_;             // the row being written
  std::span<const ResultColumn* const> results_;
  std::vector<double> totals_;
  std::vector<std::string> unshown_;  // the texts of a row's figures without a number
  std::vector<bool> amountCell_;  // for each input cell
  std::size_t inputWidth_ = 0;
  bool chinese_ = false;
  bool ended_ = false;
};
