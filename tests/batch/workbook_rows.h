#pragma once
// A workbook's first sheet read back by the planner's own reader: each row's
// cells as it hands them on, with what each held.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "spreadsheet/sheet_value.h"

using ReadRow = std::vector<std::pair<std::string, SheetValue>>;

// The rows; fails the test when the workbook cannot be read.
std::vector<ReadRow> ReadWorkbookRows(const std::filesystem::path& workbook);
