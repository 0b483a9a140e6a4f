#pragma once
// The workbook encoder's reference: the same typed cells, formats and layout
// written by libxlsxwriter (a row at a time, its constant-memory mode), for
// the tests to read back beside the encoder's and the benchmark to time.

#include <span>
#include <string>
#include <vector>

#include "spreadsheet/cell_format.h"
#include "spreadsheet/sheet_cell.h"
#include "spreadsheet/sheet_layout.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class ReferenceEncoder {
 public:
  // Writes the workbook to `path` when finished.
  ReferenceEncoder(const std::string& path, const SheetLayout& layout, std::span<const CellFormat> formats);
  ~ReferenceEncoder();
  ReferenceEncoder(const ReferenceEncoder&) = delete;
  ReferenceEncoder& operator=(const ReferenceEncoder&) = delete;

  void Row(std::span<const SheetCell> cells);
  // False with the library's words for what failed.
  bool Finish(std::string& problem);

 private:
  void Check(int error);

  lxw_workbook* workbook_;
  lxw_worksheet* sheet_ = nullptr;
  std::vector<lxw_format*> formats_;
  unsigned row_ = 0;
  int error_ = 0;     // the first lxw_error
  std::string text_;  // a NUL-terminated copy of a text
};
