/*
 * Reads a regular file through its descriptor; the size taken once in the constructor bounds each
 * later read, and every read moves the descriptor's own position.
 */
#include "system/descriptor_file.h"

#include <sys/stat.h>

#include "system/file_offset.h"
#include "system/read_up_to.h"

DescriptorFile::DescriptorFile(int fd) : fd_(fd) {
  struct stat status;
  seekable_ = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && SeekTo(fd, 0);
  if (seekable_) size_ = static_cast<std::uint64_t>(status.st_size);
}

bool DescriptorFile::ReadAt(std::uint64_t offset, std::span<char> into) {
  // The offset is tested before the subtraction, which therefore cannot wrap: with size 100,
  // offset 90 and 20 bytes, 20 > 10 fails.
  if (!seekable_ || offset > size_ || into.size() > size_ - offset || !SeekTo(fd_, offset)) return false;
  return ReadUpTo(fd_, into) == static_cast<long>(into.size());
}
