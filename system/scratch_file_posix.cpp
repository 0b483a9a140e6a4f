#include "system/scratch_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

std::string ScratchFolderName() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

std::string_view ScratchFolderSetting() { return "TMPDIR"; }

std::FILE* OpenScratchFile(std::error_code& error) {
  const std::string folder = ScratchFolderName();
  int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // A file system without unnamed files (EOPNOTSUPP, EISDIR on old kernels)
  // takes a named one, removed at once; a missing folder says so there too.
  if (fd < 0) {
    std::string name = folder + "/talvesk-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
  }
  std::FILE* file = fd >= 0 ? fdopen(fd, "w+") : nullptr;
  if (!file) {
    error.assign(errno, std::generic_category());
    if (fd >= 0) close(fd);
  }
  return file;
}
