#pragma once
// A file for text that is gathered while it is written and read back after.

#include <cstdio>

// A new, empty file open for writing and reading, with no name anyone else can
// open, removed by the system when it is closed (or the process ends). On POSIX
// the C library's tmpfile(); on Windows a file in the user's temporary folder
// opened to be deleted on close (Windows' own tmpfile() makes its files in the
// root of the drive, where a user may not write). Nullptr when none can be made.
std::FILE* OpenScratchFile();
