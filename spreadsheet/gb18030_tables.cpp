/*
 * Turns the sequence at the start of the bytes into a code point. The lead byte settles one-byte
 * characters, and the second tells four-byte sequences (30-39) from two-byte ones. A four-byte
 * sequence becomes a linear number, offset directly beyond the BMP and looked up in runs below it;
 * a two-byte one indexes a flat table.
 */
#include "spreadsheet/gb18030_tables.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

constexpr long kFourByteBmp = 39420;          // 81308130-8431A439
constexpr long kSupplementaryFirst = 189000;  // 90308130 is U+10000
constexpr long kSupplementaryCount = 0x100000;

}  // namespace

Gb18030Read ReadGb18030(std::string_view bytes, char32_t& code, std::size_t& size) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = at(0);
  size = 1;
  code = lead;
  if (lead < 0x80) return Gb18030Read::kCharacter;
  if (lead == 0x80 || lead == 0xFF) return Gb18030Read::kInvalid;
  if (bytes.size() < 2) return Gb18030Read::kIncomplete;
  const unsigned second = at(1);
  if (second >= 0x30 && second <= 0x39) {
    if (bytes.size() < 4) return Gb18030Read::kIncomplete;
    const unsigned third = at(2), fourth = at(3);
    if (third < 0x81 || third > 0xFE || fourth < 0x30 || fourth > 0x39) return Gb18030Read::kInvalid;
    // A mixed-radix number, the last three bytes having 10, 126 and 10 values: 81 30 81 31 gives
    // 1, 81 31 81 30 gives 1260.
    const long linear = ((long(lead - 0x81) * 10 + (second - 0x30)) * 126 + (third - 0x81)) * 10 + (fourth - 0x30);
    size = 4;
    // Beyond the BMP the code points follow the sequences one for one.
    if (linear >= kSupplementaryFirst && linear < kSupplementaryFirst + kSupplementaryCount) {
      code = 0x10000 + static_cast<char32_t>(linear - kSupplementaryFirst);
      return Gb18030Read::kCharacter;
    }
    if (linear >= kFourByteBmp) return Gb18030Read::kInvalid;
    const FourByteRun* run = std::upper_bound(std::begin(kFourByteRuns), std::end(kFourByteRuns), linear,
                                              [](long l, const FourByteRun& r) { return l < r.first; });
    if (run == std::begin(kFourByteRuns)) return Gb18030Read::kInvalid;
    // With the runs sorted by `first`, only the one before the bound can hold `linear`; a number
    // past its count falls in a gap.
    --run;
    if (linear >= run->first + long(run->count)) return Gb18030Read::kInvalid;
    code = run->code + static_cast<char32_t>(linear - run->first);
    return Gb18030Read::kCharacter;
  }
  if (second < 0x40 || second == 0x7F || second == 0xFF) return Gb18030Read::kInvalid;
  // Each lead has 190 trails, 7F skipped: 81 7E is index 62, 81 80 is 63.
  const int index = int(lead - 0x81) * 190 + int(second < 0x7F ? second - 0x40 : second - 0x41);
  size = 2;
  code = kTwoBytes[index];
  if (code != 0) return Gb18030Read::kCharacter;
  // A zero in kTwoBytes means either a code listed here or no character.
  for (const TwoByteWide& wide : kTwoBytesWide)
    if (wide.index == index) return code = wide.code, Gb18030Read::kCharacter;
  return Gb18030Read::kInvalid;
}
