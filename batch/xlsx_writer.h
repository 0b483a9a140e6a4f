#pragma once
// The plans as a workbook (XLSX) with one sheet, written as the rows come so
// that memory stays flat: the header row bold and frozen, figures as numbers
// shown with two decimals (rates as "10.00 %"), the annual taxes on red as in
// the window, and a totals row summing the figures (each sum saved beside its
// formula). A figure without a number (1.#J) is written as its text; input
// cells as text, the list's own amounts as numbers.
//
// Every byte of the archive and of its XML is written here, into `sink`; the
// sheet is compressed by `deflater`, which a front chooses. The same rows give
// the same bytes on every system whose deflater gives the same bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "batch/table_writer.h"
#include "batch/xlsx_parts.h"
#include "zip/zip_writer.h"

class XlsxWriter : public TableWriter {
 public:
  // Writes the fixed parts and starts the sheet.
  XlsxWriter(ZipSink& sink, Deflater& deflater);
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;

  // Writes the totals row and ends the sheet; afterwards, with a deflater that
  // gives its size later, waiting() until Deflated gives it.
  void EndSheet();
  bool waiting() const { return zip_.waiting(); }
  void Deflated(std::uint64_t compressedSize) { zip_.Deflated(compressedSize); }
  // Ends the sheet unless ended and completes the archive. Never fails: a
  // write that failed is the sink's to report.
  bool Finish(std::string& problem) override;

 private:
  void StartCell(int column, CellStyle style);
  void Text(int column, std::string_view text, CellStyle style);
  void Number(int column, double value, CellStyle style);
  void EndRow();
  void Flush();

  ZipWriter zip_;
  std::string sheet_;                  // the sheet's text not yet handed to the archive
  std::vector<std::string> columns_;   // the columns' letters
  std::string rowNumber_;              // the current row's, as text
  std::span<const ResultColumn* const> results_;
  std::vector<double> totals_;
  std::vector<bool> amountCell_;  // for each input cell
  int inputWidth_ = 0;
  bool chinese_ = false;
  bool ended_ = false;
  unsigned row_ = 0;  // rows written
};
