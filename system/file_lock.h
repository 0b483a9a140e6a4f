#pragma once
// Whether a file is held by another program so that it cannot be read.

#include <string>

// True when the file `path` (UTF-8) exists but another program holds it open
// in a way that shuts readers out: on Windows a sharing or lock violation
// (Excel holds the workbooks and lists it has open so). Always false on POSIX,
// whose locks are advisory and stop no reader.
bool LockedByAnotherProgram(const std::string& path);
