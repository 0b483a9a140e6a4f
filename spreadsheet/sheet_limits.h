#pragma once
// A worksheet's limits (those of the file format): rows and columns of a
// sheet, characters of a cell (counted as spreadsheets count them, in UTF-16
// units: an emoji counts two). A list beyond them is one no spreadsheet
// wrote, and one no worksheet can take.

#include <cstddef>

inline constexpr long kSheetRows = 1048576;
inline constexpr std::size_t kSheetColumns = 16384;
inline constexpr std::size_t kSheetCellCharacters = 32767;
