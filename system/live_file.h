#pragma once
// A run's unfinished output file told from one a dead run left behind, by
// what only a live run can hold: a process id cannot tell (systems, Wine and
// Windows among them, give a dead run's id to a new process).

#include <string>

// Marks the open file `fd` as a live run's for as long as it stays open. On
// POSIX an exclusive flock(2) lock, taken once a removal that holds it now is
// done: `name`, unless empty, must then still be that file's name (false when
// that removal took it: make another). On Windows the open file is the mark
// (it was opened without FILE_SHARE_DELETE, so nothing can remove it): true.
// A file system without locks leaves the file unmarked, and true.
bool MarkLive(int fd, const std::string& name);

// Removes the file `name` (UTF-8) unless it is a live run's: on POSIX when its
// lock can be had (and the name still leads to the file locked), on Windows
// when the system lets it go. True when removed.
bool RemoveUnlessLive(const std::string& name);
