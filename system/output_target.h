#pragma once
// What the name given for an output leads to, as the system sees it: a file
// to be replaced whole (or made), or something that only takes bytes as they
// come (a device, a pipe, a terminal), which the output is written into once
// it is complete.

#include <string>
#include <system_error>

enum class TargetKind {
  Missing,  // nothing there yet: a new file is made at `path`
  File,     // a plain file at `path`, replaced whole
  Folder,   // a folder, which no output may replace
  Disk,     // a block device (a disk or a partition), never written over
  Stream,   // a character device, a pipe, a terminal or an open descriptor: `stream` is open on it
};

struct OutputTarget {
  TargetKind kind = TargetKind::Missing;
  std::string path;  // Missing, File: where that file is, in UTF-8
  int stream = -1;   // Stream: a descriptor open for writing on it, the caller's to close
};

// Looks at the output named `name` (UTF-8).
// On POSIX symbolic links are followed one at a time (a relative one from its
// own folder), so that `path` is the file a chain of links leads to, or the
// file a dangling link names; a link into this process's own descriptors
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is that descriptor, duplicated,
// whatever it is open on; a character device, FIFO or socket is opened for
// writing (a FIFO waits there for its reader, as any writer does).
// On Windows a name the system opens as a character device or a pipe (NUL,
// CON, \\.\pipe\...) is opened for writing; links are left to the system.
// A name that cannot be looked at is Missing: making the file says why.
// False with `error` set when a link cannot be read, there are more than 40
// of them, or a stream cannot be opened.
bool FindOutputTarget(const std::string& name, OutputTarget& target, std::error_code& error);
