#pragma once
// An open file read at any offset, for the workbook reader: a workbook is
// read from its end (the archive's directory) as much as from its start.

#include <cstdint>

#include "system/random_access_file.h"

class DescriptorFile final : public RandomAccessFile {
 public:
  // Takes `fd` as it is (not closed here). `Seekable()` is false for a pipe
  // or a terminal, which cannot be read at an offset.
  explicit DescriptorFile(int fd);
  bool Seekable() const { return seekable_; }

  bool ReadAt(std::uint64_t offset, std::span<char> into) override;
  std::uint64_t Size() const override { return size_; }

 private:
  int fd_;
  bool seekable_ = false;
  std::uint64_t size_ = 0;
};
