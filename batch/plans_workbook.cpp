#include "batch/plans_workbook.h"

#include <algorithm>
#include <cmath>

#include "amount_text/amount_text.h"
#include "batch/cell_amount.h"
#include "spreadsheet/ascii.h"
#include "spreadsheet/cell_names.h"

namespace {

// The formats of the plans' cells, by their places in kFormats.
enum Format : int {
  kPlain,
  kHeader,
  kAmount,
  kAnnualTax,
  kPercent,
  kTotalAmount,
  kTotalTax,
};
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::string_view kTwoDecimals = "0.00";
const CellFormat kFormats[] = {
    {},
    {.bold = true},
    {.numberFormat = kTwoDecimals},
    {.numberFormat = kTwoDecimals, .fill = kRed},
    // The rate times 100 with " %" after it, as the window shows rates.
    {.numberFormat = "0.00\" %\""},
    {.bold = true, .numberFormat = kTwoDecimals},
    {.bold = true, .numberFormat = kTwoDecimals, .fill = kRed},
};

// The header row frozen: the rows scroll below it.
constexpr SheetLayout kLayout{.frozenAt = CellPlace{1, 0}};

}  // namespace

void PlansWorkbook::Begin() {
  if (!workbook_) workbook_.emplace(sink_, deflater_, kLayout, kFormats);
}

void PlansWorkbook::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                           bool chinese) {
  Begin();
  results_ = results;
  chinese_ = chinese;
  totals_.assign(results.size(), 0);
  unshown_.resize(results.size());
  inputWidth_ = input.size();
  amountCell_.assign(input.size(), false);
  cells_.clear();
  for (std::string_view cell : input) cells_.push_back(SheetCell::Text(cell, kHeader));
  for (const ResultColumn* result : results) cells_.push_back(SheetCell::Text(ResultName(*result, chinese), kHeader));
  cells_.push_back(SheetCell::Text(StatusName(chinese), kHeader));
  workbook_->Row(cells_);
}

void PlansWorkbook::AmountCells(std::span<const int> cells) {
  amountCell_.assign(inputWidth_, false);
  for (int cell : cells) amountCell_[static_cast<std::size_t>(cell)] = true;
}

void PlansWorkbook::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  // Each cell in its place, the row as wide as the header's.
  cells_.resize(cells.size() + results_.size() + 1);
  SheetCell* out = cells_.data();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The list's own amounts as numbers, so that they can be summed too.
    double value;
    *out++ = i < amountCell_.size() && amountCell_[i] && !IsAllBlank(cells[i]) && ReadCellAmount(cells[i], value) &&
                     std::isfinite(value)
                 ? SheetCell::Number(value)
                 : SheetCell::Text(cells[i]);
  }
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const ResultColumn& result = *results_[i];
    SheetCell& cell = *out++;
    if (!HasFigure(result, plan)) {
      cell = SheetCell{};
      continue;
    }
    const double figure = FigureOf(result, *plan);
    if (!std::isfinite(figure)) {
      unshown_[i] = result.kind == FigureKind::Amount ? FormatAmount(figure) : FormatPercent(figure);
      cell = SheetCell::Text(unshown_[i]);
      continue;
    }
    // The number the window's text shows, so the sheet shows the same figure.
    const double shown = ShownAmount(figure);
    cell = SheetCell::Number(shown, result.kind == FigureKind::Percent ? kPercent
                                    : result.annualTax                 ? kAnnualTax
                                                                       : kAmount);
    totals_[i] += shown;
  }
  *out = SheetCell::Text(status);
  workbook_->Row(cells_);
}

void PlansWorkbook::EndSheet() {
  if (ended_) return;
  ended_ = true;
  Begin();
  const unsigned rows = workbook_->rows();  // the header's and the plans'
  std::vector<std::string> sums(results_.size());
  cells_.assign(std::max<std::size_t>(inputWidth_ + results_.size(), 1), SheetCell{});
  cells_[0] = SheetCell::Text(chinese_ ? "合计" : "Total", kHeader);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    if (!results_[i]->totalled) continue;
    SheetCell& cell = cells_[inputWidth_ + i];
    const int format = results_[i]->annualTax ? kTotalTax : kTotalAmount;
    if (rows <= 1) {  // no rows to sum
      cell = SheetCell::Number(0, format);
      continue;
    }
    const std::string letters = ColumnLetters(inputWidth_ + i);
    sums[i] = "SUM(" + letters + "2";
    if (rows > 2) sums[i] += ":" + letters + std::to_string(rows);
    sums[i] += ")";
    // A sum beyond a double has no number to keep: the reader works it out.
    cell = SheetCell::Formula(sums[i], format, totals_[i]);
  }
  workbook_->Row(cells_);
  workbook_->EndSheet();
}

bool PlansWorkbook::Finish(std::string& problem) {
  (void)problem;
  EndSheet();
  workbook_->Finish();
  return true;
}
