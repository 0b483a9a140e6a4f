#pragma once
// How a workbook's cell is shown: its font bold or not, its number format and
// its fill. A workbook holds a small table of them, and each cell names one.

#include <cstdint>
#include <optional>
#include <string_view>

struct CellFormat {
  bool bold = false;
  // The number format's code as spreadsheets write it ("0.00", "0.00 %",
  // which shows 0.1 as "10.00 %", or "0.00\" %\"", which shows 10 so); empty
  // for General.
  std::string_view numberFormat = {};
  // A solid fill's colour, 0xRRGGBB; none for no fill.
  std::optional<std::uint32_t> fill = {};
};
