// The CRC-32 of the archives, both ways it is computed, against zlib's over
// pieces of every length and alignment, continued piece after piece.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <zlib.h>

#include "zip/crc32.h"

namespace {

std::uint32_t Zlib(std::uint32_t crc, std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

TEST(Crc32, BothWaysAreZlibs) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc32(0, check), 0xCBF43926u);
  EXPECT_EQ(Crc32Sliced(0, check), 0xCBF43926u);
  EXPECT_EQ(Crc32(0, {}), 0u);
  std::mt19937 random(20261222);
  std::string bytes(70000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (std::size_t size : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 255u, 1000u, 4096u, 65537u}) {
    for (std::size_t offset = 0; offset < 9; ++offset) {
      const std::string_view piece = std::string_view(bytes).substr(offset, size);
      const std::uint32_t start = static_cast<std::uint32_t>(random());
      EXPECT_EQ(Crc32(start, piece), Zlib(start, piece)) << size << " at " << offset;
      EXPECT_EQ(Crc32Sliced(start, piece), Zlib(start, piece)) << size << " at " << offset;
    }
  }
  // Continued over pieces of random lengths, as the reader checks a part.
  std::uint32_t fast = 0, sliced = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t n = std::min<std::size_t>(random() % 300, bytes.size() - at);
    fast = Crc32(fast, std::string_view(bytes).substr(at, n));
    sliced = Crc32Sliced(sliced, std::string_view(bytes).substr(at, n));
    at += n;
  }
  EXPECT_EQ(fast, Zlib(0, bytes));
  EXPECT_EQ(sliced, Zlib(0, bytes));
}

}  // namespace
