#pragma once
// The CRC-32 of ZIP archives (the polynomial 0xEDB88320, reflected, inverted
// before and after), as zlib's crc32 computes it, for every front: the page's
// build has no zlib. Cannot fail; allocates nothing.

#include <cstdint>
#include <span>

// The CRC-32 of the bytes read so far (`crc`, 0 before the first) continued
// over `bytes`: ISA-L's, with the processor's carry-less multiply, where the
// build has it (a sheet of a million rows is most of a gigabyte to check);
// Crc32Sliced elsewhere.
std::uint32_t Crc32(std::uint32_t crc, std::span<const char> bytes);

// The same, eight bytes a step through tables, on every target (so that the
// tests compare the two where both are built).
std::uint32_t Crc32Sliced(std::uint32_t crc, std::span<const char> bytes);
