#pragma once
// Moving to any place in an open file, beyond 4 GiB too.

#include <cstdint>

// Moves the file `fd` to `offset` bytes from its start, in 64 bits on every
// system (off_t and lseek's offsets are 32 bits on Windows). False with errno
// set when it cannot (a pipe, a terminal).
bool SeekTo(int fd, std::uint64_t offset);
