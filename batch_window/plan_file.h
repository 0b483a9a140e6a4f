#pragma once
// The names of the file the plans of a staff list are written to: beside the
// list, named after it, numbered so that none replaces a file there.

#include <string>
#include <string_view>

// The last part of `path`, the file's own name (on Windows after '\\' or ':' too).
std::string_view FileNameOf(std::string_view path);
// The folder that holds `path`, as a user writes it: "d/工资表.csv" gives "d";
// a root keeps its separator ("/", "C:\\"); a bare name gives ".".
std::string FolderOf(std::string_view path);

// The extension of the plans' file: a workbook, laid out as the command's
// --xlsx makes it.
inline constexpr std::string_view kPlanFileExtension = ".xlsx";

// The `number`th name for the plans of `list` (a path, in UTF-8): the list's
// folder and name without its extension, then "-方案", from the second on " (2)",
// " (3)" …, then `extension`: "d/工资表.csv" gives "d/工资表-方案.xlsx", then
// "d/工资表-方案 (2).xlsx". A point in a folder's name, or one that starts the
// file's name, begins no extension.
std::string PlanFileName(std::string_view list, int number, std::string_view extension);

// More numbers than a person keeps beside one list: past this a folder is
// taken to refuse new files.
inline constexpr int kMostPlanNumbers = 9999;
