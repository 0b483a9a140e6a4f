#pragma once
// What a finished output needs before and after it takes its target's place,
// so that a power cut leaves either the old file or the new one, never an
// empty one.

#include <string>

// Flushes what was written to the file `fd` to the disk. False with errno set
// when that fails.
bool SyncFile(int fd);

// Flushes the entries of the folder `folder` (UTF-8), so that a rename done in
// it survives a power cut. Nothing on Windows, whose file systems keep their
// entries by themselves. Cannot fail: a folder that cannot be opened is left
// to the system's own flushing.
void SyncFolder(const std::string& folder);
