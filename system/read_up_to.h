#pragma once
// Filling a buffer from a file descriptor: a read may give part of what is
// asked, or be interrupted by a signal, and the rest must still be read.

#include <cerrno>
#include <cstddef>
#include <span>
#include <unistd.h>

// Reads `fd` into `into` until it is full or the file ends, again after an
// interrupted call. Returns how many bytes were read, or -1 with errno set
// when a read failed.
inline long ReadUpTo(int fd, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    // One call reads what an unsigned int counts, as Windows' read takes.
    const auto n = read(fd, into.data() + done, static_cast<unsigned>(into.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}
