#include "system/unnamed_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenUnnamedFile(const std::string& folder) { return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); }

bool NameUnnamedFile(int fd, const std::string& name, std::error_code& error) {
  // The file's own entry among the process's descriptors, followed to the
  // file: a link cannot replace an existing file.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    error.clear();
    return true;
  }
  error.assign(errno, std::generic_category());
  return false;
}
