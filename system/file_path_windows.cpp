/*
 * Builds the path from WideText's wide string, so std::filesystem converts nothing.
 */
#include "system/file_path.h"

#include "system/wide_text.h"

std::filesystem::path FilePath(std::string_view name) { return std::filesystem::path(WideText(name)); }
