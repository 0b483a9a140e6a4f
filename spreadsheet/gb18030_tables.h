#pragma once
// GB18030 read as glibc reads it, from tables written from the build
// machine's glibc at build time (tools/gb18030_table.cpp), for the systems whose own
// converter reads it otherwise or not at all: the browser build's C library
// maps some sequences otherwise (the vertical forms, the characters that left
// the private use area, four-byte sequences it accepts and glibc refuses), and
// Windows' code page 54936 is missing from Wine altogether. A list then plans
// there as it does on Linux.

#include <cstddef>
#include <string_view>

enum class Gb18030Read {
  kCharacter,   // `code` and `size` are set
  kInvalid,     // the first byte begins no character glibc reads
  kIncomplete,  // the bytes end inside a sequence that may still be valid
};

// Reads the sequence at the start of `bytes` (not empty): one byte below
// 0x80, two bytes (lead 81-FE, trail 40-7E or 80-FE) or four (81-FE, 30-39,
// 81-FE, 30-39). Stateless and cannot fail otherwise: GB18030 has no shifts.
Gb18030Read ReadGb18030(std::string_view bytes, char32_t& code, std::size_t& size);
