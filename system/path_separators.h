#pragma once
// How a path as a user writes it divides into folders and a file's name.

#include <string_view>

// The characters after which a path's last name begins: '/' on POSIX; '/',
// '\' and a drive's ':' ("C:工资表.csv") on Windows. Cannot fail.
std::string_view PathSeparators();
