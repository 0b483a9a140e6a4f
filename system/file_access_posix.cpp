/*
 * Carries over ownership and mode with stat, fchown and fchmod, and falls back on the umask.
 */
#include "system/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

void TakeAccessOf(int fd, const std::string& target) {
  struct stat existing;
  if (!target.empty() && stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      const int ignored = fchown(fd, static_cast<uid_t>(-1), existing.st_gid);  // the group, where the user is in it
      (void)ignored;
    }
    fchmod(fd, existing.st_mode & 07777);
    return;
  }
  // The umask can be read only by setting it, so it is put back at once; 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}
