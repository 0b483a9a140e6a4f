// Writes the GB18030 tables of the planner's own reader (gb18030_tables.cpp)
// as C++, read from the build machine's glibc, whose GB18030 the planner reads
// on Linux, so that the page and Windows give what Linux gives.
//
//   gb18030_table > gb18030_tables.inc
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>

namespace {

// The code point glibc reads for the sequence, or 0 when it refuses it.
std::uint32_t Read(iconv_t cd, const unsigned char* bytes, std::size_t size) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[8];
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
  char* o = out;
  std::size_t inLeft = size, outLeft = sizeof out;
  if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
  iconv_t back = iconv_open("UTF-32LE", "UTF-8");
  std::uint32_t code = 0;
  char* u = out;
  std::size_t uLeft = static_cast<std::size_t>(o - out), cLeft = 4;
  char* c = reinterpret_cast<char*>(&code);
  const std::size_t result = iconv(back, &u, &uLeft, &c, &cLeft);
  iconv_close(back);
  return result == static_cast<std::size_t>(-1) || uLeft != 0 ? 0 : code;
}

}  // namespace

int main() {
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("gb18030_table: iconv_open GB18030");
    return 1;
  }
  std::puts("// Written by gb18030_table from glibc's GB18030; do not edit.");
  // Two bytes: lead 81-FE, trail 40-7E or 80-FE, 190 a lead; the BMP's code
  // points here, the few beyond it apart.
  std::puts("const std::uint16_t kTwoBytes[126 * 190] = {");
  struct Wide { int index; std::uint32_t code; } wide[64];
  int wides = 0;
  for (int index = 0; index < 126 * 190; ++index) {
    const int trail = index % 190;
    const unsigned char bytes[2] = {static_cast<unsigned char>(0x81 + index / 190),
                                    static_cast<unsigned char>(trail < 0x3F ? 0x40 + trail : 0x41 + trail)};
    std::uint32_t code = Read(cd, bytes, 2);
    if (code > 0xFFFF) {
      if (wides == 64) return 1;
      wide[wides++] = {index, code};
      code = 0;
    }
    std::printf("%u,%s", code, index % 16 == 15 ? "\n" : "");
  }
  std::puts("};");
  std::puts("const TwoByteWide kTwoBytesWide[] = {");
  for (int i = 0; i < wides; ++i) std::printf("{%d, 0x%X},\n", wide[i].index, wide[i].code);
  std::puts("};");
  // Four bytes within the BMP (81308130-8431A439, by their linear number): runs of
  // consecutive code points.
  std::puts("const FourByteRun kFourByteRuns[] = {");
  long first = -1;
  std::uint32_t firstCode = 0, count = 0;
  for (long linear = 0; linear < 39420; ++linear) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(0x81 + linear / 12600),
                                    static_cast<unsigned char>(0x30 + linear / 1260 % 10),
                                    static_cast<unsigned char>(0x81 + linear / 10 % 126),
                                    static_cast<unsigned char>(0x30 + linear % 10)};
    const std::uint32_t code = Read(cd, bytes, 4);
    if (code != 0 && first >= 0 && linear == first + count && code == firstCode + count) {
      ++count;
      continue;
    }
    if (first >= 0) std::printf("{%ld, 0x%X, %u},\n", first, firstCode, count);
    first = code ? linear : -1;
    firstCode = code;
    count = code ? 1 : 0;
  }
  if (first >= 0) std::printf("{%ld, 0x%X, %u},\n", first, firstCode, count);
  std::puts("};");
  iconv_close(cd);
  return 0;
}
