// A double built from the input bytes, written by FormatAmount and
// FormatPercent and compared with the exact reference. The first byte picks
// how the double is built: any bit pattern, or a value next to a half cent
// (k/1000, (c + 1/2)/100) or with few binary fraction digits (n + j/2^s),
// moved by a few units in the last place.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "tests/amount_text/reference/amount_reference.h"
#include "amount_text/amount_text.h"

namespace {

// The input's bytes as integers, zeros once they run out.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t Take(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (at_ < size_ ? data_[at_++] : 0);
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

double Nudge(double x, std::uint64_t code) {
  const int steps = static_cast<int>(code % 9) - 4;
  const double toward = steps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  for (int i = 0; i < std::abs(steps); ++i) x = std::nextafter(x, toward);
  return x;
}

double BuildDouble(ByteReader& in) {
  const std::uint64_t mode = in.Take(1);
  switch (mode % 4) {
    case 0:
      return std::bit_cast<double>(in.Take(8));
    case 1: {
      const double k = static_cast<double>(in.Take(5));  // up to about 10^12
      return Nudge((mode & 0x80 ? -k : k) / 1000, in.Take(1));
    }
    case 2: {
      const double cents = static_cast<double>(in.Take(7) % 100'000'000'000'000'000);
      return Nudge((cents + 0.5) / 100, in.Take(1));
    }
    default: {
      const double n = static_cast<double>(in.Take(7) % 100'000'000'000'000'000);
      const int s = static_cast<int>(in.Take(1) % 12);
      const double j = static_cast<double>(in.Take(2) % (std::uint64_t{1} << s));
      return Nudge(n + std::ldexp(j, -s), in.Take(1));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader in(data, size);
  const double x = BuildDouble(in);
  const std::string expected = ReferenceFormatAmount(x);
  const std::string amount = FormatAmount(x);
  const std::string percent = FormatPercent(x);
  if (amount != expected || percent != expected + " %") {
    std::fprintf(stderr, "FormatAmount(%s) is %s (percent %s), expected %s\n", DoubleText(x).c_str(),
                 amount.c_str(), percent.c_str(), expected.c_str());
    std::abort();
  }
  return 0;
}
