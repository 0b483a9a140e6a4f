#include "batch/xlsx_writer.h"

#include <xlsxwriter.h>

#include <cmath>

#include "amount_text/amount_text.h"

namespace {
constexpr char kAmountFormat[] = "0.00";
constexpr char kPercentFormat[] = "0.00\" %\"";
}  // namespace

XlsxWriter::XlsxWriter(const std::string& path) {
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

XlsxWriter::~XlsxWriter() {
  // Never finished: the file must not be written, but the workbook's memory is
  // freed only by closing it; the caller removes the file.
  if (workbook_) workbook_close(workbook_);
}

void XlsxWriter::Check(int error) {
  if (error != LXW_NO_ERROR && error_ == 0) error_ = error;
}

void XlsxWriter::Text(int column, std::string_view text, lxw_format* format) {
  if (text.empty() || !sheet_) return;
  text_.assign(text);
  Check(worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(column), text_.c_str(), format));
}

void XlsxWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                        bool chinese) {
  results_ = results;
  chinese_ = chinese;
  totals_.assign(results.size(), 0);
  inputWidth_ = static_cast<int>(input.size());
  int column = 0;
  for (std::string_view cell : input) Text(column++, cell, bold_);
  for (const ResultColumn* result : results) Text(column++, chinese ? result->chinese : result->key, bold_);
  Text(column, chinese ? kStatusChinese : kStatusKey, bold_);
  ++row_;
}

void XlsxWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  if (!sheet_) return;
  int column = 0;
  for (std::string_view cell : cells) Text(column++, cell, nullptr);
  for (std::size_t i = 0; i < results_.size(); ++i, ++column) {
    const ResultColumn& result = *results_[i];
    if (!HasFigure(result, plan)) continue;
    const double figure = FigureOf(result, *plan);
    if (!std::isfinite(figure)) {
      Text(column, result.kind == FigureKind::Amount ? FormatAmount(figure) : FormatPercent(figure), nullptr);
      continue;
    }
    // The number the window's text shows, so the sheet shows the same figure.
    const double shown = ParseAmount(FormatAmount(figure));
    lxw_format* format = result.kind == FigureKind::Percent ? percent_ : result.annualTax ? red_ : amount_;
    Check(worksheet_write_number(sheet_, row_, static_cast<lxw_col_t>(column), shown, format));
    totals_[i] += shown;
  }
  Text(column, status, nullptr);
  ++row_;
}

bool XlsxWriter::Finish(std::string& problem) {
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
      Check(worksheet_write_formula_num(sheet_, row_, column, formula.c_str(), format, totals_[i]));
    }
  }
  if (workbook_) {
    Check(workbook_close(workbook_));
    workbook_ = nullptr;
  }
  if (error_ == 0) return true;
  problem = std::string("cannot write the workbook: ") + lxw_strerror(static_cast<lxw_error>(error_));
  return false;
}
