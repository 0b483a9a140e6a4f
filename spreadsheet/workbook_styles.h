#pragma once
// A workbook's styles part (xl/styles.xml) for a table of cell formats: each
// format one cell format of the part, at its place in the table, so that a
// cell names its format by that place; the fonts, fills and number formats
// they use each written once.

#include <span>
#include <string>

#include "spreadsheet/cell_format.h"

// The part's text. formats[0] is also the format of every cell that names
// none; an empty table is one plain format. Cannot fail but for memory.
std::string WorkbookStyles(std::span<const CellFormat> formats);
