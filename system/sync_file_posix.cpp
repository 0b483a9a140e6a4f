/*
 * Flushes files and folders with fsync; only a file's failure reaches the caller.
 */
#include "system/sync_file.h"

#include <fcntl.h>
#include <unistd.h>

bool SyncFile(int fd) { return fsync(fd) == 0; }

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
