// A file in memory read at any offset, as a workbook is read, for the tests
// and the fuzz targets.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "system/random_access_file.h"

class MemoryFile final : public RandomAccessFile {
 public:
  // Reads `bytes`, which must outlive it.
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}
  bool ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset > bytes_.size() || into.size() > bytes_.size() - offset) return false;
    bytes_.copy(into.data(), into.size(), static_cast<std::size_t>(offset));
    return true;
  }
  std::uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
};
