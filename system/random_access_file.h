#pragma once
// A file read at any offset: a workbook is read from its end (the archive's
// directory) as much as from its start.

#include <cstdint>
#include <span>

class RandomAccessFile {
 public:
  // Reads exactly `into.size()` bytes from `offset`; false when the file ends
  // before or reading fails.
  virtual bool ReadAt(std::uint64_t offset, std::span<char> into) = 0;
  virtual std::uint64_t Size() const = 0;

 protected:
  ~RandomAccessFile() = default;
};
