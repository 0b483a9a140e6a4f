#pragma once
// Opening a file by its UTF-8 name.

#include <string>

// open(2) for the file named by the UTF-8 text `name`, with open's `flags`
// (O_RDONLY, O_WRONLY | O_CREAT | O_EXCL, ...) and, for a new file, `mode`.
// The file carries bytes as they are: on Windows it is opened in binary mode
// (no CRLF made of LF, no end at a byte 0x1A) and its name passed in UTF-16
// (_wopen), so that any name the system holds can be opened. Returns the
// descriptor, or -1 with errno set.
int OpenFile(const std::string& name, int flags, int mode = 0);
