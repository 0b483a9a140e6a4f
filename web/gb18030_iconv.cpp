// The page's iconv, for the batch planner's decoder (batch/text_decoder.cpp):
// GB18030 to UTF-8 as glibc reads it, from tables written from glibc at build
// time (gb18030_table.cpp). The browser build's C library has a GB18030 of its
// own that reads some sequences otherwise; linked before it, these functions
// take its place, so a list plans in the page as it does on Linux. Stateless:
// GB18030 has no shifts, and a sequence cut by the end of the input is left
// for the next call (EINVAL), as glibc leaves it.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

struct TwoByteWide {
  int index;
  std::uint32_t code;
};
struct FourByteRun {
  long first;  // the linear number of its first sequence
  std::uint32_t code;
  std::uint32_t count;
};
#include "gb18030_tables.inc"

constexpr long kFourByteBmp = 39420;                // 81308130-8431A439
constexpr long kSupplementaryFirst = 189000;        // 90308130 is U+10000
constexpr long kSupplementaryCount = 0x100000;
int converter;  // the one converter's handle

// Reads the sequence at `p` (`n` bytes available) into `code` and its length
// `size`; returns 0, or EILSEQ for bytes that begin no character, EINVAL for a
// sequence that needs more than `n` bytes.
int Decode(const unsigned char* p, std::size_t n, std::uint32_t& code, std::size_t& size) {
  const unsigned lead = p[0];
  size = 1;
  code = lead;
  if (lead < 0x80) return 0;
  if (lead == 0x80 || lead == 0xFF) return EILSEQ;
  if (n < 2) return EINVAL;
  const unsigned second = p[1];
  if (second >= 0x30 && second <= 0x39) {
    if (n < 4) return EINVAL;
    const unsigned third = p[2], fourth = p[3];
    if (third < 0x81 || third > 0xFE || fourth < 0x30 || fourth > 0x39) return EILSEQ;
    const long linear = ((long(lead - 0x81) * 10 + (second - 0x30)) * 126 + (third - 0x81)) * 10 + (fourth - 0x30);
    size = 4;
    if (linear >= kSupplementaryFirst && linear < kSupplementaryFirst + kSupplementaryCount) {
      code = 0x10000 + static_cast<std::uint32_t>(linear - kSupplementaryFirst);
      return 0;
    }
    if (linear >= kFourByteBmp) return EILSEQ;
    const FourByteRun* run = std::upper_bound(std::begin(kFourByteRuns), std::end(kFourByteRuns), linear,
                                              [](long l, const FourByteRun& r) { return l < r.first; });
    if (run == std::begin(kFourByteRuns)) return EILSEQ;
    --run;
    if (linear >= run->first + long(run->count)) return EILSEQ;
    code = run->code + static_cast<std::uint32_t>(linear - run->first);
    return 0;
  }
  if (second < 0x40 || second == 0x7F || second == 0xFF) return EILSEQ;
  const int index = int(lead - 0x81) * 190 + int(second < 0x7F ? second - 0x40 : second - 0x41);
  size = 2;
  code = kTwoBytes[index];
  if (code != 0) return 0;
  for (const TwoByteWide& wide : kTwoBytesWide)
    if (wide.index == index) return code = wide.code, 0;
  return EILSEQ;
}

std::size_t Utf8(std::uint32_t code, char* out) {
  if (code < 0x80) return out[0] = char(code), 1;
  if (code < 0x800) return out[0] = char(0xC0 | code >> 6), out[1] = char(0x80 | (code & 0x3F)), 2;
  if (code < 0x10000) {
    out[0] = char(0xE0 | code >> 12);
    out[1] = char(0x80 | (code >> 6 & 0x3F));
    out[2] = char(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | code >> 18);
  out[1] = char(0x80 | (code >> 12 & 0x3F));
  out[2] = char(0x80 | (code >> 6 & 0x3F));
  out[3] = char(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
  if (std::strcmp(to, "UTF-8") != 0 || std::strcmp(from, "GB18030") != 0) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return &converter;
}

extern "C" int iconv_close(iconv_t) { return 0; }

extern "C" std::size_t iconv(iconv_t, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
  if (!in || !*in) return 0;  // back to the initial state, which is the only one
  while (*inLeft > 0) {
    std::uint32_t code = 0;
    std::size_t size = 0;
    if (const int error = Decode(reinterpret_cast<const unsigned char*>(*in), *inLeft, code, size)) {
      errno = error;
      return static_cast<std::size_t>(-1);
    }
    char utf8[4];
    const std::size_t length = Utf8(code, utf8);
    if (length > *outLeft) {
      errno = E2BIG;
      return static_cast<std::size_t>(-1);
    }
    std::memcpy(*out, utf8, length);
    *out += length;
    *outLeft -= length;
    *in += size;
    *inLeft -= size;
  }
  return 0;
}
