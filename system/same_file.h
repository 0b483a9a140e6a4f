#pragma once
// Whether an output would be written over the list being read.

#include <string>

// Whether `target` (UTF-8) is the very file open as `input` (named
// `inputName`, or standard input), by another name or a hard link too: on
// POSIX the same device and inode of a plain file (a terminal both read and
// written is no list replaced), on Windows, whose stat gives no inode, the
// same volume serial number and file index of the two names (standard input
// is not compared there). False when the target does not exist or is empty
// (standard output). Cannot fail.
bool IsSameFile(int input, const std::string& inputName, const std::string& target);
