#pragma once
// How a worksheet is laid out, apart from its cells: its name, its columns'
// widths, the rows and columns frozen in view, and how it prints.

#include <optional>
#include <span>
#include <string_view>

// Columns `first` to `last` (from 0, both included) `width` characters wide:
// characters of the default font's digits (Calibri 11, seven pixels each), as
// a spreadsheet's column width dialog gives them; at least 1, at most 255.
struct ColumnWidth {
  int first;
  int last;
  double width;
};

// A cell by its row and column, both from 0 (B2 is {1, 1}).
struct CellPlace {
  int row;
  int column;
};

struct PrintSetup {
  bool landscape = false;
  bool fitToWidth = false;  // every column on one page's width, as many pages down as it takes
  int repeatedRows = 0;     // the first rows printed again at the top of every page
};

struct SheetLayout {
  // As a spreadsheet takes it: 1 to 31 characters, none of : \ / ? * [ ].
  std::string_view name = "Sheet1";
  std::span<const ColumnWidth> widths = {};  // in order, none overlapping; other columns the default width
  // The first cell that scrolls: the rows above it and the columns left of
  // it stay in view (A2 freezes the first row; none freezes nothing).
  std::optional<CellPlace> frozenAt = {};
  PrintSetup print = {};
};
