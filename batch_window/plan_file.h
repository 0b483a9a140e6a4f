#pragma once
// The file the plans of a staff list are written to: beside the list, named
// after it, never one that exists already.

#include <string>
#include <string_view>

// The last part of `path`, the file's own name (on Windows after '\\' or ':' too).
std::string_view FileNameOf(std::string_view path);

// The extension of the plans' file: a workbook, laid out as the command's
// --xlsx makes it.
inline constexpr std::string_view kPlanFileExtension = ".xlsx";

// The `number`th name for the plans of `list` (a path, in UTF-8): the list's
// folder and name without its extension, then "-方案", from the second on " (2)",
// " (3)" …, then `extension`: "d/工资表.csv" gives "d/工资表-方案.xlsx", then
// "d/工资表-方案 (2).xlsx". A point in a folder's name, or one that starts the
// file's name, begins no extension.
std::string PlanFileName(std::string_view list, int number, std::string_view extension);

// Creates, empty, the first of those names that does not exist yet. Each is
// created exclusively, so that a file that appears meanwhile (another run
// beside the same list, say) is never taken over, and the plans later replace
// only this file. True with `claimed` set; false with `problem` set (in the
// command's words) when none can be made.
bool ClaimPlanFile(std::string_view list, std::string_view extension, std::string& claimed, std::string& problem);
