#pragma once
// A row of cells as the readers hand it on: a CSV record, or a worksheet's row
// (with what each cell held), and where rows go.

#include <cstddef>
#include <span>
#include <string_view>

#include "spreadsheet/sheet_value.h"

// A row is at most a mebibyte of text and 16384 cells (a worksheet's columns),
// so that memory stays small whatever the input: a quote left open near the top
// of a long list would otherwise gather the rest of it into one cell.
inline constexpr std::size_t kMaxRowBytes = 1 << 20;
inline constexpr std::size_t kMaxRowCells = 1 << 14;

struct CellRow {
  std::span<const std::string_view> cells;  // valid during the call only
  long line;            // the physical line (from 1) where the record starts
  bool replacedBytes;   // bytes the encoding could not read are in it
  bool unclosedQuote;   // the input ended inside a quoted cell
  // A worksheet's row: what each cell held (as many as `cells`). Empty for CSV.
  std::span<const SheetValue> values = {};
  // The text every byte of every cell is one of: a CSV record's as it stands
  // in the input, separators and quotes included; a worksheet's row's cells
  // one comma apart. May be empty (a row whose cells are not in order).
  std::string_view text = {};
};

// Takes the rows of a list, one at a time, in order.
class RowSink {
 public:
  virtual void Record(const CellRow& record) = 0;
  // The record starting on `line` is longer than a reader keeps (a mebibyte,
  // or 16384 cells); nothing more of the input is read.
  virtual void Overlong(long line) = 0;

 protected:
  ~RowSink() = default;
};
