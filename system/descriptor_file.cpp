#include "system/descriptor_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "system/file_offset.h"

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
