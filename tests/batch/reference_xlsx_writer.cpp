#include "tests/batch/reference_xlsx_writer.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "amount_text/amount_text.h"
#include "spreadsheet/ascii.h"
#include "batch/cell_amount.h"

namespace {
constexpr char kAmountFormat[] = "0.00";
constexpr char kPercentFormat[] = "0.00\" %\"";

// The library reports its failures on the standard error itself, in words of
// its own ("[ERROR] ..."); the planner reports each once, naming the file, so
// the library's standard error goes nowhere while it writes the file.
class LibraryQuiet {
 public:
  LibraryQuiet() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  ~LibraryQuiet() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  LibraryQuiet(const LibraryQuiet&) = delete;
  LibraryQuiet& operator=(const LibraryQuiet&) = delete;

 private:
  int saved_;
};
}  // namespace

ReferenceXlsxWriter::ReferenceXlsxWriter(const std::string& path) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // each row goes to disk as it is finished
  options.use_zip64 = LXW_TRUE;        // a million rows exceed the plain zip sizes
  workbook_ = workbook_new_opt(path.c_str(), &options);
  if (!workbook_) {
    error_ = LXW_ERROR_CREATING_XLSX_FILE;
    return;
  }
  sheet_ = workbook_add_worksheet(workbook_, nullptr);
  bold_ = workbook_add_format(workbook_);
  format_set_bold(bold_);
  amount_ = workbook_add_format(workbook_);
  format_set_num_format(amount_, kAmountFormat);
  red_ = workbook_add_format(workbook_);
  format_set_num_format(red_, kAmountFormat);
  format_set_bg_color(red_, LXW_COLOR_RED);
  percent_ = workbook_add_format(workbook_);
  format_set_num_format(percent_, kPercentFormat);
  totalAmount_ = workbook_add_format(workbook_);
  format_set_num_format(totalAmount_, kAmountFormat);
  format_set_bold(totalAmount_);
  totalRed_ = workbook_add_format(workbook_);
  format_set_num_format(totalRed_, kAmountFormat);
  format_set_bg_color(totalRed_, LXW_COLOR_RED);
  format_set_bold(totalRed_);
  worksheet_freeze_panes(sheet_, 1, 0);
}

ReferenceXlsxWriter::~ReferenceXlsxWriter() {
  // Never finished: the file must not be written, but the workbook's memory is
  // freed only by closing it; the caller removes the file.
  if (!workbook_) return;
  const LibraryQuiet quiet;
  workbook_close(workbook_);
}

void ReferenceXlsxWriter::Check(int error) {
  if (error != LXW_NO_ERROR && error_ == 0) error_ = error;
}

void ReferenceXlsxWriter::Text(int column, std::string_view text, lxw_format* format) {
  if (text.empty() || !sheet_) return;
  text_.assign(text);
  Check(worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(column), text_.c_str(), format));
}

void ReferenceXlsxWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                        bool chinese) {
  results_ = results;
  chinese_ = chinese;
  totals_.assign(results.size(), 0);
  inputWidth_ = static_cast<int>(input.size());
  amountCell_.assign(input.size(), false);
  int column = 0;
  for (std::string_view cell : input) Text(column++, cell, bold_);
  for (const ResultColumn* result : results) Text(column++, chinese ? result->chinese : result->key, bold_);
  Text(column, chinese ? kStatusChinese : kStatusKey, bold_);
  ++row_;
}

void ReferenceXlsxWriter::AmountCells(std::span<const int> cells) {
  amountCell_.assign(static_cast<std::size_t>(inputWidth_), false);
  for (int cell : cells) amountCell_[static_cast<std::size_t>(cell)] = true;
}

void ReferenceXlsxWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  if (!sheet_) return;
  int column = 0;
  for (std::string_view cell : cells) {
    // The list's own amounts as numbers, so that they can be summed too.
    double value;
    if (amountCell_[static_cast<std::size_t>(column)] && !IsAllBlank(cell) && ReadCellAmount(cell, value) &&
        std::isfinite(value))
      Check(worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), value, nullptr));
    else
      Text(column, cell, nullptr);
    ++column;
  }
  for (std::size_t i = 0; i < results_.size(); ++i, ++column) {
    const ResultColumn& result = *results_[i];
    if (!HasFigure(result, plan)) continue;
    const double figure = FigureOf(result, *plan);
    if (!std::isfinite(figure)) {
      Text(column, result.kind == FigureKind::Amount ? FormatAmount(figure) : FormatPercent(figure), nullptr);
      continue;
    }
    // The number the window's text shows, so the sheet shows the same figure.
    const double shown = ShownAmount(figure);
    lxw_format* format = result.kind == FigureKind::Percent ? percent_ : result.annualTax ? red_ : amount_;
    Check(worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), shown, format));
    totals_[i] += shown;
  }
  Text(column, status, nullptr);
  ++row_;
}

bool ReferenceXlsxWriter::Finish(std::string& problem) {
  if (sheet_ && error_ == 0) {
    Text(0, chinese_ ? "合计" : "Total", bold_);
    char range[LXW_MAX_CELL_RANGE_LENGTH];
    for (std::size_t i = 0; i < results_.size(); ++i) {
      if (!results_[i]->totalled) continue;
      const auto column = static_cast<lxw_col_t>(inputWidth_ + static_cast<int>(i));
      lxw_format* format = results_[i]->annualTax ? totalRed_ : totalAmount_;
      if (row_ <= 1) {
        Check(worksheet_write_number(sheet_, row_, column, 0, format));
        continue;
      }
      lxw_rowcol_to_range(range, 1, column, row_ - 1, column);
      const std::string formula = std::string("=SUM(") + range + ")";
      // A sum beyond a double has no number to keep: the reader computes it.
      if (std::isfinite(totals_[i]))
        Check(worksheet_write_formula_num(sheet_, row_, column, formula.c_str(), format, totals_[i]));
      else
        Check(worksheet_write_formula(sheet_, row_, column, formula.c_str(), format));
    }
  }
  int systemError = 0;
  if (workbook_) {
    const LibraryQuiet quiet;
    errno = 0;
    Check(workbook_close(workbook_));
    systemError = errno;  // what the system said to a failed write, if anything
    workbook_ = nullptr;
  }
  if (error_ == 0) return true;
  problem = lxw_strerror(static_cast<lxw_error>(error_));
  if (systemError != 0) problem += std::string(" (") + std::strerror(systemError) + ")";
  return false;
}
