#pragma once
// File names as the program keeps them (UTF-8) and as std::filesystem takes
// them.

#include <filesystem>
#include <string_view>

// The path named by the UTF-8 text `name`: the same bytes on POSIX, UTF-16 on
// Windows (where a path made from a plain std::string is read in the ANSI
// code page, which cannot hold most names). Cannot fail; bytes that are not
// UTF-8 are the system's to refuse when the path is used.
std::filesystem::path FilePath(std::string_view name);
