/*
 * Probes by creating a file, unnamed first and then under up to 100 names, and lets errno tell a
 * refusal from other failures.
 */
#include "system/folder_access.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool IsRefusal(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

bool FolderRefusesNewFiles(const std::string& folder) {
#ifdef O_TMPFILE
  const int unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    close(unnamed);
    return false;
  }
  // A file system without unnamed files (EOPNOTSUPP; EISDIR on old kernels)
  // is asked for a named one.
  if (IsRefusal(errno)) return true;
#endif
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        folder + "/.talvesk-probe-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    // O_EXCL fails with EEXIST on a name already there, so the unlink below removes only the probe
    // made here.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      unlink(name.c_str());
      return false;
    }
    // Only a taken name earns another attempt; ENOENT, say, ends the loop with false.
    if (errno != EEXIST) return IsRefusal(errno);
  }
  return false;
}
