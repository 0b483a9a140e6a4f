#include "plans/plans_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "amount_text/amount_text.h"
#include "batch/cell_amount.h"
#include "spreadsheet/ascii.h"
#include "spreadsheet/cell_names.h"
#include "spreadsheet/shown_width.h"

namespace {

// The formats of the plans' cells, by their places in kFormats.
enum Format : int {
  kPlain,
  kHeader,  // also the totals of the list's own amounts, which are shown as typed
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
    // A fraction shown times 100, as the window shows rates ("10.00 %" for
    // 0.1): a spreadsheet and openpyxl take it as a percentage.
    {.numberFormat = "0.00 %"},
    {.bold = true, .numberFormat = kTwoDecimals},
    {.bold = true, .numberFormat = kTwoDecimals, .fill = kRed},
};

// The sheet's name whatever the header's language: the name a clerk looks for.
constexpr std::string_view kSheetName = "方案";

// A column's width in digits: what its widest cell shows, a bold one a tenth
// wider, and a digit's margin (the sheet adds a few pixels more); a long text
// (a note, an address) no wider than a part of the screen.
constexpr double kBold = 1.1;
constexpr double kMargin = 1;
constexpr double kMaxWidth = 60;
// A list longer than the rows measured: its totals measured as if this many
// times those of the rows measured, so that a longer list's sums still fit
// (a spreadsheet shows a number too wide for its column as "###").
constexpr double kLongerList = 1000;
// A General number shows at most this many characters.
constexpr std::size_t kGeneralCharacters = 11;

// How wide `cell` shows, in digits, its number (or a formula's saved value)
// times `scale`.
double CellWidth(const SheetCell& cell, double scale) {
  const CellFormat& format = kFormats[cell.format];
  std::size_t characters = 0;
  if (cell.kind == SheetCell::Kind::Text) {
    characters = ShownWidth(cell.text);
  } else if (cell.kind != SheetCell::Kind::Empty) {
    const double number = cell.number * scale;
    if (format.numberFormat == kTwoDecimals) {
      characters = FormatAmount(number).size();
    } else if (cell.format == kPercent) {
      characters = FormatPercent(number * 100).size();
    } else {
      char text[32];
      characters = std::min<std::size_t>(static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.15G", number)),
                                         kGeneralCharacters);
    }
  }
  return static_cast<double>(characters) * (format.bold ? kBold : 1);
}

}  // namespace

void PlansWorkbook::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                           bool chinese) {
  results_ = results;
  chinese_ = chinese;
  inputWidth_ = input.size();
  totals_.assign(input.size() + results.size(), 0);
  unshown_.resize(results.size());
  amountCell_.assign(input.size(), false);
  cells_.clear();
  for (std::string_view cell : input) cells_.push_back(SheetCell::Text(cell, kHeader));
  for (const ResultColumn* result : results) cells_.push_back(SheetCell::Text(ResultName(*result, chinese), kHeader));
  cells_.push_back(SheetCell::Text(StatusName(chinese), kHeader));
  rows_ = 1;
  Keep();
}

void PlansWorkbook::AmountCells(std::span<const int> cells) {
  amountCell_.assign(inputWidth_, false);
  for (int cell : cells) amountCell_[static_cast<std::size_t>(cell)] = true;
}

void PlansWorkbook::Convert(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  // Each cell in its place, the row as wide as the header's.
  cells_.resize(cells.size() + results_.size() + 1);
  SheetCell* out = cells_.data();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The list's own amounts as numbers, so that they can be summed too.
    double value;
    if (i < amountCell_.size() && amountCell_[i] && !IsAllBlank(cells[i]) && ReadCellAmount(cells[i], value) &&
        std::isfinite(value)) {
      *out++ = SheetCell::Number(value);
      totals_[i] += value;
    } else {
      *out++ = SheetCell::Text(cells[i]);
    }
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
    // The number the window's text shows, so the sheet shows the same figure;
    // a rate as the fraction it is (10.00 % is 0.1, exactly as 10 / 100 rounds).
    const double shown = ShownAmount(figure);
    if (result.kind == FigureKind::Percent) {
      cell = SheetCell::Number(shown / 100, kPercent);
      continue;
    }
    cell = SheetCell::Number(shown, result.annualTax ? kAnnualTax : kAmount);
    totals_[inputWidth_ + i] += shown;
  }
  *out = SheetCell::Text(status);
}

void PlansWorkbook::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  Convert(cells, plan, status);
  ++rows_;
  if (workbook_) {
    workbook_->Row(cells_);
    return;
  }
  Keep();
  if (kept_.size() <= kMeasuredRows && keptBytes_ < kMeasuredBytes) return;
  TotalsRow();
  Measure(kLongerList);
  Begin();
}

void PlansWorkbook::Keep() {
  std::vector<SheetCell>& row = kept_.emplace_back(cells_);
  keptBytes_ += row.size() * sizeof(SheetCell);
  for (SheetCell& cell : row) {
    if (cell.kind != SheetCell::Kind::Text) continue;
    keptBytes_ += cell.text.size();
    // A deque's strings stay where they are as it grows.
    cell.text = keptTexts_.emplace_back(cell.text);
  }
}

bool PlansWorkbook::TotalsLabelInStatus() const { return inputWidth_ == 0 || amountCell_[0]; }

void PlansWorkbook::TotalsRow() {
  const std::size_t status = inputWidth_ + results_.size();
  sums_.assign(status, std::string());
  cells_.assign(status + 1, SheetCell{});
  cells_[TotalsLabelInStatus() ? status : 0] = SheetCell::Text(chinese_ ? "合计" : "Total", kHeader);
  for (std::size_t column = 0; column < status; ++column) {
    const bool input = column < inputWidth_;
    if (input ? !amountCell_[column] : !results_[column - inputWidth_]->totalled) continue;
    const int format = input ? kHeader : results_[column - inputWidth_]->annualTax ? kTotalTax : kTotalAmount;
    SheetCell& cell = cells_[column];
    if (rows_ <= 1) {  // no rows to sum
      cell = SheetCell::Number(0, format);
      continue;
    }
    const std::string letters = ColumnLetters(column);
    std::string& sum = sums_[column];
    sum = "SUM(" + letters + "2";
    if (rows_ > 2) sum += ":" + letters + std::to_string(rows_);
    sum += ")";
    // A sum beyond a double has no number to keep: the reader works it out.
    cell = SheetCell::Formula(sum, format, totals_[column]);
  }
}

void PlansWorkbook::Measure(double longer) {
  measured_.assign(cells_.size(), 0);
  for (const std::vector<SheetCell>& row : kept_)
    for (std::size_t column = 0; column < row.size() && column < measured_.size(); ++column)
      measured_[column] = std::max(measured_[column], CellWidth(row[column], 1));
  for (std::size_t column = 0; column < cells_.size(); ++column)
    measured_[column] = std::max(measured_[column], CellWidth(cells_[column], longer));
}

void PlansWorkbook::Begin() {
  widths_.clear();
  for (std::size_t column = 0; column < measured_.size(); ++column) {
    const int at = static_cast<int>(column);
    widths_.push_back({at, at, std::min(measured_[column] + kMargin, kMaxWidth)});
  }
  // The header row frozen, and the first column too when it is one of the
  // list's own (a name), so that each row's figures stay beside it.
  const bool ownFirst = inputWidth_ > 0 && !amountCell_[0];
  const SheetLayout layout{.name = kSheetName,
                           .widths = widths_,
                           .frozenAt = CellPlace{1, ownFirst ? 1 : 0},
                           .print = {.landscape = true, .fitToWidth = true, .repeatedRows = 1}};
  workbook_.emplace(sink_, deflater_, layout, kFormats);
  for (const std::vector<SheetCell>& row : kept_) workbook_->Row(row);
  kept_.clear();
  keptTexts_.clear();
  keptBytes_ = 0;
}

void PlansWorkbook::EndSheet() {
  if (ended_) return;
  ended_ = true;
  TotalsRow();
  if (!workbook_) {
    Measure(1);
    Begin();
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
