#pragma once
// The parts of a workbook of one worksheet besides the sheet itself: the
// package's content types and relationships, the workbook naming its sheet
// (and the rows printed on every page), its relationships, and its styles.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_format.h"
#include "spreadsheet/sheet_layout.h"

struct PackagePart {
  std::string name;
  std::string content;
};

// The worksheet's part, which the others name.
inline constexpr std::string_view kWorksheetPart = "xl/worksheets/sheet1.xml";

// The parts in the archive's order, to stand before the worksheet's: of the
// sheet laid out as `layout`, its cells in `formats`. Cannot fail but for
// memory.
std::vector<PackagePart> PackageParts(const SheetLayout& layout, std::span<const CellFormat> formats);
