#include "tests/batch/reference_encoder.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The library reports its failures on the standard error itself, in words of
// its own ("[ERROR] ..."); Finish gives them to the caller instead, so the
// library's standard error goes nowhere while it writes the file.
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

ReferenceEncoder::ReferenceEncoder(const std::string& path, const SheetLayout& layout,
                                   std::span<const CellFormat> formats) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // each row goes to disk as it is finished
  options.use_zip64 = LXW_TRUE;        // a million rows exceed the plain zip sizes
  workbook_ = workbook_new_opt(path.c_str(), &options);
  if (!workbook_) {
    error_ = LXW_ERROR_CREATING_XLSX_FILE;
    return;
  }
  text_.assign(layout.name);
  sheet_ = workbook_add_worksheet(workbook_, text_.c_str());
  if (!sheet_) {
    error_ = LXW_ERROR_SHEETNAME_ALREADY_USED;
    return;
  }
  for (const CellFormat& given : formats) {
    lxw_format* format = workbook_add_format(workbook_);
    if (given.bold) format_set_bold(format);
    if (!given.numberFormat.empty()) {
      text_.assign(given.numberFormat);
      format_set_num_format(format, text_.c_str());
    }
    if (given.fill) format_set_bg_color(format, static_cast<lxw_color_t>(*given.fill));
    formats_.push_back(format);
  }
  for (const ColumnWidth& width : layout.widths)
    Check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(width.first), static_cast<lxw_col_t>(width.last),
                               width.width, nullptr));
  if (layout.frozenAt)
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(layout.frozenAt->row),
                           static_cast<lxw_col_t>(layout.frozenAt->column));
  if (layout.print.landscape) worksheet_set_landscape(sheet_);
  if (layout.print.fitToWidth) worksheet_fit_to_pages(sheet_, 1, 0);
  if (layout.print.repeatedRows > 0)
    Check(worksheet_repeat_rows(sheet_, 0, static_cast<lxw_row_t>(layout.print.repeatedRows - 1)));
}

ReferenceEncoder::~ReferenceEncoder() {
  // Never finished: the workbook's memory is freed only by closing it.
  if (!workbook_) return;
  const LibraryQuiet quiet;
  workbook_close(workbook_);
}

void ReferenceEncoder::Check(int error) {
  if (error != LXW_NO_ERROR && error_ == 0) error_ = error;
}

void ReferenceEncoder::Row(std::span<const SheetCell> cells) {
  if (!sheet_) return;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& cell = cells[i];
    const auto column = static_cast<lxw_col_t>(i);
    // Format 0 is the workbook's default, which the library writes by naming none.
    lxw_format* format = cell.format == 0 ? nullptr : formats_.at(static_cast<std::size_t>(cell.format));
    switch (cell.kind) {
      case SheetCell::Kind::Empty: break;
      case SheetCell::Kind::Text:
        if (cell.text.empty()) break;
        text_.assign(cell.text);
        Check(worksheet_write_string(sheet_, row_, column, text_.c_str(), format));
        break;
      case SheetCell::Kind::Number:
        Check(worksheet_write_number(sheet_, row_, column, cell.number, format));
        break;
      case SheetCell::Kind::Formula:
        text_ = "=" + std::string(cell.text);
        if (cell.saved && std::isfinite(cell.number))
          Check(worksheet_write_formula_num(sheet_, row_, column, text_.c_str(), format, cell.number));
        else
          Check(worksheet_write_formula(sheet_, row_, column, text_.c_str(), format));
        break;
    }
  }
  ++row_;
}

bool ReferenceEncoder::Finish(std::string& problem) {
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
