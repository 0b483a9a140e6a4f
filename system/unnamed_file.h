#pragma once
// A new file with no name in a folder, named only once it is complete: even a
// run killed while it writes leaves nothing behind.

#include <string>
#include <system_error>

// Makes a file with no name in the folder `folder` (UTF-8), open for writing
// only and the user's alone (mode 0600; Linux's O_TMPFILE). Returns its
// descriptor, or -1 where none can be had: a file system without unnamed
// files (EOPNOTSUPP, EISDIR on old kernels), a missing folder, and always on
// Windows, which has no unnamed files. The caller then makes a named file,
// whose attempt says what is wrong with the folder.
int OpenUnnamedFile(const std::string& folder);

// Gives the unnamed file `fd` the name `name` (UTF-8) in its folder, never
// over an existing file. False with `error` set when it fails,
// std::errc::file_exists when `name` exists.
bool NameUnnamedFile(int fd, const std::string& name, std::error_code& error);
