#pragma once
// A worksheet part's XML: what stands before its rows (the panes frozen, the
// columns' widths), its rows of typed cells written one at a time, and what
// stands after them (the page's margins and how it prints). Each appends to the
// part's text and cannot fail but for memory.

#include <span>
#include <string>
#include <vector>

#include "spreadsheet/sheet_cell.h"
#include "spreadsheet/sheet_layout.h"

void AppendSheetStart(std::string& out, const SheetLayout& layout);
void AppendSheetEnd(std::string& out, const PrintSetup& print);

// The rows, numbered from 1 in the order written.
class SheetRowsXml {
 public:
  // The next row: its cells from column A on. An empty cell is left out, and
  // so is a text cell with no text and a number that is not finite; so is a
  // row with no cell left (its number is taken all the same), as spreadsheets
  // write them.
  void Row(std::string& out, std::span<const SheetCell> cells);
  // Rows written, the empty ones too.
  unsigned rows() const { return rows_; }

 private:
  void StartCell(std::string& out, std::size_t column, int format);

  std::vector<std::string> letters_;  // the columns' letters met so far
  char number_[12];                   // the row's number as text
  std::size_t numberSize_ = 0;        // 0 until the row's first cell is written
  unsigned rows_ = 0;
};
