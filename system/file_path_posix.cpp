/*
 * Copies the view into a string, whose bytes become the path.
 */
#include "system/file_path.h"

#include <string>

std::filesystem::path FilePath(std::string_view name) { return std::filesystem::path(std::string(name)); }
