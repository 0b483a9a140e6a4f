#include "system/live_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameFile(int fd, const std::string& name) {
  struct stat open, named;
  return fstat(fd, &open) == 0 && lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

bool MarkLive(int fd, const std::string& name) {
  int locked;
  while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  return locked != 0 || name.empty() || SameFile(fd, name);
}

bool RemoveUnlessLive(const std::string& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Removed under the lock, so that a run that marks it live meanwhile finds
  // its name gone and makes another.
  const bool removed = flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, name) && unlink(name.c_str()) == 0;
  close(fd);
  return removed;
}
