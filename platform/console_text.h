#pragma once
// Text for the user on standard output or standard error.

#include <cstdio>
#include <string_view>

// Writes the UTF-8 text `text` to `stream`. A stream that is a Windows console
// gets it as UTF-16 (WriteConsoleW), which every console shows whatever its
// code page; anything else (a pipe, a file, every stream on POSIX) gets the
// UTF-8 bytes unchanged. False when the text could not be written.
bool WriteText(std::FILE* stream, std::string_view text);
