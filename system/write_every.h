#pragma once
// Handing every byte of a text on, to a file or to a front's own sink: a write
// may take part of what it is given, or be interrupted by a signal, and the
// rest must still follow.

#include <cerrno>
#include <cstddef>
#include <span>
#include <unistd.h>

// Calls `write(bytes, size)` (which returns how many bytes it took, or 0 or
// less with errno set when it took none) until the whole `text` is taken,
// again after an interrupted call. Returns 0 when it is, else the errno of the
// failed call (EIO for one that took nothing and set none).
template <typename Write>
int WriteEvery(std::span<const char> text, Write&& write) {
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const long n = write(at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The whole `text` to the file descriptor `fd`; 0 or the failed write's errno.
inline int WriteEvery(int fd, std::span<const char> text) {
  return WriteEvery(text, [fd](const char* bytes, std::size_t size) -> long { return write(fd, bytes, size); });
}
