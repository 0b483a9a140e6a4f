#pragma once
// The CRC-32 of ZIP archives (the polynomial 0xEDB88320, reflected, inverted
// before and after), as zlib's crc32 computes it, for every front: the page's
// build has no zlib. Cannot fail; allocates nothing.

#include <cstdint>
#include <span>

// The CRC-32 of the bytes read so far (`crc`, 0 before the first) continued
// over `bytes`.
std::uint32_t Crc32(std::uint32_t crc, std::span<const char> bytes);
