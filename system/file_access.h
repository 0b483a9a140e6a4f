#pragma once
// Who may read and write a new output file once it takes its place. Salary
// data stays as private as the user keeps it: the file is made the user's
// alone and given its access only when complete.

#include <string>

// Gives the new file `fd` the access of the file `target` (UTF-8) it is to
// replace: on POSIX that file's mode, owner and group (the group alone where
// the user may not give the owner: changing them may clear the set-id bits, so
// they go first), or where `target` is empty or no plain file, the mode the
// user's umask gives a new file. Nothing on Windows, where the replacement
// takes the target's security descriptor (ReplaceTarget) and a new file its
// folder's. Cannot fail: what cannot be given is left as made.
void TakeAccessOf(int fd, const std::string& target);
