#pragma once
// Copying the few bytes of a cell with a few word moves instead of a call to
// memcpy, which for so few bytes costs more than the copy.

#include <cstddef>
#include <cstring>

// Copies `size` bytes, at most 16, from `from` to `to`: each move stays inside
// both ranges.
inline void CopyShort(char* to, const char* from, std::size_t size) {
  if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

// Copies `size` bytes, short ones by CopyShort.
inline void CopyBytes(char* to, const char* from, std::size_t size) {
  if (size <= 16) CopyShort(to, from, size);
  else std::memcpy(to, from, size);
}
