#pragma once
// Text for the user on standard output or standard error, and the console
// the program may have been started in.

#include <cstdio>
#include <string_view>

// Writes the UTF-8 text `text` to `stream`. A stream that is a Windows console
// gets it as UTF-16 (WriteConsoleW), which every console shows whatever its
// code page; anything else (a pipe, a file, every stream on POSIX) gets the
// UTF-8 bytes unchanged. False when the text could not be written.
bool WriteText(std::FILE* stream, std::string_view text);

// Whether standard input is a terminal (on Windows a console), where a list
// would have to be typed by hand. Cannot fail.
bool InputIsTerminal();

// Where the program's console is its own (on Windows, when no other process
// is attached to it: the program was started by a double click, and the
// console closes as soon as it ends), writes `prompt` to standard error and
// waits for a key, so that what the program wrote can be read. Does nothing
// in a console shared with a shell, nor on POSIX.
void AwaitKeyInOwnConsole(std::string_view prompt);
