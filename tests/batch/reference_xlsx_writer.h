#pragma once
// The plans' workbook as libxlsxwriter writes it, the reference that the
// planner's own writer (batch/xlsx_writer.h) is held to: one sheet, rows
// written as they come (its constant-memory mode), the header row bold and
// frozen, figures as numbers shown with two decimals (rates as "10.00 %"), the
// annual taxes on red, and a totals row of the summed figures. A figure
// without a number (1.#J) is written as its text; input cells as text, the
// list's own amounts as numbers.

#include <string>
#include <vector>

#include "batch/table_writer.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class ReferenceXlsxWriter : public TableWriter {
 public:
  // Writes the workbook to `path` when finished.
  explicit ReferenceXlsxWriter(const std::string& path);
  ~ReferenceXlsxWriter() override;
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;
  bool Finish(std::string& problem) override;

 private:
  void Text(int column, std::string_view text, lxw_format* format);
  void Check(int error);

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* amount_ = nullptr;
  lxw_format* red_ = nullptr;
  lxw_format* percent_ = nullptr;
  lxw_format* totalAmount_ = nullptr;
  lxw_format* totalRed_ = nullptr;
  std::span<const ResultColumn* const> results_;
  std::vector<double> totals_;
  std::vector<bool> amountCell_;  // for each input cell
  int inputWidth_ = 0;
  bool chinese_ = false;
  unsigned row_ = 0;
  int error_ = 0;  // the first lxw_error
  std::string text_;  // a NUL-terminated copy of a cell
};
