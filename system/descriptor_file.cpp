#include "system/descriptor_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Moves to `offset`; 64-bit on every system (off_t is 32 bits on Windows).
bool SeekTo(int fd, std::uint64_t offset) {
#ifdef _WIN32
  return _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) >= 0;
#else
  return lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
#endif
}

}  // namespace

DescriptorFile::DescriptorFile(int fd) : fd_(fd) {
  struct stat status;
  seekable_ = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && SeekTo(fd, 0);
  if (seekable_) size_ = static_cast<std::uint64_t>(status.st_size);
}

bool DescriptorFile::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (!seekable_ || offset > size_ || into.size() > size_ - offset || !SeekTo(fd_, offset)) return false;
  std::size_t done = 0;
  while (done < into.size()) {
    const auto n = read(fd_, into.data() + done, static_cast<unsigned>(into.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
