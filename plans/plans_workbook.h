#pragma once
// The plans as a workbook's cells, laid out as a clerk lays out a sheet: the
// sheet named 方案, the header row bold and frozen (the first column too when
// it is one of the list's own, such as a name), each column as wide as its
// header and its figures show, printed landscape, fitted to the page's width,
// the header row on every page. The input's cells as text but the list's own
// amounts as numbers (so that they can be summed too), each figure as the
// number the window shows, with two decimals (rates as fractions shown
// "10.00 %", so that a formula on them is right), the annual taxes on red as
// in the window, a figure without a number (1.#J) as its text, the status, and
// a totals row summing the list's amounts and the figures (each sum saved
// beside its formula). Encoded a row at a time by the spreadsheet files'
// workbook encoder, into `sink` through `deflater`, which a front chooses.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "batch/table_writer.h"
#include "spreadsheet/workbook_encoder.h"

class PlansWorkbook : public TableWriter {
 public:
  PlansWorkbook(ZipSink& sink, Deflater& deflater) : sink_(sink), deflater_(deflater) {}
  // Keeps the header row; the workbook's parts are written once the columns'
  // widths are known (see Row).
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override;
  // The sheet's columns are written before its rows, and the plans are
  // streamed: the first rows (at most kMeasuredRows, in at most about
  // kMeasuredBytes of memory, their cells and texts) are kept to measure the
  // columns by, then the workbook is begun and every row written as it comes.
  // A list that ends among them is measured whole, its totals too.
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;

  static constexpr std::size_t kMeasuredRows = 100;
  static constexpr std::size_t kMeasuredBytes = 1 << 20;

  // Writes the totals row and ends the sheet; afterwards, with a deflater that
  // gives its size later, waiting() until Deflated gives it.
  void EndSheet();
  bool waiting() const { return workbook_ && workbook_->waiting(); }
  void Deflated(std::uint64_t compressedSize) { workbook_->Deflated(compressedSize); }
  // Ends the sheet unless ended and completes the archive. Never fails: a
  // write that failed is the sink's to report.
  bool Finish(std::string& problem) override;

 private:
  void Convert(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status);
  void Keep();
  void TotalsRow();
  void Measure(double longer);
  void Begin();
  bool TotalsLabelInStatus() const;

  ZipSink& sink_;
  Deflater& deflater_;
  std::optional<WorkbookEncoder> workbook_;  // from the first rows measured on
  std::vector<SheetCell> cells_;             // the row being written
  std::span<const ResultColumn* const> results_;
  std::vector<double> totals_;        // for each column, of the rows so far
  std::vector<std::string> unshown_;  // the texts of a row's figures without a number
  std::vector<std::string> sums_;     // the totals row's formulas
  std::vector<bool> amountCell_;      // for each input cell
  std::size_t inputWidth_ = 0;
  unsigned rows_ = 0;                 // the header's and the plans' so far
  bool chinese_ = false;
  bool ended_ = false;

  // Until the workbook is begun: the rows kept (the header's first), their
  // texts, and each column's width in digits.
  std::vector<std::vector<SheetCell>> kept_;
  std::deque<std::string> keptTexts_;
  std::size_t keptBytes_ = 0;
  std::vector<double> measured_;
  std::vector<ColumnWidth> widths_;
};
