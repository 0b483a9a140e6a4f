#pragma once
// The fixed parts of the plans' workbook (XLSX): the package's content types
// and relationships, the workbook with its one sheet, the cell styles, and the
// sheet's text around its rows (the header row frozen). The sheet is the
// package's worksheets/sheet1.xml.

#include <string_view>

// The cell styles of kStyles, by index: what a cell's s="…" names.
enum class CellStyle : int {
  Plain = 0,
  Header = 1,       // bold
  Amount = 2,       // two decimals
  AnnualTax = 3,    // two decimals, on red as in the window
  Percent = 4,      // two decimals and " %", as the window shows rates
  TotalAmount = 5,  // the totals row: bold, two decimals
  TotalTax = 6,     // bold, two decimals, on red
};

struct XlsxPart {
  std::string_view name;
  std::string_view content;
};

// The parts written whole, in the archive's order, before the sheet.
extern const XlsxPart kXlsxFixedParts[5];

inline constexpr std::string_view kSheetPartName = "xl/worksheets/sheet1.xml";
// The sheet's text before its first row and after its last.
extern const std::string_view kSheetStart;
extern const std::string_view kSheetEnd;
